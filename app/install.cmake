# Installs the program the way desktops find it: the executable, its desktop entry, the
# AppStream metadata and the icon in every hicolor size, all under one application id
# (NULAJKA_APP_ID, set in the top-level CMakeLists.txt).
# Include this from app/CMakeLists.txt after the Nulajka2 target is defined.
include(GNUInstallDirs)

install(TARGETS Nulajka2 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${NULAJKA_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${NULAJKA_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# resources/icons holds hicolor/<size>/apps/<id>.{png,svg}, as the theme wants (drawn by
# resources/drawassets.cpp under the id).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/icons/
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
    FILES_MATCHING PATTERN "${NULAJKA_APP_ID}.png" PATTERN "${NULAJKA_APP_ID}.svg")
