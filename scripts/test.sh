#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test. The test registration gives every test
# Qt's offscreen platform (no display is needed), a UTF-8 locale, and the leak checker's list of
# what system libraries keep for good (lsan.supp).
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
