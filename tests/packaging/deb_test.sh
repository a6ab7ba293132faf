#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package with CPack into a temporary folder, installs nothing, and checks what
# apt, a desktop and Debian's rules need of it: section, description, Depends (shared libraries,
# fonts, Qt's platform plugins and translations), the files and their places, the copyright
# file, no placeholder left anywhere, and lintian with no error and no warning.
#   deb_test.sh BUILD_DIR APP_ID NAME
set -euo pipefail
BUILD=$1
APP_ID=$2
NAME=$3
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
debs=("$WORK/${NAME}"_*.deb)
[[ -f ${debs[0]} ]] || {
    echo "FAIL: cpack made no ${NAME}_*.deb" >&2
    exit 1
}
DEB=${debs[0]}

field() { dpkg-deb -f "$DEB" "$1"; }
[[ $(field Package) == "$NAME" ]] || fail "Package: $(field Package)"
[[ $(field Section) == games ]] || fail "Section: $(field Section)"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
description=$(field Description)
[[ $(wc -l <<<"$description") -gt 1 ]] || fail "no long description: $description"
depends=$(field Depends)
# From dpkg-shlibdeps: the Qt, fontconfig and C++ libraries the program links; and the fonts it
# draws with, the platform plugins and Qt's translations.
for package in libqt6widgets6 libqt6gui6 libqt6core6 libfontconfig1 libstdc++6 libc6 \
    fonts-liberation fonts-dejavu-core fonts-comic-neue fonts-opensymbol qt6-qpa-plugins \
    qt6-translations-l10n; do
    tr ',' '\n' <<<"$depends" | awk '{print $1}' | grep -qxF "$package" ||
        fail "Depends lacks $package: $depends"
done

dpkg-deb -c "$DEB" | awk '{print $NF}' >"$WORK/files"
for file in "./usr/games/$NAME" \
    "./usr/share/games/$NAME/Config.ini" \
    "./usr/share/games/$NAME/Saves/" \
    "./usr/share/applications/$APP_ID.desktop" \
    "./usr/share/metainfo/$APP_ID.metainfo.xml" \
    "./usr/share/icons/hicolor/scalable/apps/$APP_ID.svg" \
    "./usr/share/man/man6/$NAME.6.gz" \
    "./usr/share/doc/$NAME/copyright" \
    "./usr/share/doc/$NAME/changelog.gz"; do
    grep -qxF "$file" "$WORK/files" || fail "the package lacks $file"
done
for size in 16 32 48 64 128 256; do
    grep -qxF "./usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png" "$WORK/files" ||
        fail "the package lacks the ${size}x${size} icon"
done
grep -q '^\./usr/bin/' "$WORK/files" && fail "a program in /usr/bin: Debian keeps games in /usr/games"
# Everything installed belongs to root, as dpkg expects of a package's files.
dpkg-deb -c "$DEB" | awk '$2 != "root/root" {print}' | grep -q . && fail "files not owned by root"

# The unpacked tree: the copyright file in Debian's machine-readable form, naming the licence;
# and no placeholder anywhere, in the control fields or in any installed file.
TREE=$WORK/tree
dpkg-deb -R "$DEB" "$TREE"
copyright=$TREE/usr/share/doc/$NAME/copyright
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable form"
grep -qx 'License: GPL-3+' "$copyright" || fail "the copyright file names no GPL-3+"
if grep -rIliE 'example\.(org|com|net)|placeholder|changeme|TODO|FIXME' "$TREE" >"$WORK/placeholders"; then
    fail "placeholders left in: $(tr '\n' ' ' <"$WORK/placeholders")"
fi
zcat "$TREE/usr/share/man/man6/$NAME.6.gz" "$TREE/usr/share/doc/$NAME/changelog.gz" |
    grep -qiE 'example\.(org|com|net)' && fail "placeholder in the man page or the changelog"
# The program is stripped: no symbol table and no compiler notes.
if readelf -S "$TREE/usr/games/$NAME" | grep -qE '\.symtab|\.comment|\.debug_'; then
    fail "the program is not stripped"
fi

# Debian's own judge of packages: no error and no warning. Info tags are printed for the log.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup.sh installs it)"
# (The template's empty Saves folder is meant: the game's file dialogs start there, so lintian's
# note package-contains-empty-directory stays.)
lintian --info --display-info "$DEB" >"$WORK/lintian.log" 2>&1 || true
cat "$WORK/lintian.log"
if grep -E '^[EW]: ' "$WORK/lintian.log" >"$WORK/lintian-bad"; then
    fail "lintian: $(cat "$WORK/lintian-bad")"
fi
grep -q . "$WORK/lintian.log" || echo "lintian: nothing to say"

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "$(basename "$DEB"): fields, files, copyright and lintian as expected"
