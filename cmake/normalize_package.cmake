# Run by cpack on each package it has made. Its archive writers record the
# umask and the account of whoever builds: the modes of a .deb's members, the
# owner of each entry of a zip or a tar. Here they become the same for
# every build: owned by root, readable by all, executable where the owner
# could execute it.

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.(deb|zip)$")
    find_program(STRIP_NONDETERMINISM strip-nondeterminism)
    if(NOT STRIP_NONDETERMINISM)
      message(WARNING "strip-nondeterminism is missing (apt-get install strip-nondeterminism): "
                      "${package} keeps the umask and the account that built it")
      continue()
    endif()
    set(type zip)
    if(package MATCHES "\\.deb$")
      # Its archive is an ar archive, which is normalized only when asked.
      set(type ar --normalizers=+ar)
    endif()
    execute_process(COMMAND ${STRIP_NONDETERMINISM} -t ${type} -T $ENV{SOURCE_DATE_EPOCH} ${package}
                    COMMAND_ERROR_IS_FATAL ANY)
  elseif(package MATCHES "\\.tar\\.gz$")
    # Made again by GNU tar, which can set each entry's owner and mode.
    get_filename_component(work "${package}" DIRECTORY)
    set(work "${work}/normalized")
    file(REMOVE_RECURSE "${work}")
    file(MAKE_DIRECTORY "${work}")
    execute_process(COMMAND tar -xzf "${package}" -C "${work}" COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB top RELATIVE "${work}" "${work}/*")
    execute_process(
      COMMAND tar -cf - --format=gnu --sort=name --owner=0 --group=0 --numeric-owner
              --mode=u=rwX,go=rX --mtime=@$ENV{SOURCE_DATE_EPOCH} -C "${work}" ${top}
      COMMAND gzip -9n
      OUTPUT_FILE "${package}" COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${work}")
  endif()
endforeach()
