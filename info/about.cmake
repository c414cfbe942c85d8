# The About window, with its picture embedded by nulajka_resources.
add_library(nulajka_about STATIC
    ${CMAKE_CURRENT_LIST_DIR}/aboutwindow.cpp ${CMAKE_CURRENT_LIST_DIR}/aboutwindow.h)
target_include_directories(nulajka_about PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(nulajka_about PUBLIC nulajka_framework nulajka_resources)
