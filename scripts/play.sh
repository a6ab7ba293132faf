#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in its game folder (build/game).
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$GAME"
exec "$BUILD/sudoku"
