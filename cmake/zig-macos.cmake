# What both macOS builds with Zig share: CMake edits a program's install
# name with install_name_tool, which LLVM's llvm-install-name-tool stands in
# for (Debian's llvm-14).
include(${CMAKE_CURRENT_LIST_DIR}/zig.cmake)
find_program(CMAKE_INSTALL_NAME_TOOL NAMES install_name_tool llvm-install-name-tool-14
                                            llvm-install-name-tool)
