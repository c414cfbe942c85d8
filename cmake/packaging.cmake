# The Debian package: `cpack --config <build>/CPackConfig.cmake` makes nulajka2_<version>_<arch>.deb
# from what `cmake --install` installs, with its library dependencies worked out by
# dpkg-shlibdeps. Included once from the top-level CMakeLists.txt. Elsewhere than on Linux,
# CPack makes a plain archive of the installed files.
include(GNUInstallDirs)

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_NAME Nulajka2)
    include(CPack)
    return()
endif()

set(NULAJKA_DEB_NAME nulajka2)
# The maintainer's address is at the home page's host.
string(REGEX REPLACE "^[a-z]+://([^/]+).*$" "\\1" home_host "${NULAJKA_HOME_PAGE}")
set(NULAJKA_MAINTAINER "Nulajka 2 authors <authors@${home_host}>")

# Debian wants a copyright file and a compressed changelog in the package's doc folder, and a
# manual page.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${NULAJKA_DEB_NAME})
set(debian_out ${PROJECT_BINARY_DIR}/debian)
file(MAKE_DIRECTORY ${debian_out})

file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence_text)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${licence_text}")
set(copyright_holder "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" licence_body "${licence_text}")
string(STRIP "${licence_body}" licence_body)
# In the machine-readable format a licence is indented by one blank and an empty line is " .".
string(REPLACE "\n\n" "\n.\n" licence_body "${licence_body}")
string(REPLACE "\n" "\n " licence_body "${licence_body}")
file(WRITE ${debian_out}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${NULAJKA_TITLE}
Source: ${NULAJKA_HOME_PAGE}

Files: *
Copyright: ${copyright_holder}
License: Expat
 ${licence_body}
")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)

# The changelog and the manual page get the project's version; gzip -9n: no name and no time
# stamp in the header, as Debian policy asks.
foreach(file changelog Nulajka2.6)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/${file}.in ${debian_out}/${file} @ONLY)
    execute_process(COMMAND gzip -9nc ${debian_out}/${file}
        OUTPUT_FILE ${debian_out}/${file}.gz RESULT_VARIABLE gzip_result)
    if(NOT gzip_result EQUAL 0)
        message(FATAL_ERROR "gzip could not compress ${file}")
    endif()
endforeach()
install(FILES ${debian_out}/copyright ${debian_out}/changelog.gz DESTINATION ${doc_dir})
# The manual page every program in bin needs; section 6, games.
install(FILES ${debian_out}/Nulajka2.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${NULAJKA_DEB_NAME})
set(CPACK_PACKAGE_VENDOR "Nulajka 2 authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${NULAJKA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "binary number trainer game (in Czech)")
set(CPACK_PACKAGE_DESCRIPTION
"The game shows a decimal number from 0 to 254; the player sets eight bit
buttons, worth 128 down to 1, until their value equals the number, against
a 20-second clock. Four levels take the help away step by step, and the
best score of the run is shown at the end of every game. The user
interface is in Czech.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${NULAJKA_MAINTAINER})
# A learning game: "education" rather than "games", whose policy wants programs in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${NULAJKA_HOME_PAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts in Czech (its translations are looked up where Qt keeps them); the libraries
# dpkg-shlibdeps finds are added to this.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# On a Wayland desktop the game runs through Xwayland, which keeps its windows' placement and
# modality; natively (Qt's Wayland platform) only where the session has no X server. The faces
# stand in for the window's fonts (see framework/fonts.h).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xwayland, qt6-wayland, fonts-wine, fonts-liberation, fonts-freefont-ttf")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
