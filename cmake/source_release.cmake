# Included by cpack as it makes the source release: copies the files of the
# release from source_dir into stage_dir, which cpack then packs, with
# MANIFEST, the list of them. In a git checkout they are the files that git
# tracks, as they are in the work tree, but for CI's own folder and
# .gitignore; elsewhere, as in a source release unpacked and released
# again, those that its MANIFEST lists. Whatever else lies in the tree, a
# file of one's own or a build folder of any name, stays out.

execute_process(COMMAND git -c core.quotePath=false ls-files --cached
                WORKING_DIRECTORY "${source_dir}"
                RESULT_VARIABLE git_failed OUTPUT_VARIABLE tracked ERROR_VARIABLE git_said)
if(NOT git_failed AND NOT tracked STREQUAL "")
  string(REGEX REPLACE "\n$" "" tracked "${tracked}")
  string(REPLACE "\n" ";" release_files "${tracked}")
  list(FILTER release_files EXCLUDE REGEX "^(\\.ci/|\\.gitignore$|MANIFEST$)")
elseif(EXISTS "${source_dir}/MANIFEST")
  file(STRINGS "${source_dir}/MANIFEST" release_files)
  list(REMOVE_ITEM release_files MANIFEST)
else()
  message(FATAL_ERROR "${source_dir} is neither a git checkout nor a source release with its MANIFEST: "
                      "which of its files make the release is not known (git: ${git_said})")
endif()

file(REMOVE_RECURSE "${stage_dir}")
set(manifest "MANIFEST\n")
foreach(path IN LISTS release_files)
  # A tracked file deleted in the work tree is not part of it.
  if(NOT EXISTS "${source_dir}/${path}" AND NOT IS_SYMLINK "${source_dir}/${path}")
    continue()
  endif()
  get_filename_component(folder "${stage_dir}/${path}" DIRECTORY)
  file(COPY "${source_dir}/${path}" DESTINATION "${folder}")
  string(APPEND manifest "${path}\n")
endforeach()
file(WRITE "${stage_dir}/MANIFEST" "${manifest}")
