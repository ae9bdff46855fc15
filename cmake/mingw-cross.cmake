# What both cross builds of the Windows console program share, with
# MinGW-w64: the file that includes this one sets CMAKE_SYSTEM_PROCESSOR
# and `triple` (the compilers' prefix).
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
include(${CMAKE_CURRENT_LIST_DIR}/platforms.cmake)
require_cross_compiler(Windows ${CMAKE_SYSTEM_PROCESSOR} ${triple}-g++)
set(CMAKE_RC_COMPILER ${triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Statically linked, so that the executable needs no MinGW DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Tests start the executable through the loader of wine that the table of
# platforms names.
use_platform_emulator(Windows ${CMAKE_SYSTEM_PROCESSOR})
