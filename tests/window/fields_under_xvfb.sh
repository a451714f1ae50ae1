#!/usr/bin/env bash
# The value fields of the real program under a virtual X server, with the window manager openbox
# or without any, worked from the keyboard as a user would:
# - started and not clicked, a Tab from the first value to the second and a 5 typed make the
#   second value 5, not 105 (the field reached by Tab has its text selected);
# - the same once the "Exit Tintovar ?" question has been answered Cancel;
# - a spectrum read through "Sp&ectrum…" whose values are wider than their fields shows their
#   leading digits: the third field looks as it does with its cursor moved Home, not End.
# Screenshots of each step are kept in SCREENSHOT_DIR.
#
# Usage: fields_under_xvfb.sh PATH/TO/tintovar openbox|bare SCREENSHOT_DIR
# Exits 77 (skipped) when Xvfb, xdotool, xclip or import is missing; fails without openbox when
# that mode is asked for.
set -euo pipefail

program=$1
mode=$2
export SCREENSHOT_DIR=$3/fields_$mode

source "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb xdotool xclip import
case $mode in
    openbox) command -v openbox > /dev/null || fail "openbox is not installed (apt-get install openbox)" ;;
    bare) ;;
    *) fail "mode is openbox or bare, not $mode" ;;
esac
mkdir -p "$SCREENSHOT_DIR"
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME"
start_display

if [[ $mode == openbox ]]; then
    openbox --sm-disable > "$work/openbox.log" 2>&1 &
    also_stop+=($!)
    for _ in $(seq 50); do xdotool get_num_desktops > /dev/null 2>&1 && break; sleep 0.1; done
    xdotool get_num_desktops > /dev/null 2>&1 || fail "openbox did not start: $(cat "$work/openbox.log")"
fi

# Starts the program and leaves the focus to whoever gives it: the window manager, or without
# one nobody; the pointer rests over the window, where the keys then go.
start_untouched() {
    "$program" > "$work/program.log" 2>&1 &
    program_pid=$!
    window=$(timeout 15 xdotool search --sync --onlyvisible --name '^Tintovar$' | head -n 1) ||
        fail "no window titled Tintovar: $(cat "$work/program.log")"
    xdotool mousemove --window "$window" 300 60
    sleep 1
}

# The window's client area as a picture.
window_shot() {
    import -window "$window" "$SCREENSHOT_DIR/$1.png"
}

# Whether two crops of the window's screenshots show the same pixels.
same_pixels() {  # NAME-A NAME-B GEOMETRY
    local differing
    differing=$(compare -metric AE -crop "$3" "$SCREENSHOT_DIR/$1.png" "$SCREENSHOT_DIR/$2.png" \
        null: 2>&1) || true
    [[ "$differing" == 0 ]]
}

start_untouched
xdotool key Tab                                          # from Text1, where the focus starts
xdotool type --delay 20 5
sleep 0.3
window_shot after_tab
second=$(field_text 276 433)
[[ "$second" == 5 ]] || fail "Tab and 5 left the second value [$second], not 5 ($mode)"

click 544 576                                            # Clo&se: the question
box=$(shown_window Exit) || fail "no Exit question"
sleep 0.5
screenshot exit_question
xdotool key Escape                                       # Cancel, to the box that has the focus
sleep 0.5
xdotool search --onlyvisible --name '^Exit$' > /dev/null && fail "the question stayed open"
xdotool key Tab Tab Tab Tab Tab                          # from Close: source, observer, white,
                                                         # start equation, Text1
xdotool type --delay 20 7
sleep 0.3
window_shot after_question
first=$(field_text 276 393)
[[ "$first" == 7 ]] || fail "after the question, Tab and 7 left the first value [$first] ($mode)"

# A ramp of reflectances whose X, Y, Z need nine digits, wider than the fields, and a grey.
spectra=$work/ramp.csv
{
    printf 'name'; for nm in $(seq 400 20 700); do printf ',%s' "$nm"; done; echo
    printf 'ramp'; awk 'BEGIN { for (i = 0; i < 16; i++) printf ",%.2f", 3.7 + i * 4.13; print "" }'
    printf 'grey'; for _ in $(seq 16); do printf ',50'; done; echo
} > "$spectra"
click 260 512                                            # Sp&ectrum…
open_in_file_dialog "$spectra"
focus_dialog Spectrum                                    # the list of the file's samples
xdotool key Return                                       # the ramp, the first
sleep 0.5
xdotool windowfocus --sync "$window"
window_shot spectrum_read
third=$(field_text 276 473)
((${#third} > 8)) || fail "the third value [$third] fits its field: no test of its start"
xdotool key End Tab                                      # its end in view, then away
sleep 0.3
window_shot third_at_its_end
click 276 473
xdotool key Home Tab                                     # its start in view, then away
sleep 0.3
window_shot third_at_its_start
field=57x19+248+464                                      # Text3 in the client area
same_pixels third_at_its_end third_at_its_start "$field" &&
    fail "the third value looks the same from either end: no test of its start"
same_pixels spectrum_read third_at_its_start "$field" ||
    fail "the spectrum's third value [$third] does not show its leading digits ($mode)"
close_through_question
echo "PASSED ($mode): Tab selects a field's text at the start and after a question; a spectrum's"
echo "values show their leading digits"
