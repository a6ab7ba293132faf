# Installing the game as a desktop game: the program, the game-folder template it seeds a
# player's own folder from (sudoku --user-folder), the menu entry, AppStream metainfo, icons and
# the man page. Included from the top CMakeLists after src/.
include(GNUInstallDirs)

set(SUDOKU_APP_ID "net.sudoku_linux.Sudoku" CACHE STRING
    "Reverse-DNS name of the desktop entry, metainfo and icon")
set(SUDOKU_HOMEPAGE "https://example.org/sudoku" CACHE STRING
    "Home page named in the AppStream metainfo")
set(SUDOKU_SCREENSHOT_URL "${SUDOKU_HOMEPAGE}/screenshot.png" CACHE STRING
    "Screenshot named in the AppStream metainfo")

# The program finds its template relative to itself, so an installation can be moved whole
# (cmake --install --prefix anywhere).
set(template_dir "${CMAKE_INSTALL_DATADIR}/sudoku")
file(RELATIVE_PATH template_from_bin "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_PREFIX}/${template_dir}")
target_compile_definitions(sudoku_ui PRIVATE
    SUDOKU_VERSION="${PROJECT_VERSION}"
    SUDOKU_TEMPLATE_FROM_BIN="${template_from_bin}")
target_compile_definitions(sudoku PRIVATE SUDOKU_DESKTOP_ID="${SUDOKU_APP_ID}")

install(TARGETS sudoku RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# data/ as a whole: Config.ini, Saves/ and whatever skins it holds.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${template_dir}
        PATTERN ".gitkeep" EXCLUDE)

set(packaging ${CMAKE_CURRENT_LIST_DIR})
set(generated ${PROJECT_BINARY_DIR}/packaging)
configure_file(${packaging}/sudoku.desktop.in ${generated}/${SUDOKU_APP_ID}.desktop @ONLY)
configure_file(${packaging}/sudoku.metainfo.xml.in ${generated}/${SUDOKU_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${generated}/${SUDOKU_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${SUDOKU_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the SVG, and PNGs rendered from it at build time for the fixed-size theme folders.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_svg ${packaging}/sudoku.svg)
set(icon_root ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${icon_svg} DESTINATION ${icon_root}/scalable/apps RENAME ${SUDOKU_APP_ID}.svg)
set(icon_pngs)
foreach(size 16 32 48 64 128 256)
    set(png ${generated}/icons/${size}x${size}/${SUDOKU_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/icons/${size}x${size}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg}
        DEPENDS ${icon_svg}
        COMMENT "Rendering the ${size}x${size} icon")
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${icon_root}/${size}x${size}/apps)
endforeach()
add_custom_target(sudoku_icons ALL DEPENDS ${icon_pngs})

# The man page, compressed as Debian keeps them.
set(man_page ${generated}/sudoku.6.gz)
add_custom_command(OUTPUT ${man_page}
    COMMAND gzip -9 -n -c ${packaging}/sudoku.6 > ${man_page}
    DEPENDS ${packaging}/sudoku.6
    COMMENT "Compressing the man page")
add_custom_target(sudoku_man_page ALL DEPENDS ${man_page})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

include(${packaging}/cpack.cmake)

if(SUDOKU_TESTS)
    # Installs into a temporary prefix and checks the tree, the validators and the installed
    # program's options.
    add_test(NAME install.tree
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/install_test.sh
                ${PROJECT_BINARY_DIR} ${SUDOKU_APP_ID} ${PROJECT_VERSION})
    # Makes the .deb in a temporary folder and checks its fields and file list.
    add_test(NAME install.deb
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/deb_test.sh
                ${PROJECT_BINARY_DIR} ${SUDOKU_APP_ID})
    # Both install from the same build folder, which keeps one install manifest.
    set_tests_properties(install.tree install.deb PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen" RESOURCE_LOCK sudoku_install)
endif()
