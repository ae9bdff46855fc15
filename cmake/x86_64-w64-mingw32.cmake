# Cross build of the 64-bit x86 Windows console program with MinGW-w64,
# tests under wine's 64-bit loader.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(triple x86_64-w64-mingw32)
set(wine wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-cross.cmake)
