# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by play.sh and test.sh: installs what is missing (Debian 12, as root or with sudo),
# builds the game with its tests and benchmarks, and prepares the game folder. Safe to run
# again at any time.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${SUDOKU_BUILD_DIR:-$ROOT/build}
GAME=$BUILD/game
source "$ROOT/scripts/packages.sh"

PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-14-dev git
    # the game: Qt, libjpeg, the fonts it draws with (and metafiles' faces: Liberation for
    # Arial, Times New Roman and Courier New, OpenSymbol for Symbol), Qt's Russian texts
    qt6-base-dev libgl-dev libjpeg62-turbo-dev libfontconfig-dev
    fonts-liberation fonts-dejavu-core fonts-comic-neue fonts-opensymbol qt6-translations-l10n
    # the tests and benchmarks; the start-up benchmark watches a virtual X display (xvfb)
    # through xcb, with a session bus (dbus-daemon, below)
    libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev
    # installing and packaging: the desktop validators, dpkg-shlibdeps and the hardening
    # flags, lintian; the window's class is read on a virtual X display
    desktop-file-utils appstream dpkg-dev lintian xvfb x11-utils
    # what a screen reader hears: a session bus, the AT-SPI bus and registry, and Debian's
    # Python with the AT-SPI bindings to read the window through them
    dbus-daemon at-spi2-core python3 python3-gi gir1.2-atspi-2.0
)

build_game() {
    local options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUDOKU_TESTS=ON -DSUDOKU_BENCH=ON)
    if [[ -n ${SUDOKU_WERROR:-} ]]; then
        options+=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
    fi
    # SUDOKU_SANITIZE=1: clang with AddressSanitizer and UBSan, best in its own build folder.
    if [[ -n ${SUDOKU_SANITIZE:-} ]]; then
        options+=(-DCMAKE_CXX_COMPILER=clang++ -DSUDOKU_SANITIZE=ON -DSUDOKU_BENCH=OFF)
    fi
    cmake -S "$ROOT" -B "$BUILD" -G Ninja "${options[@]}"
    cmake --build "$BUILD"
}

# The game reads Config.ini, "Data base/..." and "Saves" from its current directory. It plays in
# a folder under the build, seeded once from data/, so playing never changes the checkout.
prepare_game_folder() {
    mkdir -p "$GAME"
    cp -rn "$ROOT/data/." "$GAME/"
    rm -f "$GAME/Saves/.gitkeep"
}

install_packages "${PACKAGES[@]}"
build_game
prepare_game_folder
