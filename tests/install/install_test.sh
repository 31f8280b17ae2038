#!/usr/bin/env bash
# install_test.sh BUILD-FOLDER: installs the build and uses it as a host's developer would.
set -euxo pipefail
here=$(dirname "$0")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$1" --prefix "$prefix"
"$prefix/bin/zqdox" --version
library=$(find "$prefix" -name libzq_dox.so)
[[ $(nm -D --defined-only --just-symbols "$library" | xargs) == "GetFilterInfo ZQ_Export ZQ_Import" ]]

cmake -S "$here" -B "$prefix/host" -G Ninja -DCMAKE_PREFIX_PATH="$prefix"
cmake --build "$prefix/host"
"$prefix/host/filter_info"
"$prefix/host/host_by_cmake" "$1/sample/letter.docx" "$prefix/once.docx"
"$prefix/host/host_by_pkg_config" "$prefix/once.docx" "$prefix/twice.docx"
[[ -s $prefix/twice.docx ]]

# The README shows the example as it is.
sed -n '/^```c$/,/^```$/{/^```/!p}' "$here/../../README.md" | diff - "$here/../../examples/host.c"
