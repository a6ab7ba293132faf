#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts the game in its game folder (build/game).
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$GAME"
exec "$BUILD/rusudoku"
