# What every build with Zig's C and C++ compilers shares: Zig carries its
# own C libraries and libc++ for the systems it builds for. The file that
# includes this one sets CMAKE_SYSTEM_NAME, CMAKE_SYSTEM_PROCESSOR and
# `zig_target`, the target that Zig is given.
#
# Zig is found on PATH, or where the cache variable ZIG_PROGRAM says; Zig
# keeps what it builds for each target in ZIG_GLOBAL_CACHE_DIR, or in
# ~/.cache/zig.
# A Zig found before and gone since, as one unpacked elsewhere again, is
# looked for anew.
if(ZIG_PROGRAM AND NOT EXISTS "${ZIG_PROGRAM}")
  unset(ZIG_PROGRAM CACHE)
endif()
find_program(ZIG_PROGRAM zig)
if(NOT ZIG_PROGRAM)
  message(FATAL_ERROR "zig is not found: put Zig 0.11 on PATH, or set ZIG_PROGRAM")
endif()

# CMake runs one program as each tool: small wrappers, made in the build
# tree, give Zig its command and its target. Zig's linker takes no -v, which
# CMake asks of a compiler to learn what it links: it is dropped.
set(zig_tools ${CMAKE_BINARY_DIR}/zig-${zig_target})
foreach(tool IN ITEMS cc c++ ar ranlib)
  if(tool MATCHES "^(cc|c\\+\\+)$")
    set(command "\"${ZIG_PROGRAM}\" ${tool} -target ${zig_target}")
  else()
    set(command "\"${ZIG_PROGRAM}\" ${tool}")
  endif()
  file(WRITE ${zig_tools}/${tool}
       "#!/bin/sh\n"
       "for argument; do\n"
       "  shift\n"
       "  [ \"$argument\" = -Wl,-v ] || set -- \"$@\" \"$argument\"\n"
       "done\n"
       "exec ${command} \"$@\"\n")
  file(CHMOD ${zig_tools}/${tool} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
       GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
set(CMAKE_C_COMPILER ${zig_tools}/cc)
set(CMAKE_CXX_COMPILER ${zig_tools}/c++)
set(CMAKE_AR ${zig_tools}/ar CACHE FILEPATH "Zig's archiver")
set(CMAKE_RANLIB ${zig_tools}/ranlib CACHE FILEPATH "Zig's ranlib")

# Nothing of this machine's own libraries is for the target.
set(CMAKE_FIND_ROOT_PATH ${zig_tools})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The emulator that the table of platforms names for the target, if any.
include(${CMAKE_CURRENT_LIST_DIR}/platforms.cmake)
use_platform_emulator(${CMAKE_SYSTEM_NAME} ${CMAKE_SYSTEM_PROCESSOR})
