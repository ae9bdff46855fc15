# The packages: what an install holds, and the Debian packages, the RPM, the
# Windows zip and the source release that cpack makes of it, each the same
# bytes whoever builds it. Included from the top-level CMakeLists.txt, after
# the program's target. What differs from platform to platform comes from
# the build's row of platforms.md, where it has one.
include(${CMAKE_CURRENT_LIST_DIR}/platforms.cmake)
find_platform(${CMAKE_SYSTEM_NAME} ${CMAKE_SYSTEM_PROCESSOR})

# read_source(FILE VARIABLE): the text of FILE, of the sources, into
# VARIABLE, and FILE a configure dependency, as configure_file makes its
# input one and file(READ) does not: a package made after a change to FILE,
# by the same build, carries the change.
macro(read_source file variable)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${file})
  file(READ ${PROJECT_SOURCE_DIR}/${file} ${variable})
endmacro()

# The packages' version: the release's, where the changelog's newest entry
# is released; between releases, where that entry is UNRELEASED, as
# Debian's tools write the next release's entry while its changes land,
# the last release's followed by +unreleased, which sorts after it and
# before the next, and says which release the packages follow.
read_source(packaging/changelog changelog)
file(STRINGS packaging/changelog changelog_lines)
list(GET changelog_lines 0 newest_entry)
set(unreleased_entry "^d-as-back \\([^)]+\\) UNRELEASED;")
set(package_version ${PROJECT_VERSION})
if(newest_entry MATCHES "${unreleased_entry}")
  set(package_version ${PROJECT_VERSION}+unreleased)
endif()
set(CPACK_PACKAGE_VERSION ${package_version})

include(GNUInstallDirs)
# Every directory that an install or a package makes is 0755, whatever the
# umask of whoever builds it: a packager's usual 0002 would give 0775, which
# distributions reject.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(D_AS_BACK_MAINTAINER "the d_as_back authors <d-as-back@example.org>"
    CACHE STRING "Who maintains the packages: a name and an address")
set(D_AS_BACK_URL "https://example.org/d_as_back"
    CACHE STRING "The program's home page, as the packages name it")
# The pages that every package carries beside the program, its manual page
# and the license: each a file of the sources, named by its path from the
# top. A package holds a page under its file's name NAME: at the top of a
# tarball; in the package's folder of share/doc in an RPM, and there as
# NAME.gz, compressed as Debian asks, in a .deb; and at the top of a zip
# as NAME with its last extension, if any, made .txt (SECURITY.md as
# SECURITY.txt), in Windows text form. A page added here is in every
# package, as it is, and CI finds it in each, as it checks each package
# against what the build installs for it; as a configure dependency, a
# change to it reaches the next package that a build makes.
set(package_pages packaging/changelog)
# Each page is copied into pages/ of the build folder, which the packages
# take; page_names and page_stems hold the names, with and without the last
# extension, and lower_stems the stems in lower case. The changelog alone
# is not copied as it is: its unreleased
# entry is of the packages' version, as their own, and its signature names
# the maintainer.
set(page_names "")
set(page_stems "")
set(lower_stems "")
foreach(page IN LISTS package_pages)
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE "\\.[^.]*$" "" stem "${name}")
  # A page takes no place that a package holds already, nor another's,
  # its case aside: Windows, and macOS as it is set up, take README.txt
  # and readme.txt for one file.
  string(TOLOWER "${name}" lower_name)
  string(TOLOWER "${stem}" lower_stem)
  if(lower_stem MATCHES "^(readme|license)$" OR lower_name MATCHES "^(copyright|d_as_back|d_as_back\\.1)$" OR
     lower_stem IN_LIST lower_stems)
    message(FATAL_ERROR "cmake/packaging.cmake: the page ${page} would take the place of a text that a "
                        "package holds already, as ${name} or ${stem}.txt, its case aside: give it another name")
  endif()
  list(APPEND page_stems ${stem})
  list(APPEND lower_stems ${lower_stem})
  if(page STREQUAL "packaging/changelog")
    string(REGEX REPLACE "${unreleased_entry}" "d-as-back (${package_version}) UNRELEASED;" text "${changelog}")
    file(CONFIGURE OUTPUT pages/${name} CONTENT "${text}" @ONLY)
  else()
    configure_file(${page} pages/${name} COPYONLY)
  endif()
  list(APPEND page_names ${name})
endforeach()

