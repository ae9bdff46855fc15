# What every cross build of the Linux program shares, with Debian's cross
# compilers: the file that includes this one sets CMAKE_SYSTEM_PROCESSOR,
# `triple` (the compilers' prefix) and `qemu` (the user-mode emulator that
# runs the target's programs).
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Tests start the programs through qemu's user-mode emulator, with the
# target's C library from the cross toolchain.
find_program(QEMU_PROGRAM_${triple} ${qemu})
if(QEMU_PROGRAM_${triple})
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_PROGRAM_${triple}} -L /usr/${triple})
endif()
