# The program as it ships: small, and the same bytes from any folder.
# Applies to a Windows build without tests (the program's own build).
if(WIN32 AND NOT ZELVARO_TESTS)
  target_compile_options(zelvaro_options INTERFACE
    $<$<COMPILE_LANGUAGE:C,CXX>:-ffunction-sections -fdata-sections>
    # One thread: local statics need no locks. Nothing asks a type at run
    # time.
    $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti -fno-threadsafe-statics>
    # Nothing unwinds through the program's own frames.
    $<$<COMPILE_LANGUAGE:C,CXX>:-fno-asynchronous-unwind-tables -fno-unwind-tables>
    # No build folder ends up in the exe.
    $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build>)
  # A fixed PE timestamp (zero) instead of the link time.
  target_link_options(zelvaro_options INTERFACE -Wl,--gc-sections -Wl,--no-insert-timestamp)
endif()
