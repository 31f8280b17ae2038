#!/usr/bin/env bash
# zqdox_test.sh ZQDOX [DOCUMENT]: checks the command line or, given a document, the conversions.
set -euo pipefail
zqdox=$1
run=("$zqdox")
document=${2-}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
trap 'echo "failed in line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$folder"

# fails STATUS LINE ARGUMENT...: zqdox ends with the status and prints that line alone.
fails() {
    local status=0 message
    message=$("${run[@]}" "${@:3}" 2>&1) || status=$?
    [[ $status == "$1" && $message == "$2" ]] && return
    echo "zqdox ${*:3}: status $status, message '$message', not $1 '$2'" >&2
    return 1
}

# each_fails < TABLE: each line of the table is STATUS|LINE|ARGUMENTS, the arguments without spaces of their own.
each_fails() {
    local status line arguments
    while IFS='|' read -r status line arguments; do
        # shellcheck disable=SC2086
        fails "$status" "$line" $arguments
    done
}

if [[ -z $document ]]; then
    [[ $("$zqdox" --help) == Usage:* ]]
    [[ $("$zqdox" --version) == "zqdox "[0-9]* ]]
    wrong="zqdox: wrong usage:"
    lists="; 'zqdox --help' lists the commands"
    each_fails <<END
64|$wrong no command given$lists|
64|$wrong 'print' is no command$lists|print a b
64|$wrong import takes two files, IN and OUT, not 1$lists|import a
64|$wrong convert takes two files, IN and OUT, not 3$lists|convert a b c
64|$wrong '--fast' is no option of import$lists|import a b --fast
64|$wrong export takes no --options, as they are the import's$lists|export a b --options 0
64|$wrong --options needs a number$lists|import a b --options
64|$wrong '-1' is no option word, which is a 32-bit number$lists|import a b --options -1
64|$wrong '0x' is no option word, which is a 32-bit number$lists|import a b --options 0x
64|$wrong '12x' is no option word, which is a 32-bit number$lists|import a b --options 12x
64|$wrong '0x100000000' is no option word, which is a 32-bit number$lists|import a b --options 0x100000000
END
    [[ -z $(ls -A) ]]
    exit
fi

cp "$document" letter.docx
"$zqdox" import letter.docx letter.hdb
"$zqdox" export letter.hdb exported.docx
"$zqdox" convert letter.docx converted.docx
cmp exported.docx converted.docx
"$zqdox" import letter.docx >(cmp - letter.hdb) --options 525312
wait $!

echo "no package" >text.docx
mkdir taken
ln -s letter.docx link.docx
unreadable="the input cannot be read"
unwritable="the output cannot be written"
same="the output is the input file, which stays as it is (73)"
each_fails <<END
4|zqdox: missing.docx: $unreadable: No such file or directory (4)|convert missing.docx out.docx --options 0x400
4|zqdox: taken: $unreadable: Is a directory (4)|export taken out.docx
1|zqdox: text.docx: unusable input (1)|convert text.docx converted.docx
10|zqdox: letter.docx: unsupported version: this is a DOCX package: use import or convert (10)|export letter.docx out.docx
5|zqdox: nowhere/out.hdb: $unwritable: no file can be made in nowhere: No such file or directory (5)|import letter.docx nowhere/out.hdb
5|zqdox: /proc/out.hdb: $unwritable: no file can be made in /proc: No such file or directory (5)|import letter.docx /proc/out.hdb
5|zqdox: taken: $unwritable: Is a directory (5)|import letter.docx taken
5|zqdox: /dev/full: $unwritable: No space left on device (5)|import letter.docx /dev/full
73|zqdox: letter.docx: $same|import letter.docx letter.docx
73|zqdox: letter.docx: $same|convert letter.docx ./link.docx
73|zqdox: link.docx: $same|convert link.docx letter.docx
END
cmp letter.docx "$document"
cmp exported.docx converted.docx
[[ $(ls -A | xargs) == "converted.docx exported.docx letter.docx letter.hdb link.docx taken text.docx" ]]

# Files that the system keeps from this user; root passes every permission, so there it runs as nobody.
chmod 755 "$folder"
mkdir locked
chmod 555 locked
chmod 000 text.docx
as_user=()
((EUID)) || as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
if "${as_user[@]}" "$zqdox" --version >/dev/null 2>&1; then
    run=("${as_user[@]}" "$zqdox")
    each_fails <<END
4|zqdox: text.docx: $unreadable: Permission denied (4)|import text.docx out.hdb
5|zqdox: locked/out.hdb: $unwritable: no file can be made in locked: Permission denied (5)|import letter.docx locked/out.hdb
END
else
    echo "No other user can run zqdox here, so refused permissions are not tried." >&2
fi
[[ -z $(ls -A locked) ]]
