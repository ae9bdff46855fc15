# Cross build of the 32-bit x86 Windows console program with MinGW-w64,
# tests under wine.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(triple i686-w64-mingw32)
set(wine wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-cross.cmake)
