#!/usr/bin/env bash
# Closing the real program's main window through the window manager, as its title bar's close
# button does, while nothing, the About window, the "Input Error" box or the Close question is
# open above it: the program saves the choices once and ends with status 0.
#
# Each case starts with empty settings, picks the 2° observer (so the save shows), opens what the
# case names, and asks the main window to close. A watch on the settings folder counts the saves.
#
# Usage: shutdown_under_xvfb.sh PATH/TO/tintovar PATH/TO/wm_close_request PATH/TO/count_file_writes
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

program=$1
close_request=$2
count_writes=$3

source "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb xdotool
start_display

open_nothing() { :; }
open_about() {
    click 118 580                                        # the logo, Image1
    shown_window "About Tintovar" > /dev/null || fail "no About window"
}
open_input_error() {
    type_into 276 393 200                                # X above the white's
    xdotool key Return                                   # Enter in the field presses Convert
    shown_window "Input Error" > /dev/null || fail "no Input Error box"
}
open_close_question() {
    click 544 576                                        # Clo&se
    shown_window Exit > /dev/null || fail "no Exit question"
}

run_case() {
    local case=$1
    export XDG_CONFIG_HOME=$work/$case
    local folder=$XDG_CONFIG_HOME/Tintovar
    mkdir -p "$folder"
    "$count_writes" "$folder" Tintovar.conf > "$work/$case.writes" &
    local counter=$!
    also_stop+=("$counter")
    for _ in $(seq 50); do [[ -s "$work/$case.writes" ]] && break; sleep 0.1; done

    start_program
    click 66 256                                         # opt2Deg
    "open_$case"
    "$close_request" "$window" || fail "$case: the close request was not sent"
    expect_clean_exit "when closed with $case open"

    kill -TERM "$counter"
    wait "$counter"
    also_stop=()
    local saves
    saves=$(tail -n 1 "$work/$case.writes")
    [[ "$saves" == 1 ]] || fail "$case: the settings were saved $saves times"
    grep -qx 'Observer=False' "$folder/Tintovar.conf" ||
        fail "$case: the 2° observer was not saved: $(cat "$folder/Tintovar.conf")"
    echo "ok: closed with $case open"
}

for case in nothing about input_error close_question; do run_case "$case"; done
echo "PASSED: every close through the window manager saved once and ended with status 0"
