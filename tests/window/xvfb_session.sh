# Sourced by the scripts that work the real program under a virtual X server as a user would:
# skipping and failing, a display of their own, and a user's moves (start the program, click,
# type, wait for it to end). The sourcing script sets `program` to the program's path.
#
# A skipped script exits 77. Everything started here ends with the script.

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

require_tools() {
    for tool in "$@"; do
        command -v "$tool" > /dev/null ||
            skip "$tool is not installed (apt-get install xvfb xdotool xclip)"
    done
}

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
also_stop=()  # further processes of the sourcing script, ended with it
cleanup() {
    for pid in "$program_pid" "${also_stop[@]}" "$xvfb_pid"; do
        [[ -n "$pid" ]] && kill "$pid" 2> /dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# A free display, of the screen size given (by default 1024x768): Xvfb picks the number and writes
# it to the descriptor given. The runtime and state folders are the run's own too.
start_display() {
    local screen=${1:-1024x768}
    export XDG_RUNTIME_DIR=$work/runtime XDG_STATE_HOME=$work/state
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
    [[ -s "$work/display" ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb
}

# Starts the program and gives its main window, `window`, the focus.
start_program() {
    "$program" > "$work/program.log" 2>&1 &
    program_pid=$!
    window=$(timeout 15 xdotool search --sync --name '^Tintovar$' | head -n 1) ||
        fail "no window titled Tintovar: $(cat "$work/program.log")"
    xdotool windowfocus --sync "$window"
    sleep 0.5
}

# Clicks at a point of the main window's client area.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.3
}

type_into() {
    click "$1" "$2"
    xdotool type --delay 20 "$3"
}

# The id of the window with this exact title, once it is shown.
shown_window() {
    timeout 10 xdotool search --sync --name "^$1\$" | head -n 1
}

# The whole text of a field: a click gives it the focus, and Ctrl+A selects it all also where it
# had the focus already.
field_text() {
    click "$1" "$2"
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    xclip -selection clipboard -o
}

# With SCREENSHOT_DIR set, saves the screen there as NAME.png (needs import).
screenshot() {
    [[ -n "${SCREENSHOT_DIR:-}" ]] && import -window root "$SCREENSHOT_DIR/$1.png"
    return 0
}

# Gives the focus to the dialog with this title, which no window manager does here.
focus_dialog() {
    local dialog
    dialog=$(shown_window "$1") || fail "no window titled $1"
    xdotool windowfocus --sync "$dialog"
    sleep 0.3
}

# Types a path into the file dialog and presses Return until the list of the file's samples
# shows: on a slow run keys may reach the dialog before its name field has the focus, or a
# Return only take the name its completer proposes.
open_in_file_dialog() {
    local tick
    for _ in $(seq 5); do
        focus_dialog "Open Spectrum"
        xdotool key ctrl+a
        xdotool type --delay 20 "$1"
        screenshot file_dialog
        for tick in $(seq 12); do
            xdotool search --onlyvisible --name '^Spectrum$' > /dev/null && return 0
            ((tick % 4 == 1)) && xdotool key Return
            sleep 0.5
        done
    done
    fail "the file dialog did not open $1"
}

# Waits up to five seconds for the program to end; fails if it does not or ends with an error.
expect_clean_exit() {
    for _ in $(seq 50); do kill -0 "$program_pid" 2> /dev/null || break; sleep 0.1; done
    kill -0 "$program_pid" 2> /dev/null && fail "the program did not end $1"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=""
    [[ $status -eq 0 ]] ||
        fail "the program ended $1 with status $status: $(cat "$work/program.log")"
}

# Clicks "Clo&se" and answers the "Exit Tintovar ?" question with OK; the program must end cleanly.
close_through_question() {
    click 544 576                                        # Clo&se
    local box
    box=$(shown_window Exit) || fail "no Exit question"
    xdotool windowfocus --sync "$box"                    # no window manager gives it the focus
    xdotool key Return                                   # OK
    expect_clean_exit "after OK"
}
