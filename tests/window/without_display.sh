#!/bin/sh
# The window program with no display at all (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM):
# --help and --version answer without one, and the window says in one line that it needs one and
# exits with 69, not with the toolkit's abort. Usage: without_display.sh TINTOVAR
program=$1
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# case NAME STATUS STDOUT-PATTERN STDERR-PATTERN ARGUMENT...: the patterns are grep -x of the
# whole output, one line each; "" stands for no output at all.
case_() {
    name=$1 status=$2 out=$3 err=$4
    shift 4
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" \
        > "$work/out" 2> "$work/err" < /dev/null
    got=$?
    ok=1
    [ "$got" -eq "$status" ] || ok=0
    for stream in out err; do
        eval "pattern=\$$stream"
        if [ -z "$pattern" ]; then
            [ -s "$work/$stream" ] && ok=0
        else
            [ "$(grep -cxE "$pattern" "$work/$stream")" -eq 1 ] || ok=0
            [ "$(wc -l < "$work/$stream")" -eq 1 ] || ok=0
        fi
    done
    if [ $ok -eq 0 ]; then
        echo "FAIL: $name (status $got)"
        sed 's/^/  out: /' "$work/out"
        sed 's/^/  err: /' "$work/err"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

case_ "--version names the program and its version" 0 'tintovar [0-9]+\.[0-9]+\.[0-9]+' "" --version
case_ "the window says in one line that it needs a display" 69 "" \
    'tintovar: the window needs a display and none could be opened \(DISPLAY is not set\); tintovar-convert converts without one'

# --help: its usage line first, several lines in all, nothing on standard error.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help > "$work/out" 2> "$work/err"
if [ $? -ne 0 ] || [ -s "$work/err" ] || ! head -1 "$work/out" | grep -qx 'Usage: tintovar \[--help | --version\]'; then
    echo "FAIL: --help answers without a display"
    failures=$((failures + 1))
else
    echo "ok: --help answers without a display"
fi
[ $failures -eq 0 ]
