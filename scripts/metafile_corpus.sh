#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/metafile_corpus.sh [CORPUS_DIR]
# The real-world metafile corpus listed in tests/pictures/real_world/corpus.tsv, run whole (the
# tests run only the files kept in the repository). Fetches each file from its Debian package
# (apt-get source, with source lists turned on if they are off; the LibreOffice exports are made
# with soffice from the installed file), makes a reference picture of each once with LibreOffice
# (kept ones come from the repository), then draws every file through the game's loader and
# compares. Prints a line a file and the totals (accepted, like the reference, minor differences,
# wrong, refused and why, the slowest at the background's size) and writes CORPUS_DIR/out/NAME.png,
# ours on the left and the reference on the right. Everything fetched or made stays in CORPUS_DIR
# (default /var/tmp/sudoku-metafile-corpus); delete references/ there to make them again.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${SUDOKU_BUILD_DIR:-$ROOT/build}
CORPUS=$(mkdir -p "${1:-/var/tmp/sudoku-metafile-corpus}" && cd "${1:-/var/tmp/sudoku-metafile-corpus}" && pwd)
KEPT=$ROOT/tests/pictures/real_world
MANIFEST=$KEPT/corpus.tsv

sudo=()
if [[ $(id -u) != 0 ]]; then
    sudo=(sudo)
fi

# Packages this script alone needs (the tests never do): apt-get source, and LibreOffice with its
# Python bridge for the exports and the reference pictures.
source "$ROOT/scripts/packages.sh"
install_packages dpkg-dev xz-utils libreoffice-core libreoffice-draw libreoffice-impress python3-uno

if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "Turning on Debian's source lists (deb-src) in /etc/apt/sources.list.d/debian.sources"
    "${sudo[@]}" sed -i 's/^Types: deb$/Types: deb deb-src/' /etc/apt/sources.list.d/debian.sources
    "${sudo[@]}" apt-get update -q
fi

if [[ -f $BUILD/build.ninja ]]; then
    cmake --build "$BUILD" --target metafile_corpus
else
    source "$ROOT/scripts/setup.sh"
fi

mkdir -p "$CORPUS"/{sources,files,raw,references,out}

# The upstream tarball of a source package, downloaded once.
orig_tarball() {
    local package=$1 version=$2 upstream found
    upstream=${version#*:}
    upstream=${upstream%-*}
    found=$(compgen -G "$CORPUS/sources/${package}_${upstream}.orig.tar.*" | head -n 1 || true)
    if [[ -z $found ]]; then
        # The Debian part may be missing from a mirror; only the upstream tarball is needed.
        (cd "$CORPUS/sources" && apt-get source -q --download-only "$package=$version" >&2 ||
            apt-get source -q --download-only "$package" >&2 || true)
        found=$(compgen -G "$CORPUS/sources/${package}_*.orig.tar.*" | head -n 1 || true)
    fi
    [[ -n $found ]] || { echo "no source for $package $version" >&2; return 1; }
    echo "$found"
}

# The files to take from each source package's tarball, taken in one pass of each.
declare -A wanted=() versions=()
exports=()
while IFS=$'\t' read -r name expected kept package version path licence note; do
    [[ -z $name || $name == \#* ]] && continue
    dest=$CORPUS/files/$name
    [[ -s $dest ]] && continue
    if [[ $kept == yes && -f $KEPT/files/$name ]]; then
        cp "$KEPT/files/$name" "$dest"
    elif [[ $path == /* ]]; then
        need "$package"
        exports+=("$name" "$path")
    else
        versions[$package]=$version
        wanted[$package]+="$name"$'\t'"$path"$'\n'
    fi
done <"$MANIFEST"
for package in "${!wanted[@]}"; do
    tarball=$(orig_tarball "$package" "${versions[$package]}") || continue
    work=$(mktemp -d)
    patterns=()
    while IFS=$'\t' read -r name path; do
        [[ -n $name ]] && patterns+=("*/$path")
    done <<<"${wanted[$package]}"
    tar -xf "$tarball" -C "$work" --wildcards --no-wildcards-match-slash "${patterns[@]}" || true
    while IFS=$'\t' read -r name path; do
        [[ -z $name ]] && continue
        found=$(compgen -G "$work/*/$path" | head -n 1 || true)
        if [[ -n $found ]]; then
            mv "$found" "$CORPUS/files/$name"
        else
            echo "not in $tarball: $path" >&2
        fi
    done <<<"${wanted[$package]}"
    rm -rf "$work"
done

# Files written by LibreOffice itself, as a user of Debian's office suite would save them.
if ((${#exports[@]} > 0)); then
    work=$(mktemp -d)
    for ((i = 0; i < ${#exports[@]}; i += 2)); do
        name=${exports[i]} source=${exports[i + 1]}
        stem=$(basename "${source%.*}")
        soffice --headless "-env:UserInstallation=file://$work/profile" \
            --convert-to "${name##*.}" --outdir "$work" "$source" >/dev/null 2>&1 || true
        if [[ -s $work/$stem.${name##*.} ]]; then
            mv "$work/$stem.${name##*.}" "$CORPUS/files/$name"
        else
            echo "LibreOffice did not export $source" >&2
        fi
    done
    rm -rf "$work"
fi

# References: the kept ones as the repository has them, the others made once by LibreOffice.
todo=()
for file in "$CORPUS"/files/*; do
    name=$(basename "$file")
    [[ -s $CORPUS/references/$name.png ]] && continue
    if [[ -f $KEPT/references/$name.png ]]; then
        cp "$KEPT/references/$name.png" "$CORPUS/references/"
    else
        todo+=("$file")
    fi
done
if ((${#todo[@]} > 0)); then
    fresh=()
    for file in "${todo[@]}"; do
        [[ -e $CORPUS/raw/$(basename "$file").png ]] || fresh+=("$file")
    done
    if ((${#fresh[@]} > 0)); then
        /usr/bin/python3 "$ROOT/scripts/metafile_reference.py" "$CORPUS/raw" "${fresh[@]}"
    fi
    for file in "${todo[@]}"; do
        name=$(basename "$file")
        "$BUILD/tools/metafile_corpus" shrink "$CORPUS/raw/$name.png" "$CORPUS/references/$name.png" ||
            echo "$name: LibreOffice drew nothing readable; no reference"
    done
fi

"$BUILD/tools/metafile_corpus" run "$MANIFEST" "$CORPUS/files" "$CORPUS/references" "$CORPUS/out"
