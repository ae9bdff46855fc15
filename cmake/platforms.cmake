# Reads the table of platforms, platforms.md at the top of the sources, as
# packaging/platforms.py writes it into packaging/platforms.tsv: a line a
# row, its cells separated by tabs, the headings first.

# Sets platform_found, and for each column of the first row for SYSTEM and
# PROCESSOR, platform_COLUMN to its cell, "-" where it holds nothing: the
# column's heading in lower case, each run of other characters than letters
# and digits one '_' (platform_debian_architecture, platform_file_says).
# Where no row is for them, platform_found is false and nothing else is set.
# The table is a configure dependency: a build follows a change to it.
function(find_platform system processor)
  set(table ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../packaging/platforms.tsv)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} rows)
  list(POP_FRONT rows heading)
  string(REPLACE "\t" ";" headings "${heading}")
  set(columns "")
  foreach(column IN LISTS headings)
    string(TOLOWER "${column}" column)
    string(REGEX REPLACE "[^a-z0-9]+" "_" column "${column}")
    string(REGEX REPLACE "^_|_$" "" column "${column}")
    list(APPEND columns ${column})
  endforeach()
  list(FIND columns system system_cell)
  list(FIND columns processor processor_cell)
  set(platform_found FALSE PARENT_SCOPE)
  foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" cells "${row}")
    list(GET cells ${system_cell} row_system)
    list(GET cells ${processor_cell} row_processor)
    if(row_system STREQUAL system AND row_processor STREQUAL processor)
      foreach(column cell IN ZIP_LISTS columns cells)
        set(platform_${column} "${cell}" PARENT_SCOPE)
      endforeach()
      set(platform_found TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# Sets CMAKE_CROSSCOMPILING_EMULATOR, for the toolchain file that calls it,
# to the emulator that the row for SYSTEM and PROCESSOR names, followed by
# ARGS, where it has one and it is found; Debian keeps wine's 64-bit loader
# off PATH, in /usr/lib/wine.
macro(use_platform_emulator system processor)
  find_platform(${system} ${processor})
  if(platform_found AND NOT platform_tests_run_under STREQUAL "-")
    find_program(EMULATOR_${system}_${processor} ${platform_tests_run_under} PATHS /usr/lib/wine)
    if(EMULATOR_${system}_${processor})
      set(CMAKE_CROSSCOMPILING_EMULATOR ${EMULATOR_${system}_${processor}} ${ARGN})
    endif()
  endif()
endmacro()

# Stops configure where COMPILER, the cross compiler of the row for SYSTEM
# and PROCESSOR, is not installed, naming the packages that its row lists:
# CMake's own error would say only that the compiler is not a full path.
macro(require_cross_compiler system processor compiler)
  find_program(CROSS_COMPILER_${system}_${processor} ${compiler})
  if(NOT CROSS_COMPILER_${system}_${processor})
    find_platform(${system} ${processor})
    if(platform_found)
      message(FATAL_ERROR "${compiler} is missing: the ${platform_preset} build needs "
                          "apt-get install ${platform_debian_packages} (platforms.md)")
    endif()
    message(FATAL_ERROR "${compiler} is missing")
  endif()
endmacro()
