# Shared build rules: warnings, static Windows executables, test helpers.

add_library(zelvaro_options INTERFACE)
target_compile_options(zelvaro_options INTERFACE -Wall -Wextra -Wpedantic)

# The Linux program: Qt 6 Widgets for the window, Xlib and XTest for the pointer.
option(ZELVARO_LINUX "Build the Linux program (Qt 6, X11) and its tests" OFF)
if(ZELVARO_LINUX)
  find_package(Qt6 REQUIRED COMPONENTS Widgets DBus)
  find_package(X11 REQUIRED)
  if(NOT X11_XTest_FOUND)
    message(FATAL_ERROR "the Linux program needs XTest (libxtst-dev)")
  endif()
  add_library(zelvaro_linux_system INTERFACE)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LIBUDEV REQUIRED IMPORTED_TARGET libudev)
  target_link_libraries(zelvaro_linux_system INTERFACE Qt6::Widgets Qt6::DBus X11::X11
    X11::Xtst PkgConfig::LIBUDEV)
  # The .deb is the same bytes from any folder: no build path in the binary
  # (its debug sections, hashed into the build id, included).
  target_compile_options(zelvaro_options INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
    -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
  # Debian's hardening: checked string and memory calls, read-only relocations.
  target_compile_definitions(zelvaro_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  target_link_options(zelvaro_options INTERFACE -Wl,-z,relro,-z,now)
  # Each function in a section of its own, so that the link drops what
  # nothing calls: a smaller binary has fewer pages to load at start.
  target_compile_options(zelvaro_options INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-ffunction-sections -fdata-sections>)
  target_link_options(zelvaro_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wl,--gc-sections>)
endif()

option(ZELVARO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZELVARO_FUZZ "Build the libFuzzer targets (clang)" OFF)
# Any error report ends the program, so a test cannot pass over one.
set(zelvaro_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all
  -fno-omit-frame-pointer)
if(ZELVARO_FUZZ)
  # The libraries get the fuzzer's coverage hooks; only the fuzz targets
  # link its driver.
  target_compile_options(zelvaro_options INTERFACE -fsanitize=fuzzer-no-link ${zelvaro_sanitizers})
  target_link_options(zelvaro_options INTERFACE ${zelvaro_sanitizers})
elseif(ZELVARO_SANITIZE)
  target_compile_options(zelvaro_options INTERFACE ${zelvaro_sanitizers})
  target_link_options(zelvaro_options INTERFACE ${zelvaro_sanitizers})
endif()
if(WIN32)
  # Plain Win32 with the ANSI entry points; the settings file and the tray
  # record depend on them.
  target_compile_definitions(zelvaro_options INTERFACE
    WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
  target_link_options(zelvaro_options INTERFACE -static -static-libgcc -static-libstdc++)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "i686|x86$")
    # SSE arithmetic keeps float and double results identical to x86_64;
    # x87 excess precision would change the accelerator's rounding.
    target_compile_options(zelvaro_options INTERFACE -msse2 -mfpmath=sse)
  endif()
endif()

macro(zelvaro_setup_gtest)
  if(CMAKE_CROSSCOMPILING)
    # Debian ships GoogleTest as source only for the cross compilers.
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    set(ZELVARO_GTEST_LIBS GTest::gtest GTest::gmock)
    if(NOT TARGET GTest::gtest)
      add_library(GTest::gtest ALIAS gtest)
      add_library(GTest::gmock ALIAS gmock)
      add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
    set(ZELVARO_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tools/wine-run;${ZELVARO_WINEPREFIX})
  else()
    find_package(GTest REQUIRED)
    set(ZELVARO_GTEST_LIBS GTest::gtest GTest::gmock)
  endif()
  include(GoogleTest)
endmacro()

# zelvaro_test(<target> SOURCES ... LIBS ... [SINGLE] [NO_WINDOWS])
# A GoogleTest executable. Each test case is its own CTest test unless SINGLE
# is given; cross-built ones run under Wine through the emulator. NO_WINDOWS
# tells that its tests open no window, so they need not wait for the display.
function(zelvaro_test target)
  cmake_parse_arguments(Z "SINGLE;NO_WINDOWS" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${target} ${Z_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE zelvaro_options ${Z_LIBS} ${ZELVARO_GTEST_LIBS} GTest::gtest_main)
  if(Z_SINGLE)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES LABELS "${Z_LABELS}" TIMEOUT 600)
  else()
    # The Windows tests share one display, pointer and keyboard focus, so
    # they run one at a time even when CTest runs jobs in parallel.
    set(lock)
    if(Z_LABELS STREQUAL "win32" AND NOT Z_NO_WINDOWS)
      set(lock RESOURCE_LOCK display)
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
      PROPERTIES LABELS "${Z_LABELS}" TIMEOUT 300 ${lock})
  endif()
endfunction()

# zelvaro_folder_library(<name> [DEPS ...] [WIN32_DEPS ...] [LINUX_DEPS ...])
# The usual shape of a subsystem folder: every *.cpp is portable except the
# *_win32.cpp files, which form the Windows binding (winmain_win32.cpp,
# program_win32.cpp and runtime_win32.cpp are left to the folder that builds
# the program), and the
# *_qt.cpp, *_x11.cpp, *_linux.cpp, *_evdev.cpp and *_uinput.cpp files, which
# form the Linux binding,
# built only with ZELVARO_LINUX (main_qt.cpp is left to the program too).
function(zelvaro_folder_library name)
  cmake_parse_arguments(Z "" "" "DEPS;WIN32_DEPS;LINUX_DEPS" ${ARGN})
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(portable)
  set(platform)
  set(linux)
  foreach(f IN LISTS all)
    if(f MATCHES "(winmain|runtime|program)_win32\\.cpp$" OR f MATCHES "/main_qt\\.cpp$")
    elseif(f MATCHES "_win32\\.cpp$")
      list(APPEND platform ${f})
    elseif(f MATCHES "_(qt|x11|linux|evdev|uinput)\\.cpp$")
      list(APPEND linux ${f})
    else()
      list(APPEND portable ${f})
    endif()
  endforeach()
  # A project library that is not defined yet is misspelt or lives in a
  # folder added after this one; dropping it would only move the error to the
  # link. Other names are system libraries.
  set(checked ${Z_DEPS})
  if(WIN32)
    list(APPEND checked ${Z_WIN32_DEPS})
  endif()
  if(ZELVARO_LINUX)
    list(APPEND checked ${Z_LINUX_DEPS})
  endif()
  foreach(d IN LISTS checked)
    if(d MATCHES "^zelvaro_" AND NOT TARGET ${d})
      message(FATAL_ERROR "zelvaro_folder_library(${name}): unknown dependency ${d}"
        " (misspelt, or its folder is added after ${CMAKE_CURRENT_SOURCE_DIR})")
    endif()
  endforeach()
  if(NOT portable)
    # A folder with only headers so far still gives its dependants a target.
    add_library(zelvaro_${name} INTERFACE)
    target_include_directories(zelvaro_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(zelvaro_${name} INTERFACE zelvaro_options ${Z_DEPS})
  else()
    add_library(zelvaro_${name} STATIC ${portable})
    target_include_directories(zelvaro_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(zelvaro_${name} PUBLIC zelvaro_options ${Z_DEPS})
  endif()
  if(portable)
    set_property(GLOBAL APPEND PROPERTY ZELVARO_STATIC_LIBRARIES zelvaro_${name})
  endif()
  if(WIN32 AND platform)
    set_property(GLOBAL APPEND PROPERTY ZELVARO_STATIC_LIBRARIES zelvaro_${name}_win32)
    add_library(zelvaro_${name}_win32 STATIC ${platform})
    target_link_libraries(zelvaro_${name}_win32 PUBLIC zelvaro_${name} ${Z_WIN32_DEPS})
  elseif(WIN32)
    add_library(zelvaro_${name}_win32 INTERFACE)
    target_link_libraries(zelvaro_${name}_win32 INTERFACE zelvaro_${name} ${Z_WIN32_DEPS})
  endif()
  if(ZELVARO_LINUX AND linux)
    set_property(GLOBAL APPEND PROPERTY ZELVARO_STATIC_LIBRARIES zelvaro_${name}_linux)
    add_library(zelvaro_${name}_linux STATIC ${linux})
    target_link_libraries(zelvaro_${name}_linux PUBLIC zelvaro_${name} zelvaro_linux_system
      ${Z_LINUX_DEPS})
  elseif(ZELVARO_LINUX)
    add_library(zelvaro_${name}_linux INTERFACE)
    target_link_libraries(zelvaro_${name}_linux INTERFACE zelvaro_${name} zelvaro_linux_system
      ${Z_LINUX_DEPS})
  endif()
endfunction()

# A CTest test that fails when a function of namespace zelvaro is defined in
# more than one of the project's static libraries (or twice in one): the
# linker would quietly keep whichever definition it meets first.
function(zelvaro_one_definition_test)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  get_property(libraries GLOBAL PROPERTY ZELVARO_STATIC_LIBRARIES)
  set(files)
  foreach(l IN LISTS libraries)
    list(APPEND files $<TARGET_FILE:${l}>)
  endforeach()
  add_test(NAME one_definition_per_function
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/one_definition.py ${CMAKE_NM} ${files})
  set_tests_properties(one_definition_per_function PROPERTIES LABELS unit)
endfunction()
