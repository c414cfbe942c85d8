# The About window. Its picture is embedded by nulajka_resources where that library exists.
add_library(nulajka_about STATIC
    ${CMAKE_CURRENT_LIST_DIR}/unit3.cpp ${CMAKE_CURRENT_LIST_DIR}/unit3.h)
target_include_directories(nulajka_about PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(nulajka_about PUBLIC nulajka_framework
    $<TARGET_NAME_IF_EXISTS:nulajka_resources>)
