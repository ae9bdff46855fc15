# What every cross build of the Linux program shares, with Debian's cross
# compilers: the file that includes this one sets CMAKE_SYSTEM_PROCESSOR
# and `triple` (the compilers' prefix).
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
include(${CMAKE_CURRENT_LIST_DIR}/platforms.cmake)
require_cross_compiler(Linux ${CMAKE_SYSTEM_PROCESSOR} ${triple}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Tests start the programs through qemu's user-mode emulator that the table
# of platforms names, with the target's C library from the cross toolchain.
use_platform_emulator(Linux ${CMAKE_SYSTEM_PROCESSOR} -L /usr/${triple})
