#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Window tests run on Qt's offscreen
# platform (set by the test registration), so no display is needed.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
# The leak checker of the sanitizer build skips what system libraries keep for good (lsan.supp).
export LSAN_OPTIONS="suppressions=$ROOT/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
