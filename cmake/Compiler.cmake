# Language, warnings, instrumentation and output folders for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# The build type of the instrumented presets: fast enough to run, with the standard library's own checks on.
set(CMAKE_C_FLAGS_CHECKED "-O1 -g1")
set(CMAKE_CXX_FLAGS_CHECKED "-O1 -g1 -D_GLIBCXX_ASSERTIONS")

add_compile_options(-Wall -Wextra -Wshadow -Werror -Wno-missing-field-initializers -ffunction-sections)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 raises these inside the standard containers for paths that cannot be taken.
    add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds
                        -Wno-maybe-uninitialized)
endif()

if(PVWORD_SANITIZERS)
    # The call frame's fault handlers step aside, so that every fault reaches the sanitizers.
    add_compile_definitions(PVWORD_SANITIZED_BUILD)
    add_compile_options(-fsanitize=${PVWORD_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${PVWORD_SANITIZERS})
endif()
if(PVWORD_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(PVWORD_CCACHE ccache)
if(PVWORD_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${PVWORD_CCACHE})
endif()
