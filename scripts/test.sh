#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Window tests run on Qt's offscreen
# platform (set by the test registration), so no display is needed.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
