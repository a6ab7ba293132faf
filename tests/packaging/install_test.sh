#!/usr/bin/env bash
# shellcheck disable=SC2016  # the conditions given to wait_until are evaluated by it
# Installs the built game into a temporary prefix and checks what a desktop and a player expect
# of it: every file in its place, the menu entry and metainfo accepted by their validators, icon
# PNGs of the sizes their folders say, and the installed program's options.
#   install_test.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
BUILD=$1
APP_ID=$2
VERSION=$3
SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WORK=$(mktemp -d)
STARTED=()
cleanup() {
    local pid
    for pid in "${STARTED[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

PREFIX=$WORK/prefix
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
SHARE=$PREFIX/share

# --- the installed tree -------------------------------------------------------------------
for file in bin/sudoku \
    share/sudoku/Config.ini \
    "share/applications/$APP_ID.desktop" \
    "share/metainfo/$APP_ID.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$APP_ID.svg" \
    share/man/man6/sudoku.6.gz; do
    [[ -f $PREFIX/$file ]] || fail "not installed: $file"
done
[[ -x $PREFIX/bin/sudoku ]] || fail "bin/sudoku is not executable"
[[ -d $SHARE/sudoku/Saves ]] || fail "the template has no Saves folder"
# The template is data/ as a whole (skins included), without the placeholder of empty folders.
diff <(cd "$SOURCE/data" && find . -type f ! -name .gitkeep | sort) \
    <(cd "$SHARE/sudoku" && find . -type f | sort) >/dev/null ||
    fail "the installed template differs from data/"

desktop-file-validate "$SHARE/applications/$APP_ID.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$SHARE/metainfo/$APP_ID.metainfo.xml" >"$WORK/appstream.log" ||
    { cat "$WORK/appstream.log" >&2; fail "appstreamcli validate"; }
grep -qx "Exec=sudoku --user-folder" "$SHARE/applications/$APP_ID.desktop" ||
    fail "the menu entry does not start the game in the player's own folder"
grep -qx "Icon=$APP_ID" "$SHARE/applications/$APP_ID.desktop" || fail "the menu entry's icon"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" \
    "$SHARE/metainfo/$APP_ID.metainfo.xml" || fail "the metainfo's launchable"
grep -q "<release version=\"$VERSION\"" "$SHARE/metainfo/$APP_ID.metainfo.xml" ||
    fail "the metainfo does not name release $VERSION"
zcat "$SHARE/man/man6/sudoku.6.gz" | grep -qF '\-\-user\-folder' || fail "the man page"

# A PNG's width and height are the two big-endian words after its 16-byte signature and header.
for size in 16 32 48 64 128 256; do
    png=$SHARE/icons/hicolor/${size}x${size}/apps/$APP_ID.png
    if [[ ! -f $png ]]; then
        fail "no ${size}x${size} icon"
        continue
    fi
    read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$png")
    [[ $width == "$size" && $height == "$size" ]] ||
        fail "${size}x${size}/apps/$APP_ID.png is $width x $height"
done

# --- the installed program ----------------------------------------------------------------
# --help and --version answer without a window: with no display at all, Qt could not start.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb)
help=$("${no_display[@]}" "$PREFIX/bin/sudoku" --help) || fail "--help exits with $?"
[[ $help == *"--user-folder"* && $help == *"--version"* ]] || fail "--help says: $help"
version=$("${no_display[@]}" "$PREFIX/bin/sudoku" --version) || fail "--version exits with $?"
[[ $version == "sudoku $VERSION" ]] || fail "--version says: $version"

# Starts the program in the background (on the offscreen platform) from folder $1.
start() {
    local folder=$1
    shift
    (cd "$folder" && exec "$@" 2>"$WORK/stderr") &
    STARTED+=($!)
}
# Waits up to 60 s for a condition; fails when it never held.
wait_until() {
    local i
    for ((i = 0; i < 600; ++i)); do
        if eval "$1"; then return 0; fi
        sleep 0.1
    done
    return 1
}
# Stops the program started last.
stop_last() {
    kill "${STARTED[-1]}" 2>/dev/null || true
    wait "${STARTED[-1]}" 2>/dev/null || true
}
# The current directory of the program started last.
cwd_of_last() { readlink "/proc/${STARTED[-1]}/cwd" 2>/dev/null; }
# Qt has loaded its offscreen platform: the game's folder has been chosen a moment later.
qt_started() { grep -q libqoffscreen "/proc/${STARTED[-1]}/maps" 2>/dev/null; }

mkdir -p "$WORK/home" "$WORK/started-in"
export HOME=$WORK/home XDG_DATA_HOME=$WORK/data-home
# The first start seeds the player's folder whole from the installed template.
start "$WORK/started-in" "$PREFIX/bin/sudoku" --user-folder
wait_until '[[ $(cwd_of_last) == "$XDG_DATA_HOME/sudoku" ]]' ||
    fail "--user-folder did not play in $XDG_DATA_HOME/sudoku"
stop_last
diff -r "$SHARE/sudoku" "$XDG_DATA_HOME/sudoku" >/dev/null ||
    fail "the game folder is not a copy of the template"
[[ -z $(ls -A "$WORK/started-in") ]] || fail "--user-folder wrote into the folder it started in"

# Without the option the program keeps to the folder it is started in.
start "$WORK/started-in" env XDG_DATA_HOME="$WORK/other-data-home" "$PREFIX/bin/sudoku"
wait_until qt_started || fail "the program did not start"
sleep 1
[[ $(cwd_of_last) == "$WORK/started-in" ]] ||
    fail "without --user-folder the program left the folder it was started in"
stop_last
[[ ! -e $WORK/other-data-home ]] || fail "without --user-folder a data folder was made"

# A template without its Config.ini: an error box (also on the terminal) and no folder at all.
cp -a "$PREFIX" "$WORK/broken"
rm "$WORK/broken/share/sudoku/Config.ini"
export XDG_DATA_HOME=$WORK/broken-data-home
start "$WORK/started-in" "$WORK/broken/bin/sudoku" --user-folder
wait_until 'grep -q "Не найден шаблон папки игры" "$WORK/stderr"' ||
    fail "a missing template file was not reported: $(cat "$WORK/stderr")"
stop_last
[[ -z $(ls -A "$XDG_DATA_HOME" 2>/dev/null) ]] || fail "a broken template left a folder behind"

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install tree, validators, icons and the installed program: all checks passed"
