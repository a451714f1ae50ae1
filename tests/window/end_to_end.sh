#!/usr/bin/env bash
# The real program under a virtual X server, worked as a user would: three values typed, the
# 2° observer and an end equation picked, Convert clicked, the result copied out of the box;
# closed through the "Exit Tintovar ?" question, then started again to see the choices restored.
# Expected lines come from the command-line tool, which must write the very same text.
#
# Usage: end_to_end.sh PATH/TO/tintovar PATH/TO/tintovar-convert
# Exits 77 (skipped) when Xvfb, xdotool or xclip is missing.
set -euo pipefail

program=$1
converter=$2

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

for tool in Xvfb xdotool xclip; do
    command -v "$tool" > /dev/null || skip "$tool is not installed (apt-get install xvfb xdotool xclip)"
done

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
    [[ -n "$program_pid" ]] && kill "$program_pid" 2> /dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Settings and runtime files of this run only.
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
settings=$XDG_CONFIG_HOME/Tintovar/Tintovar.conf

# A free display: Xvfb picks the number and writes it to the descriptor given.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb

start_program() {
    "$program" > "$work/program.log" 2>&1 &
    program_pid=$!
    window=$(timeout 15 xdotool search --sync --name '^Tintovar$' | head -n 1) ||
        fail "no window titled Tintovar: $(cat "$work/program.log")"
    xdotool windowfocus --sync "$window"
    sleep 0.5
}

# Clicks at a point of the window's client area.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.3
}

type_into() {
    click "$1" "$2"
    xdotool type --delay 20 "$3"
}

# Selects the whole result box and copies it; the program must still run to hand it over.
copied_report() {
    click 460 440
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    xclip -selection clipboard -o | od -An -c
}

expect_report() {
    local expected actual
    expected=$(printf '%s\r\n' "$1" | od -An -c)
    for _ in $(seq 10); do
        actual=$(copied_report)
        [[ "$actual" == "$expected" ]] && return 0
        sleep 0.3
    done
    fail "result box holds [$actual], expected [$expected]"
}

close_through_question() {
    click 544 576                                        # Clo&se
    local box
    box=$(timeout 10 xdotool search --sync --name '^Exit$' | head -n 1) || fail "no Exit question"
    xdotool windowfocus --sync "$box"                    # no window manager gives it the focus
    xdotool key Return                                   # OK
    for _ in $(seq 50); do kill -0 "$program_pid" 2> /dev/null || break; sleep 0.1; done
    kill -0 "$program_pid" 2> /dev/null && fail "the program did not end after OK"
    wait "$program_pid" || fail "the program ended with an error: $(cat "$work/program.log")"
    program_pid=""
}

# First run: 20 10 70, the 2° observer, "L* a* b*" on the colour tab.
start_program
type_into 276 393 20                                     # Text1 at (248, 384)
type_into 276 433 10                                     # Text2
type_into 276 473 70                                     # Text3
click 66 256                                             # opt2Deg
click 456 226                                            # cboColor opens
xdotool key Down Down Return                             # X Y Z, Y x y, L* a* b*
sleep 0.3
click 516 296                                            # &Convert
expect_report "$("$converter" --observer 2 --to lab 20 10 70)"
close_through_question

[[ -f "$settings" ]] || fail "closing wrote no settings"
grep -qx 'Observer=False' "$settings" || fail "observer not stored: $(cat "$settings")"
grep -qx 'EndEquationColor=L\* a\* b\*' "$settings" || fail "end equation not stored: $(cat "$settings")"

# Second run: the fields start at 10 10 10; the restored observer and end equation show in the line.
start_program
click 516 296
restored=$("$converter" --observer 2 --to lab 10 10 10)
[[ "$restored" != "$("$converter" --observer 10 --to lab 10 10 10)" ]] || fail "the observers agree"
expect_report "$restored"
close_through_question
echo "PASSED: typed, converted, copied, closed and restored"
