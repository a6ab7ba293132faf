# SPDX-License-Identifier: GPL-3.0-or-later
# Who makes the Debian package, "Name <address>": its Maintainer field and the changelog's
# signature. Debian's tools take the builder's name and address from DEBFULLNAME and DEBEMAIL;
# without them, the checkout's git identity is used. Set SUDOKU_MAINTAINER to name anyone else.
set(maintainer "")
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
    set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} config user.name
                        OUTPUT_VARIABLE git_name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} config user.email
                        OUTPUT_VARIABLE git_email OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(git_name AND git_email)
            set(maintainer "${git_name} <${git_email}>")
        endif()
    endif()
endif()
set(SUDOKU_MAINTAINER "${maintainer}" CACHE STRING
    "Maintainer of the Debian package, \"Name <address>\" (default: DEBFULLNAME and DEBEMAIL, or git's user.name and user.email)")
if(NOT SUDOKU_MAINTAINER)
    message(WARNING "No maintainer for the Debian package: set DEBFULLNAME and DEBEMAIL, or "
                    "-DSUDOKU_MAINTAINER=\"Name <address>\"; cpack -G DEB needs one.")
    set(SUDOKU_MAINTAINER_SIGNATURE "Rusudoku developers")
else()
    set(SUDOKU_MAINTAINER_SIGNATURE "${SUDOKU_MAINTAINER}")
endif()
