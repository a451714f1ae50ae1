#!/usr/bin/env bash
# A diagram that was open when the program last closed, stored over the main window, opens again
# at the next start beside the main window and within the screen, and the main window keeps the
# focus in its first value field: a 5 typed at once replaces that field's text. Run without a
# window manager or under openbox; the screen is saved as restored-MODE.png in the folder given.
#
# Usage: diagram_restore_under_xvfb.sh PATH/TO/tintovar none|openbox SCREENSHOT-FOLDER
# Exits 77 (skipped) when Xvfb, xdotool, xclip, ImageMagick or python3 is missing; fails without
# openbox when that mode is asked for.
set -euo pipefail

program=$1
mode=$2
shots=$3

source "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb xdotool xclip import python3
case $mode in
    openbox) command -v openbox > /dev/null || fail "openbox is not installed (apt-get install openbox)" ;;
    none) ;;
    *) fail "mode is openbox or none, not $mode" ;;
esac

export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/Tintovar" "$shots"
# The diagram's place as the toolkit stores it, right over the middle of the screen where the
# main window opens.
python3 - > "$XDG_CONFIG_HOME/Tintovar/Tintovar.conf" <<'PYTHON'
import base64, struct
x, y, w, h = 520, 150, 560, 600
rect = struct.pack('>iiii', x, y, x + w - 1, y + h - 1)
stored = (struct.pack('>IHH', 0x1D9D0CB, 3, 0) + rect + rect +
          struct.pack('>iBBi', 0, 0, 0, 1600) + rect)
print('[Diagram]\nOpen=True\nChart=uv\nGeometry=' + base64.b64encode(stored).decode())
PYTHON

start_display 1600x900
if [[ $mode == openbox ]]; then
    openbox --sm-disable > "$work/openbox.log" 2>&1 &
    also_stop+=($!)
    for _ in $(seq 50); do xdotool get_num_desktops > /dev/null 2>&1 && break; sleep 0.1; done
    xdotool get_num_desktops > /dev/null 2>&1 || fail "openbox did not start: $(cat "$work/openbox.log")"
fi

# Started as a user starts it, nothing given the focus by hand.
"$program" > "$work/program.log" 2>&1 &
program_pid=$!
window=$(timeout 15 xdotool search --sync --onlyvisible --name '^Tintovar$' | head -n 1) ||
    fail "no window titled Tintovar: $(cat "$work/program.log")"
diagram=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tintovar Diagram$' | head -n 1) ||
    fail "the diagram did not open again"
sleep 1.5
import -window root "$shots/restored-$mode.png"

# Client areas; a window manager's frame lies around them, the gap between them leaves room.
eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/MAIN_/')"
eval "$(xdotool getwindowgeometry --shell "$diagram" | sed 's/^/DIAGRAM_/')"
echo "main ${MAIN_WIDTH}x${MAIN_HEIGHT}+${MAIN_X}+${MAIN_Y}," \
    "diagram ${DIAGRAM_WIDTH}x${DIAGRAM_HEIGHT}+${DIAGRAM_X}+${DIAGRAM_Y}"
((DIAGRAM_X >= MAIN_X + MAIN_WIDTH || DIAGRAM_X + DIAGRAM_WIDTH <= MAIN_X)) ||
    fail "the diagram covers the main window"
((DIAGRAM_X >= 0 && DIAGRAM_Y >= 0 && DIAGRAM_X + DIAGRAM_WIDTH <= 1600 &&
    DIAGRAM_Y + DIAGRAM_HEIGHT <= 900)) || fail "the diagram leaves the screen"

focus=$(xdotool getwindowfocus)
[[ $focus == "$window" ]] || fail "the focus is in window $focus, not the main window $window"
xdotool type --delay 20 5
xdotool key ctrl+a ctrl+c
sleep 0.3
typed=$(xclip -selection clipboard -o)
[[ $typed == 5 ]] || fail "typing 5 left the first field holding [$typed]"
kill "$program_pid"
echo "PASSED ($mode): restored beside the main window, which kept the focus in its first field"
