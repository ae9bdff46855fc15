# Run by cpack once it has installed what a package holds, before it packs
# it: every file and folder there is given the date of the release. rpm
# only clamps the dates later than SOURCE_DATE_EPOCH, so a file that a
# checkout left older, as one untouched since an earlier release, would
# keep its own date, and the package would differ from builder to builder.

if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set: the packages' dates are not known")
endif()
execute_process(COMMAND find ${CPACK_TEMPORARY_INSTALL_DIRECTORY} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
                COMMAND_ERROR_IS_FATAL ANY)
