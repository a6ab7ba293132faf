# Shared by play.sh and test.sh: installs what is missing (Debian 12, as root or with sudo),
# builds, and prepares the game folder. Safe to run again at any time.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${SUDOKU_BUILD_DIR:-$ROOT/build}
GAME=$BUILD/game

PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-14-dev git
    qt6-base-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libjpeg62-turbo-dev
    fonts-liberation fonts-dejavu-core fonts-comic-neue
    # installing and packaging: icon rendering, the desktop validators, dpkg-shlibdeps
    librsvg2-bin desktop-file-utils appstream dpkg-dev
)

install_missing_packages() {
    local missing=() package
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    if ((${#missing[@]} == 0)); then
        return
    fi
    local sudo=()
    if [[ $(id -u) != 0 ]]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

build_game() {
    local options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    if [[ -n ${SUDOKU_WERROR:-} ]]; then
        options+=(-DSUDOKU_WERROR=ON)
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

install_missing_packages
build_game
prepare_game_folder
