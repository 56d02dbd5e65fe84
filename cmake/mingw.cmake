# The mingw-w64 cross toolchain. ZELVARO_MINGW_TARGET names the processor
# (i686 or x86_64); ZELVARO_MINGW_THREADS the compilers' thread model: posix
# for the tests (GoogleTest needs std::mutex), win32 for the program, which
# needs no C++ threads and so keeps winpthread out of the exe.
set(ZELVARO_MINGW_TARGET i686 CACHE STRING "Processor of the Windows build: i686 or x86_64")
set(ZELVARO_MINGW_THREADS posix CACHE STRING "Thread model of the compilers: posix or win32")
# Checks of the compilers configure projects of their own; they get both.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZELVARO_MINGW_TARGET ZELVARO_MINGW_THREADS)

set(triple ${ZELVARO_MINGW_TARGET}-w64-mingw32)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${ZELVARO_MINGW_TARGET})
set(CMAKE_C_COMPILER ${triple}-gcc-${ZELVARO_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${triple}-g++-${ZELVARO_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
