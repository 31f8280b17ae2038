#!/usr/bin/env python3
"""held_memory_test.py ZQDOX: a small package whose text inflates to a gigabyte ends with 0 or 3 well below the memory
that holding all of it would take. The import runs with an address space limit, so that a failure costs no more."""
import resource
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

TEXT_BYTES = 1 << 30
PEAK_LIMIT = 2 << 30
SPACE_LIMIT = 6 << 30

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
TYPES = ('<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
         '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
         '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.'
         'wordprocessingml.document.main+xml"/></Types>')
RELATIONSHIPS = ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                 '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
                 'officeDocument" Target="word/document.xml"/></Relationships>')


def write_package(path):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as package:
        package.writestr("[Content_Types].xml", TYPES)
        package.writestr("_rels/.rels", RELATIONSHIPS)
        with package.open("word/document.xml", "w") as part:
            part.write(f'<w:document xmlns:w="{W}"><w:body><w:p><w:r><w:t>'.encode())
            piece = b"a" * (1 << 20)
            for _ in range(TEXT_BYTES // len(piece)):
                part.write(piece)
            part.write(b"</w:t></w:r></w:p></w:body></w:document>")


def limit_space():
    resource.setrlimit(resource.RLIMIT_AS, (SPACE_LIMIT, SPACE_LIMIT))


def main():
    zqdox = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        package = Path(folder, "text.docx")
        write_package(package)
        run = subprocess.run([zqdox, "import", package, Path(folder, "text.hdb")], preexec_fn=limit_space)
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss * 1024
    print(f"result {run.returncode}, peak {peak >> 20} MB")
    return 0 if run.returncode in (0, 3) and peak < PEAK_LIMIT else 1


if __name__ == "__main__":
    sys.exit(main())
