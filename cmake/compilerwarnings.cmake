# Compiler warnings for every target of ours: -Wall -Wextra -Wpedantic (/W4 on MSVC), and, with
# NULAJKA_WERROR (scripts/test.sh turns it on), warnings as errors. Qt's headers come in as
# system includes from Qt's imported targets, so their warnings are not ours to see.
# Included from the top-level CMakeLists.txt before any target is defined.
option(NULAJKA_WERROR "Treat compiler warnings as errors" OFF)

if(MSVC)
    add_compile_options(/W4)
    if(NULAJKA_WERROR)
        add_compile_options(/WX)
    endif()
else()
    add_compile_options(-Wall -Wextra -Wpedantic)
    if(NULAJKA_WERROR)
        add_compile_options(-Werror)
    endif()
endif()
