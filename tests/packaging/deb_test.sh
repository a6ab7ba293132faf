#!/usr/bin/env bash
# Makes the Debian package with CPack into a temporary folder and checks what apt and a desktop
# need of it: section, description, Depends (shared libraries and the fonts), and the files.
#   deb_test.sh BUILD_DIR APP_ID
set -euo pipefail
BUILD=$1
APP_ID=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

(cd "$BUILD" && cpack -G DEB -B "$WORK" >"$WORK/cpack.log") || {
    cat "$WORK/cpack.log" >&2
    exit 1
}
debs=("$WORK"/sudoku_*.deb)
[[ -f ${debs[0]} ]] || {
    echo "FAIL: cpack made no sudoku_*.deb" >&2
    exit 1
}
DEB=${debs[0]}

field() { dpkg-deb -f "$DEB" "$1"; }
[[ $(field Package) == sudoku ]] || fail "Package: $(field Package)"
[[ $(field Section) == games ]] || fail "Section: $(field Section)"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
description=$(field Description)
[[ $(wc -l <<<"$description") -gt 1 ]] || fail "no long description: $description"
depends=$(field Depends)
# From dpkg-shlibdeps: the Qt and C++ libraries the program links; and the fonts it draws with.
for package in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 \
    fonts-liberation fonts-dejavu-core fonts-comic-neue qt6-qpa-plugins; do
    tr ',' '\n' <<<"$depends" | awk '{print $1}' | grep -qxF "$package" ||
        fail "Depends lacks $package: $depends"
done

dpkg-deb -c "$DEB" | awk '{print $NF}' >"$WORK/files"
for file in ./usr/bin/sudoku \
    ./usr/share/sudoku/Config.ini \
    ./usr/share/sudoku/Saves/ \
    "./usr/share/applications/$APP_ID.desktop" \
    "./usr/share/metainfo/$APP_ID.metainfo.xml" \
    "./usr/share/icons/hicolor/scalable/apps/$APP_ID.svg" \
    ./usr/share/man/man6/sudoku.6.gz; do
    grep -qxF "$file" "$WORK/files" || fail "the package lacks $file"
done
for size in 16 32 48 64 128 256; do
    grep -qxF "./usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png" "$WORK/files" ||
        fail "the package lacks the ${size}x${size} icon"
done
# Everything installed belongs to root, as dpkg expects of a package's files.
dpkg-deb -c "$DEB" | awk '$2 != "root/root" {print}' | grep -q . && fail "files not owned by root"

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "$(basename "$DEB"): fields and file list as expected"
