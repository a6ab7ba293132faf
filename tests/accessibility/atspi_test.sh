#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game as a screen reader on Linux meets it: a virtual X display, a session bus of its own
# with the accessibility bus and registry that it starts on demand, the real program in a fresh
# game folder, and atspi_player.py reading and playing it through AT-SPI alone.
#     atspi_test.sh PROGRAM SOURCE_DIR
set -euo pipefail

PROGRAM=$1
SOURCE=$2
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

WORK=$(mktemp -d)
XVFB=
cleanup() {
    if [[ -n $XVFB ]]; then
        kill "$XVFB" 2>/dev/null || true
        wait "$XVFB" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

# A game folder as the set-up script makes one.
mkdir -p "$WORK/game"
cp -r "$SOURCE/data/." "$WORK/game/"
rm -f "$WORK/game/Saves/.gitkeep"

# The display number is the one Xvfb finds free, written once it is ready.
Xvfb -displayfd 3 -nolisten tcp -screen 0 800x600x24 3>"$WORK/display" >/dev/null 2>&1 &
XVFB=$!
for _ in $(seq 300); do
    [[ -s $WORK/display ]] && break
    sleep 0.1
done
[[ -s $WORK/display ]] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }

mkdir -m 700 "$WORK/runtime"
export DISPLAY=":$(cat "$WORK/display")" XDG_RUNTIME_DIR="$WORK/runtime"
# Debian's own Python, where python3-gi and the AT-SPI bindings are installed.
dbus-run-session -- /usr/bin/python3 "$HERE/atspi_player.py" "$PROGRAM" "$WORK/game"