set(CPACK_PACKAGE_VENDOR "the d_as_back authors")
set(CPACK_PACKAGE_HOMEPAGE_URL "${D_AS_BACK_URL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "sums of distinct increasing summands with no equal consecutive steps")
set(CPACK_PACKAGE_CONTACT "${D_AS_BACK_MAINTAINER}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "d_as_back reads one integer, the total, from standard input and writes to\n"
    "standard output every way of writing it as a sum of distinct positive\n"
    "integers in increasing order in which no three consecutive summands are\n"
    "equally spaced, one sum a line, in descending lexicographic order. It\n"
    "writes its listing in large checked blocks, as fast as a pipe or a file\n"
    "takes it.")
set(CPACK_STRIP_FILES ON)
# Every CPACK_ value reaches cpack as it is written here, regular
# expressions and line ends included.
set(CPACK_VERBATIM_VARIABLES ON)

if(WIN32)
  # The Windows package holds the executable with its license and a short
  # README at its top, in Windows text form, for a user without the sources.
  # Its README says which Windows the program is for.
  install(TARGETS d_as_back RUNTIME DESTINATION .)
  math(EXPR windows_bits "${CMAKE_SIZEOF_VOID_P} * 8")
  if(windows_bits EQUAL 32)
    string(CONCAT windows_fit
      "This is the 32-bit program. It runs on 32-bit and 64-bit Windows and needs a\n"
      "processor with SSE2, as Windows 8 and later do too; on one without, it says so\n"
      "and ends with status 1. A total needs four bytes of memory per unit, and\n"
      "totals from roughly 150 million up may not get it. On 64-bit Windows, the\n"
      "64-bit program (the win64 zip) is faster and takes every total.")
  else()
    string(CONCAT windows_fit
      "This is the 64-bit program, for 64-bit Windows on an x86-64 processor. A total\n"
      "needs four bytes of memory per unit, which the program asks for at its start\n"
      "and hardly touches: the largest, 2147483647, asks for 8 GiB. Windows counts\n"
      "all of it against its commit limit, physical memory and page file together,\n"
      "so where less than that is free the program says it cannot have the memory.")
  endif()
  # Each text as STEM.txt: the pages, the license and the README, which
  # names the pages.
  list(JOIN page_stems ".txt, " windows_page_names)
  string(APPEND windows_page_names ".txt")
  foreach(name stem IN ZIP_LISTS page_names page_stems)
    file(READ ${CMAKE_BINARY_DIR}/pages/${name} windows_text_${stem})
  endforeach()
  read_source(LICENSE windows_text_LICENSE)
  read_source(packaging/README.windows.txt windows_text_README)
  string(CONFIGURE "${windows_text_README}" windows_text_README @ONLY)
  foreach(stem IN LISTS page_stems ITEMS LICENSE README)
    string(REPLACE "\n" "\r\n" content "${windows_text_${stem}}")
    file(WRITE ${CMAKE_BINARY_DIR}/windows/${stem}.txt "${content}")
    install(FILES ${CMAKE_BINARY_DIR}/windows/${stem}.txt DESTINATION .)
  endforeach()
  set(CPACK_GENERATOR ZIP)
  if(platform_found)
    set(CPACK_SYSTEM_NAME ${platform_archive})
  else()
    set(CPACK_SYSTEM_NAME win${windows_bits})
  endif()
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
elseif(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  # Elsewhere an install holds the program and its manual page, and cpack
  # makes a tarball of them named after the system; the packages and the
  # tarball's README are Linux's.
  install(TARGETS d_as_back RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_BINARY_DIR}/d_as_back.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(CPACK_GENERATOR TGZ)
else()
  # What every install holds: the program and its manual page. Each kind of
  # package adds the license in the form its distributions ask for, from a
  # component that a plain install leaves out.
  install(TARGETS d_as_back RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)

  # The manual page and the pages for Debian compressed with gzip -9n: no
  # name or time stamp.
  set(compressed_pages "")
  list(TRANSFORM page_names PREPEND pages/ OUTPUT_VARIABLE page_files)
  foreach(page IN LISTS page_files ITEMS d_as_back.1)
    add_custom_command(OUTPUT ${page}.gz
                       COMMAND gzip -9n < ${page} > ${page}.gz
                       DEPENDS ${CMAKE_BINARY_DIR}/${page})
    list(APPEND compressed_pages ${CMAKE_BINARY_DIR}/${page}.gz)
  endforeach()
  add_custom_target(compressed_pages ALL DEPENDS ${compressed_pages})
  install(FILES ${CMAKE_BINARY_DIR}/d_as_back.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT program)
  set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/d-as-back)
  foreach(name IN LISTS page_names)
    install(FILES ${CMAKE_BINARY_DIR}/pages/${name}.gz DESTINATION ${doc_dir} COMPONENT deb EXCLUDE_FROM_ALL)
    install(FILES ${CMAKE_BINARY_DIR}/pages/${name} DESTINATION ${doc_dir} COMPONENT rpm EXCLUDE_FROM_ALL)
    install(FILES ${CMAKE_BINARY_DIR}/pages/${name} DESTINATION . COMPONENT tarball EXCLUDE_FROM_ALL)
    list(APPEND rpm_documents "%doc /usr/${doc_dir}/${name}")
  endforeach()
  list(JOIN page_names ", " tarball_page_names)

  # Debian: a machine-readable copyright file that carries the license.
  read_source(LICENSE license)
  string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
  string(REGEX REPLACE "\n([^\n])" "\n \\1" license "\n${license}")
  file(WRITE ${CMAKE_BINARY_DIR}/copyright
       "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
       "Upstream-Name: d_as_back\n"
       "\n"
       "Files: *\n"
       "Copyright: 2026 the d_as_back authors\n"
       "License: Expat${license}")
  install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${doc_dir} COMPONENT deb EXCLUDE_FROM_ALL)

  # The tarball for any Linux: the program, which needs nothing installed
  # when it is linked statically, its manual page, the license and a short
  # README, at the top of a directory named after the package.
  set(tarball_kernel "")
  if(platform_found AND NOT platform_oldest_kernel STREQUAL "-")
    set(tarball_kernel ", from Linux ${platform_oldest_kernel} on")
  endif()
  if(platform_found AND NOT platform_archive STREQUAL "-")
    set(tarball_name d_as_back-${package_version}-${platform_archive})
    set(tarball_machine ${platform_machine})
  else()
    set(tarball_name d_as_back-${package_version}-${CMAKE_SYSTEM_PROCESSOR}-linux)
    set(tarball_machine ${CMAKE_SYSTEM_PROCESSOR})
  endif()
  configure_file(packaging/README.linux.txt README @ONLY)
  install(TARGETS d_as_back RUNTIME DESTINATION . COMPONENT tarball EXCLUDE_FROM_ALL)
  install(FILES ${CMAKE_BINARY_DIR}/d_as_back.1 LICENSE ${CMAKE_BINARY_DIR}/README DESTINATION .
          COMPONENT tarball
          EXCLUDE_FROM_ALL)

  # A .deb where the Debian architecture is known: from the platform's row,
  # or for a build for this machine, from dpkg, as cpack asks it; else
  # cpack makes the tarball.
  set(CPACK_GENERATOR DEB)
  if(platform_found AND NOT platform_debian_architecture STREQUAL "-")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${platform_debian_architecture})
  elseif(CMAKE_CROSSCOMPILING OR platform_found)
    set(CPACK_GENERATOR TGZ)
  endif()
  set(CPACK_DEBIAN_PACKAGE_NAME d-as-back)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${D_AS_BACK_MAINTAINER}")
  if(NOT program_linking STREQUAL dynamic)
    # Linked statically, the program depends on nothing, and the package
    # installs on every release. lintian reports a static program, and its
    # override says why that is right here: a plain static one as such, a
    # static position-independent one as a shared library that names none
    # of the libraries it needs.
    if(program_linking STREQUAL static-pie)
      set(static_report shared-library-lacks-prerequisites)
    else()
      set(static_report statically-linked-binary)
    endif()
    configure_file(packaging/lintian-overrides lintian-overrides @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME d-as-back
            COMPONENT deb EXCLUDE_FROM_ALL)
  elseif(CMAKE_CROSSCOMPILING)
    # dpkg-shlibdeps knows only the libraries of this machine's own
    # architecture; cmake/package_project.cmake reads the C library version
    # that the program needs from its version references instead.
    if(NOT CMAKE_READELF)
      message(FATAL_ERROR "readelf is needed to package a cross build: apt-get install binutils")
    endif()
  else()
    find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(DPKG_SHLIBDEPS)
      set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    else()
      # The C++ runtime is linked in; see CMakeLists.txt.
      set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")
    endif()
  endif()

  # RPM: the license where RPM-based distributions keep it, and the
  # changelog in the package's header.
  set(rpm_license_dir ${CMAKE_INSTALL_DATAROOTDIR}/licenses/d-as-back)
  install(FILES LICENSE DESTINATION ${rpm_license_dir} COMPONENT rpm EXCLUDE_FROM_ALL)
  set(CPACK_RPM_PACKAGE_NAME d-as-back)
  set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
  set(CPACK_RPM_PACKAGE_LICENSE MIT)
  set(CPACK_RPM_PACKAGE_GROUP "Applications/Text")
  set(CPACK_RPM_PACKAGE_SUMMARY "Sums of distinct increasing summands with no equal consecutive steps")
  set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
  # Directories that the system's own packages hold.
  set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
      /usr/share/man /usr/share/man/man1 /usr/share/licenses)
  set(CPACK_RPM_USER_FILELIST "%license /usr/${rpm_license_dir}/LICENSE" ${rpm_documents})
  # The build's time and host are the release's own, not the packager's.
  string(CONCAT CPACK_RPM_SPEC_MORE_DEFINE
      "%define packager ${D_AS_BACK_MAINTAINER}\n"
      "%define _buildhost reproducible\n"
      "%define use_source_date_epoch_as_buildtime 1\n"
      "%define clamp_mtime_to_source_date_epoch 1")
  set(CPACK_RPM_CHANGELOG_FILE ${CMAKE_BINARY_DIR}/rpm_changelog)
  if(NOT program_linking STREQUAL dynamic)
    # A static program requires nothing, not even the loader's hash style
    # that rpm reads from its sections.
    set(CPACK_RPM_PACKAGE_AUTOREQ no)
  endif()
