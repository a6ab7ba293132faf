# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the game as a desktop game: the command, the game-folder template it seeds a
# player's own folder from, the menu entry, AppStream metainfo, icons, the man page, and the
# licence and changes in the documentation folder. Included from the top CMakeLists after src/.
include(GNUInstallDirs)

set(SUDOKU_APP_ID ${SUDOKU_DESKTOP_ID})
set(name ${SUDOKU_PROGRAM_NAME})
# Where the template goes (SUDOKU_TEMPLATE_DIR, set in src/CMakeLists.txt beside the header
# that tells the program where to find it).
set(template_dir ${SUDOKU_TEMPLATE_DIR})

install(TARGETS sudoku_installed RUNTIME DESTINATION ${SUDOKU_INSTALL_GAMESDIR})
# A stripped install (cpack, cmake --install --strip) also loses the sections that only say
# which compiler made the program, as Debian's own packages do.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SUDOKU_INSTALL_GAMESDIR}/${name}\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")
# data/ as a whole: Config.ini, Saves/ and whatever skins it holds.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${template_dir}
        PATTERN ".gitkeep" EXCLUDE)

set(packaging ${CMAKE_CURRENT_LIST_DIR})
set(generated ${PROJECT_BINARY_DIR}/packaging)
configure_file(${packaging}/${name}.desktop.in ${generated}/${SUDOKU_DESKTOP_ID}.desktop @ONLY)
configure_file(${packaging}/${name}.metainfo.xml.in ${generated}/${SUDOKU_DESKTOP_ID}.metainfo.xml
               @ONLY)
install(FILES ${generated}/${SUDOKU_DESKTOP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${SUDOKU_DESKTOP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the SVG, and PNGs for the fixed-size theme folders. The PNGs are kept in
# packaging/icons (tools/render_icons.sh makes them again after a change of the SVG), so
# installing needs no SVG renderer; SUDOKU_RENDER_ICONS renders them at build time instead.
set(icon_svg ${packaging}/${name}.svg)
set(icon_root ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${icon_svg} DESTINATION ${icon_root}/scalable/apps RENAME ${SUDOKU_DESKTOP_ID}.svg)
set(SUDOKU_ICON_SIZES 16 32 48 64 128 256)
if(SUDOKU_RENDER_ICONS)
    find_program(RSVG_CONVERT rsvg-convert)
    if(NOT RSVG_CONVERT)
        message(FATAL_ERROR "SUDOKU_RENDER_ICONS needs rsvg-convert (package librsvg2-bin)")
    endif()
    set(icon_pngs)
    foreach(size ${SUDOKU_ICON_SIZES})
        set(png ${generated}/icons/${size}x${size}/${name}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/icons/${size}x${size}
            COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg}
            DEPENDS ${icon_svg}
            COMMENT "Rendering the ${size}x${size} icon")
        list(APPEND icon_pngs ${png})
    endforeach()
    add_custom_target(sudoku_icons ALL DEPENDS ${icon_pngs})
    set(icon_folder ${generated}/icons)
else()
    set(icon_folder ${packaging}/icons)
endif()
foreach(size ${SUDOKU_ICON_SIZES})
    install(FILES ${icon_folder}/${size}x${size}/${name}.png
            DESTINATION ${icon_root}/${size}x${size}/apps RENAME ${SUDOKU_DESKTOP_ID}.png)
endforeach()

# Compressed as Debian keeps them: the man page and the list of changes.
function(sudoku_gzip source output)
    add_custom_command(OUTPUT ${output}
        COMMAND gzip -9 -n -c ${source} > ${output}
        DEPENDS ${source}
        COMMENT "Compressing ${source}")
endfunction()
if(SUDOKU_MAN_PAGE)
    sudoku_gzip(${packaging}/${name}.6 ${generated}/${name}.6.gz)
    add_custom_target(sudoku_man_page ALL DEPENDS ${generated}/${name}.6.gz)
    install(FILES ${generated}/${name}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
# Debian's changelog names who made the package, as its Maintainer field does (cpack.cmake).
include(${packaging}/maintainer.cmake)
configure_file(${packaging}/changelog.in ${generated}/changelog @ONLY)
sudoku_gzip(${generated}/changelog ${generated}/changelog.gz)
add_custom_target(sudoku_changelog ALL DEPENDS ${generated}/changelog.gz)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${name})
install(FILES ${generated}/changelog.gz ${packaging}/copyright DESTINATION ${doc_dir})

include(${packaging}/cpack.cmake)
