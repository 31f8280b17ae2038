#!/usr/bin/env bash
# zqdox_test.sh ZQDOX [DOCUMENT]: checks the command line or, given a document, the conversions.
set -euo pipefail
zqdox=$1
document=${2-}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
trap 'echo "failed in line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$folder"

# fails STATUS NAMED ARGUMENT...: zqdox ends with the status and prints one line, which holds NAMED.
fails() {
    local status=0 message
    message=$("$zqdox" "${@:3}" 2>&1) || status=$?
    [[ $status == "$1" && $message == *"$2"* && $message != *$'\n'* ]] && return
    echo "zqdox ${*:3}: status $status, message '$message'" >&2
    return 1
}

if [[ -z $document ]]; then
    [[ $("$zqdox" --help) == Usage:* ]]
    [[ $("$zqdox" --version) == "zqdox "[0-9]* ]]
    for words in "" "print a b" "import a" "import a b c" "import a b --fast" "export a b --options 0" \
        "import a b --options"{," -1"," 0x"," 12x"," 0x100000000"}; do
        fails 64 --help $words
    done
    fails 4 missing.docx convert missing.docx out.docx --options 0x400
    fails 4 "$folder" export "$folder" out.docx
    [[ -z $(ls -A) ]]
    exit
fi

"$zqdox" import "$document" letter.hdb
"$zqdox" export letter.hdb exported.docx
"$zqdox" convert "$document" converted.docx
cmp exported.docx converted.docx
"$zqdox" import "$document" >(cmp - letter.hdb) --options 525312
wait $!

echo "no package" >text.docx
fails 1 text.docx convert text.docx converted.docx
cmp exported.docx converted.docx
fails 5 nowhere/out.hdb import "$document" nowhere/out.hdb
mkdir taken
fails 5 taken import "$document" taken
[[ $(ls -A | xargs) == "converted.docx exported.docx letter.hdb taken text.docx" ]]