endif()

# The source release: what a distribution builds from, the project's own
# files and nothing else, copied as cpack runs into a folder of their own
# (cmake/source_release.cmake), which it packs whole.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME d_as_back-${package_version})
set(source_release_files ${PROJECT_BINARY_DIR}/source_release)
set(CPACK_SOURCE_INSTALLED_DIRECTORIES "${source_release_files};/")
set(CPACK_SOURCE_IGNORE_FILES "")

# Packages that build to the same bytes every time: every date in them, of a
# file and of an archive's header, is the date of the newest changelog
# entry, which Debian's tools take for SOURCE_DATE_EPOCH, unless that is set
# already.
set(rpm_changelog "")
set(rpm_entry "")
set(release_epoch "")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "${unreleased_entry}")
    set(entry_version ${package_version})
  elseif(line MATCHES "^d-as-back \\(([^)]+)\\)")
    set(entry_version ${CMAKE_MATCH_1})
  elseif(line MATCHES "^  \\* (.*)")
    string(APPEND rpm_entry "- ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^    (.*)")
    string(APPEND rpm_entry "  ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^ -- ")
    if(NOT line MATCHES
       "^ -- (.+)  ([A-Z][a-z][a-z]), ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) \\+0000$")
      message(FATAL_ERROR "packaging/changelog: an entry has no date in UTC: ${line}")
    endif()
    string(CONFIGURE "${CMAKE_MATCH_1}" who @ONLY)
    string(APPEND rpm_changelog
           "* ${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${CMAKE_MATCH_3} ${CMAKE_MATCH_5} ${who} - ${entry_version}-1\n"
           "${rpm_entry}")
    set(rpm_entry "")
    if(release_epoch STREQUAL "")
      set(day ${CMAKE_MATCH_3})
      set(year ${CMAKE_MATCH_5})
      set(time_of_day "${CMAKE_MATCH_6} * 3600 + ${CMAKE_MATCH_7} * 60 + ${CMAKE_MATCH_8}")
      # Months counted from March, so that a leap day ends its year.
      set(months Mar Apr May Jun Jul Aug Sep Oct Nov Dec Jan Feb)
      list(FIND months "${CMAKE_MATCH_4}" month)
      if(month GREATER_EQUAL 10)
        math(EXPR year "${year} - 1")
      endif()
      # The release's date, which the manual page carries too.
      set(calendar_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
      list(FIND calendar_months "${CMAKE_MATCH_4}" month_index)
      math(EXPR month_number "${month_index} + 1")
      set(release_date "${CMAKE_MATCH_5}-${month_number}-${day}")
      string(REGEX REPLACE "-([0-9])(-|$)" "-0\\1\\2" release_date "${release_date}")
      string(REGEX REPLACE "-([0-9])$" "-0\\1" release_date "${release_date}")
      math(EXPR release_epoch
           "(${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400 + (153 * ${month} + 2) / 5 + ${day} - 1 - 719468) * 86400 + ${time_of_day}")
    endif()
  endif()
endforeach()
if(release_epoch STREQUAL "")
  message(FATAL_ERROR "packaging/changelog: no entry")
endif()
file(WRITE ${CMAKE_BINARY_DIR}/rpm_changelog "${rpm_changelog}")
# The manual page as an install holds it, with the release's version and
# date, which the page's template names rather than retypes.
configure_file(d_as_back.1.in d_as_back.1 @ONLY)

# cpack reads the dates from its environment, and takes each kind of
# package's components, from the script that it is given here; what it
# installs to pack is dated as the release (cmake/date_staged_files.cmake),
# and the archives are then made independent of who builds them
# (cmake/normalize_package.cmake).
# The program's path is one for each configuration that a multi-config
# generator builds, in a file of its own, and cpack reads the one of the
# configuration that it packages (cpack -C), or else of the build type.
if(CMAKE_CONFIGURATION_TYPES)
  list(GET CMAKE_CONFIGURATION_TYPES 0 default_package_config)
else()
  set(default_package_config "${CMAKE_BUILD_TYPE}")
endif()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/package_program_$<CONFIG>.cmake
     CONTENT "set(program_file \"$<TARGET_FILE:d_as_back>\")\n")
configure_file(cmake/package_project.cmake.in package_project.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/package_project.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/date_staged_files.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/normalize_package.cmake)
include(CPack)
