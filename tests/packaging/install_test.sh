#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck disable=SC2016  # the conditions given to wait_until are evaluated by it
# Installs the built game into a temporary prefix and checks what a desktop and a player expect
# of it: every file in its place, the menu entry and metainfo accepted by their validators, icon
# PNGs of the sizes their folders say, and the installed command as a player runs it.
#   install_test.sh BUILD_DIR APP_ID VERSION NAME GAMES_DIR
set -euo pipefail
BUILD=$1
APP_ID=$2
VERSION=$3
NAME=$4
GAMES=$5
SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WORK=$(mktemp -d)
STARTED=()
cleanup() {
    local pid
    for pid in "${STARTED[@]}"; do kill "$pid" 2>/dev/null || true; done
    chmod -R u+w "$WORK" 2>/dev/null || true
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
PROGRAM=$PREFIX/$GAMES/$NAME
TEMPLATE=$SHARE/games/$NAME

# --- the installed tree -------------------------------------------------------------------
for file in "$GAMES/$NAME" \
    "share/games/$NAME/Config.ini" \
    "share/applications/$APP_ID.desktop" \
    "share/metainfo/$APP_ID.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$APP_ID.svg" \
    "share/man/man6/$NAME.6.gz" \
    "share/doc/$NAME/copyright" \
    "share/doc/$NAME/changelog.gz"; do
    [[ -f $PREFIX/$file ]] || fail "not installed: $file"
done
[[ -x $PROGRAM ]] || fail "$GAMES/$NAME is not executable"
[[ -d $TEMPLATE/Saves ]] || fail "the template has no Saves folder"
# The template is data/ as a whole (skins included), without the placeholder of empty folders.
diff <(cd "$SOURCE/data" && find . -type f ! -name .gitkeep | sort) \
    <(cd "$TEMPLATE" && find . -type f | sort) >/dev/null ||
    fail "the installed template differs from data/"

desktop=$SHARE/applications/$APP_ID.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
# Clean, pedantic notes included: any line of the validator's other than its verdict is a fault.
appstreamcli validate --pedantic --no-net "$SHARE/metainfo/$APP_ID.metainfo.xml" \
    >"$WORK/appstream.log" 2>&1 || fail "appstreamcli validate"
if grep -vE '^(✔ Validation was successful.*)?$' "$WORK/appstream.log" | grep -q .; then
    fail "appstreamcli validate --pedantic: $(cat "$WORK/appstream.log")"
fi
grep -qx "Exec=$NAME --user-folder" "$desktop" ||
    fail "the menu entry does not start the game in the player's own folder"
grep -qx "TryExec=$NAME" "$desktop" || fail "the menu entry's TryExec"
grep -qx "Icon=$APP_ID" "$desktop" || fail "the menu entry's icon"
grep -qx "StartupWMClass=$APP_ID" "$desktop" || fail "the menu entry's StartupWMClass"
grep -qx "Name=Судоку" "$desktop" || fail "the menu entry's name"
metainfo=$SHARE/metainfo/$APP_ID.metainfo.xml
grep -q "<id>$APP_ID</id>" "$metainfo" || fail "the metainfo's id"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" ||
    fail "the metainfo's launchable"
grep -q "<binary>$NAME</binary>" "$metainfo" || fail "the metainfo's binary"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" ||
    fail "the metainfo's project_license"
grep -q "<release version=\"$VERSION\"" "$metainfo" ||
    fail "the metainfo does not name release $VERSION"
for option in '\-\-user\-folder' '\-\-current\-folder'; do
    zcat "$SHARE/man/man6/$NAME.6.gz" | grep -qF -- "$option" || fail "the man page lacks $option"
done
if grep -rIliE 'example\.(org|com|net)' "$PREFIX" >"$WORK/placeholders"; then
    fail "placeholders left in: $(tr '\n' ' ' <"$WORK/placeholders")"
fi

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

# --- the installed command ----------------------------------------------------------------
# Everything on the terminal is answered without a window: with no display at all, Qt could
# not start.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb)
help=$("${no_display[@]}" "$PROGRAM" --help) || fail "--help exits with $?"
[[ $help == *"--user-folder"* && $help == *"--current-folder"* && $help == *"--version"* ]] ||
    fail "--help says: $help"
version=$("${no_display[@]}" "$PROGRAM" --version) || fail "--version exits with $?"
[[ $version == "$NAME $VERSION" ]] || fail "--version says: $version"
mkdir -p "$WORK/home" "$WORK/started-in"
export HOME=$WORK/home XDG_DATA_HOME=$WORK/data-home
# Refused command lines: exit 2, a usage line on stderr, nothing on stdout, nothing made.
while IFS='|' read -r args said; do
    read -ra argv <<<"$args"
    status=0
    (cd "$WORK/started-in" && "${no_display[@]}" "$PROGRAM" "${argv[@]}" >"$WORK/out" 2>"$WORK/err") ||
        status=$?
    [[ $status == 2 ]] || fail "$args: exit $status, not 2"
    [[ ! -s $WORK/out ]] || fail "$args: printed on stdout: $(cat "$WORK/out")"
    grep -q "^Использование: $NAME " "$WORK/err" || fail "$args: no usage line: $(cat "$WORK/err")"
    grep -qF -- "$said" "$WORK/err" || fail "$args: stderr does not say $said: $(cat "$WORK/err")"
done <<'TABLE'
--bogus|«--bogus»
--usr-folder|«--usr-folder»
--user-folder --usr-folder|«--usr-folder»
Config.ini|«Config.ini»
-x --help|«-x»
--version=2|«--version=2»
-platform|«-platform» не хватает значения
TABLE
[[ -z $(find "$WORK/started-in" "$WORK/home" -mindepth 1) && ! -e $XDG_DATA_HOME ]] ||
    fail "a refused command line made files: $(find "$WORK/started-in" "$WORK/home" -mindepth 1)"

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

# Started without options from a home folder, as a player types it, the command plays in the
# player's own folder, seeded whole from the installed template on the first start.
start "$HOME" "$PROGRAM"
wait_until '[[ $(cwd_of_last) == "$XDG_DATA_HOME/$NAME" ]]' ||
    fail "without options the command did not play in $XDG_DATA_HOME/$NAME"
stop_last
diff -r "$TEMPLATE" "$XDG_DATA_HOME/$NAME" >/dev/null ||
    fail "the game folder is not a copy of the template"
[[ -z $(ls -A "$HOME") ]] || fail "the command wrote into the home folder: $(ls -A "$HOME")"

# --user-folder, as the menu entry starts it, from anywhere: the same folder.
start "$WORK/started-in" "$PROGRAM" --user-folder
wait_until '[[ $(cwd_of_last) == "$XDG_DATA_HOME/$NAME" ]]' ||
    fail "--user-folder did not play in $XDG_DATA_HOME/$NAME"
stop_last
[[ -z $(ls -A "$WORK/started-in") ]] || fail "--user-folder wrote into the folder it started in"

# --current-folder keeps to a game folder of the player's own.
cp -r "$TEMPLATE" "$WORK/own-game"
start "$WORK/own-game" env XDG_DATA_HOME="$WORK/other-data-home" "$PROGRAM" --current-folder
wait_until qt_started || fail "the program did not start"
sleep 1
[[ $(cwd_of_last) == "$WORK/own-game" ]] ||
    fail "with --current-folder the program left the folder it was started in"
stop_last
[[ ! -e $WORK/other-data-home ]] || fail "with --current-folder a data folder was made"
# A template without its Config.ini: an error box (also on the terminal) and no folder at all.
cp -a "$PREFIX" "$WORK/broken"
rm "$WORK/broken/share/games/$NAME/Config.ini"
start "$WORK/started-in" env XDG_DATA_HOME="$WORK/broken-data-home" "$WORK/broken/$GAMES/$NAME"
wait_until 'grep -q "Не найден шаблон папки игры" "$WORK/stderr"' ||
    fail "a missing template file was not reported: $(cat "$WORK/stderr")"
stop_last
[[ -z $(ls -A "$WORK/broken-data-home" 2>/dev/null) ]] || fail "a broken template left a folder behind"

# A read-only game folder of the player's that lacks one skin: told once, with the real cause,
# and the game starts. Root may write anywhere, so as root the player is "nobody".
as_player=()
if [[ $(id -u) == 0 ]]; then
    as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chmod 755 "$WORK"
fi
readonly_home=$WORK/readonly-data-home
cp -r "$XDG_DATA_HOME" "$readonly_home"
rm "$readonly_home/$NAME/Data base/Skins/Board/2.bmp"
[[ $(id -u) == 0 ]] && chown -R nobody "$readonly_home"
chmod -R a-w "$readonly_home/$NAME"
start "$WORK" env XDG_DATA_HOME="$readonly_home" "${as_player[@]}" "$PROGRAM"
wait_until '[[ $(cwd_of_last) == "$readonly_home/$NAME" ]]' ||
    fail "a read-only game folder without a skin stopped the game: $(cat "$WORK/stderr")"
stop_last
[[ $(grep -c "закрыта для записи" "$WORK/stderr") == 1 ]] ||
    fail "the read-only folder was not told once: $(cat "$WORK/stderr")"
grep -qF "$readonly_home/$NAME/Data base/Skins/Board" "$WORK/stderr" ||
    fail "the report does not name the player's folder: $(cat "$WORK/stderr")"
grep -qF "$TEMPLATE" "$WORK/stderr" && fail "the report blames the template: $(cat "$WORK/stderr")"

# The window's class is the menu entry's id, which StartupWMClass names: read on a virtual X
# display, as a task bar reads it.
exec 3>"$WORK/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 800x600x24 >/dev/null 2>&1 &
STARTED+=($!)
wait_until '[[ -s $WORK/display ]]' || fail "Xvfb did not start"
display=:$(head -1 "$WORK/display")
start "$WORK/started-in" env DISPLAY="$display" QT_QPA_PLATFORM=xcb "$PROGRAM"
window_classes() {
    local id
    for id in $(DISPLAY=$display xwininfo -root -children | grep -o '^ *0x[0-9a-f]*'); do
        DISPLAY=$display xprop -id "$id" WM_CLASS 2>/dev/null
    done
}
wait_until '[[ $(window_classes) == *"\"$NAME\", \"$APP_ID\""* ]]' ||
    fail "no window of class $APP_ID: $(window_classes | sort -u)"
stop_last

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install tree, validators, icons and the installed program: all checks passed"
