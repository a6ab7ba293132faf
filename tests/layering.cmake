# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a layer of src/ includes a header of a layer above it or beside it, or when a layer
# that must stay free of the toolkit includes Qt. Run by CTest as `layering`:
#   cmake -DSOURCE_DIR=<src> -P layering.cmake
#
# The layers and what each may include besides itself (ui -> game -> saves, settings -> core ->
# platform; the picture loader stands beside them on the platform):
cmake_minimum_required(VERSION 3.25)

set(allowed_platform "")
set(allowed_core platform)
set(allowed_settings core platform)
set(allowed_saves core platform)
set(allowed_game saves settings core platform)
set(allowed_pictures platform)
set(allowed_ui game saves settings core pictures platform)
# How much of Qt a layer may use: none, Qt without its widgets (gui), or all of it (widgets).
set(qt_platform none)
set(qt_core none)
set(qt_settings none)
set(qt_saves none)
set(qt_game none)
set(qt_pictures gui)
set(qt_ui widgets)
set(layers platform core settings saves game pictures ui)
# The widget headers the game could reach for: a class header does not name its module.
set(widget_headers QApplication QWidget QMainWindow QLabel QPushButton QToolButton QFrame QMenu
    QMenuBar QStatusBar QGroupBox QDialog QFileDialog QColorDialog QMessageBox QComboBox
    QLineEdit QAccessibleWidget QStyle)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
set(faults "")
foreach(layer IN LISTS layers)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${file} includes REGEX "^#include [<\"]")
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        foreach(line IN LISTS includes)
            if(line MATCHES "^#include \"([a-z_]+)/")
                set(other ${CMAKE_MATCH_1})
                if(NOT other STREQUAL layer AND NOT other IN_LIST allowed_${layer})
                    list(APPEND faults "${shown}: ${line} (${layer} may not use ${other})")
                endif()
            elseif(line MATCHES "^#include <(Q[A-Za-z]*)")
                set(header ${CMAKE_MATCH_1})
                if(qt_${layer} STREQUAL "none")
                    list(APPEND faults "${shown}: ${line} (${layer} may not use Qt)")
                elseif(qt_${layer} STREQUAL "gui" AND (header IN_LIST widget_headers OR
                                                       header STREQUAL "QtWidgets"))
                    list(APPEND faults "${shown}: ${line} (${layer} may not use Qt's widgets)")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()
if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Includes against the layering:\n  ${text}")
endif()
message(STATUS "Every layer includes only the layers below it")
