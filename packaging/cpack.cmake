# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build folder. Depends comes from dpkg-shlibdeps, plus
# the fonts the game draws with (a fallback font cuts the help texts), Qt's platform plugins,
# without which no window opens, and Qt's translations, which put its dialogs into Russian.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SUDOKU_PROGRAM_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Whoever makes the package is its maintainer (maintainer.cmake); the game has no mailing
# address or home page of its own.
set(CPACK_PACKAGE_CONTACT "${SUDOKU_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sudoku puzzle game for one player, with Russian texts")
# Lines of at most 80 characters, as apt shows them.
set(CPACK_PACKAGE_DESCRIPTION
    "A 9x9 Sudoku in a small fixed window with Russian texts. It makes a new
puzzle at one of three levels, takes digits from a small picker beside the
cell, colours every pair of clashing digits after each entry and clears them on
request. Puzzles can be saved and opened again; the background, the board
picture and the cell colours can be chosen. The game keeps its settings and
saves in ~/.local/share/rusudoku.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation, fonts-dejavu-core, fonts-comic-neue, fonts-opensymbol, qt6-qpa-plugins, \
qt6-translations-l10n")
include(CPack)
