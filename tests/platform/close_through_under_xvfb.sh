#!/usr/bin/env bash
# Runs the close-through suite on the X window system, under a virtual X server of its own. It
# fails, saying why, where no server starts: offscreen it would test nothing.
#
#   close_through_under_xvfb.sh SUITE
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../window/xvfb_session.sh"
command -v Xvfb > /dev/null || fail "Xvfb is not installed (apt-get install xvfb)"
start_display
"$1"
exit $?
