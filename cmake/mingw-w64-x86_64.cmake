# Cross-builds the Windows (x86-64) programs on Linux with mingw-w64's GCC in
# its POSIX-threads flavour (Debian: g++-mingw-w64-x86-64-posix), linked
# statically so that each .exe is one file without DLLs beside it. The test
# programs run under Wine.
#
#   cmake -S . -B build/windows -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ODDSCONV_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ODDSCONV_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ODDSCONV_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ODDSCONV_MINGW_TRIPLE}-windres)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${ODDSCONV_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ run time, libgcc and winpthread inside the .exe; a release build
# without its symbol table. (An unoptimised build does not link with GCC 12:
# mingw's static libstdc++ and -O0 code both define type_info::operator==;
# build Release or RelWithDebInfo.)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT -s)

# CTest starts the test programs through Wine.
find_program(ODDSCONV_WINE wine)
if(ODDSCONV_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ODDSCONV_WINE})
endif()
