# What the driver, .ci/run, and every step share; sourced by each, from the
# top of the sources, which it makes the working directory.
#
# The driver exports what it found once for all the steps:
#   CI_SCRATCH  the step's own folder, removed when the run ends
#   CI_AS_ROOT  how a command is run as root: "" where this is root, "sudo -n"
#               where sudo needs no password, "none" where neither
#   CI_ZIG_DIR  where the step zig puts Zig
#   CI_MADE     "yes" where the packages already in dist/ are checked, not
#               made again (.ci/run --made)
#   CI_BUILDER  the user id, and group id, that builds as another account
#               (other_user_id), where a step chosen needs it and root can be
#               had; else empty
#
# What every line of a step keeps: no reader that may stop early (head,
# grep -q) follows a producer in a pipe, as under pipefail the producer's
# SIGPIPE would end the step; read the whole output into a variable first.
# Root is had only through as_root (or as_root_here, which falls back to a
# user namespace), never asked for on a terminal.
set -Eeuo pipefail
# A command that ends the run, or a step, under set -e is named with its
# file and line: one that fails without a word would leave nothing that
# says why. Inside $(...), where set -e is off, a failure is its caller's
# to judge; a `return` of a status is a function saying that it failed,
# after it has said why; a command that fails as the shell exits says so
# itself (clean_up), as bash names no line there.
# failed_command STATUS LINE FILE COMMAND
failed_command() {
  [[ $- != *e* || $4 == return* || -n ${exiting-} ]] || echo "$3: line $2: status $1: $4" >&2
}
# One line: bash counts the lines of a trap's text into $LINENO.
trap 'failed_command $? "$LINENO" "${BASH_SOURCE[0]}" "$BASH_COMMAND"' ERR
# Run from a git hook, the environment names the maintainer's repository
# (GIT_DIR, GIT_WORK_TREE, GIT_INDEX_FILE, ...), and git would take it in
# place of every copy that a step makes and commits to. The variables that
# locate a repository are cleared, those that git itself clears when it
# enters another one: git finds this checkout from its folder, and each
# copy from its own. Where git is not installed yet, as the driver starts,
# no copy is made before the steps, which source this once it is.
# shellcheck disable=SC2046
unset $(git rev-parse --local-env-vars 2>/dev/null || true)
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source packaging/platforms.sh

fail() {
  echo "$*" >&2
  exit 1
}

# The version of the last release, as CMakeLists.txt gives it; the step
# `platforms` checks that the changelog tells the same story.
version=$(sed -n 's/^project(d_as_back VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
[[ -n $version ]] || fail "${BASH_SOURCE[0]}: no version in CMakeLists.txt's project()"

# The listing that a program taken out of a package is asked for, and what
# it must say.
short_total=7
short_listing='7 3+4 2+5 1+6 1+2+4'

# Who the packages that CI makes name as their maintainer, and their home
# page: a setting at example.org is taken as it is given, as any other.
packages_maintainer='Jane Doe <jane@example.org>'
packages_url=https://example.org/d_as_back

# other_user_id: the user id that builds as another account does, where
# this is root: one that names no account, nor a group, so that a run adds
# none to the machine and leaves none behind; a step gives it a home in its
# own folder. Two runs at once may take the same: each works in a folder of
# its own.
other_user_id() {
  local id
  for ((id = 64000; id < 65000; ++id)); do
    if ! getent passwd "$id" >/dev/null && ! getent group "$id" >/dev/null; then
      echo "$id"
      return 0
    fi
  done
  fail "no user id from 64000 to 64999 is free of an account and a group, to build as another account"
}

# as_root COMMAND...: runs COMMAND as root, where this is root or sudo
# asks for no password; there is no terminal to ask one on.
as_root() {
  case ${CI_AS_ROOT-none} in
    none) fail "${FUNCNAME[1]}: needs root: this account is not root, nor root through sudo without a password" ;;
    '') "$@" ;;
    *) $CI_AS_ROOT "$@" ;;
  esac
}
have_root() {
  [[ ${CI_AS_ROOT-none} != none ]]
}

# as_root_here COMMAND...: runs COMMAND as root, or where that would need
# a password, as the root of a user namespace of its own, which is this
# account: enough for chroot and for rpm's --root. can_be_root_here says
# whether either can be had.
can_be_root_here() {
  have_root || unshare --map-root-user true 2>/dev/null
}
as_root_here() {
  if have_root; then
    as_root "$@"
  else
    unshare --map-root-user "$@"
  fi
}

# Prints, each followed by a NUL, the paths of the files of the work tree
# that git lists with OPTIONS, but for those deleted from it.
work_tree_files() {
  local path
  git ls-files -z "$@" |
    while IFS= read -r -d '' path; do
      [[ ! -e $path && ! -L $path ]] || printf '%s\0' "$path"
    done
}

# Copies the work tree as it is into DESTINATION: its changes not yet
# committed and its new files included, all but what .gitignore leaves
# out. Every step that needs a tree of its own takes this, so that a
# change is tested before it is committed, as the steps that build here
# test it. The copy is a repository whose one commit holds the files that
# git tracks here, so that its source release holds what this tree's does;
# the new files are new there too, and a clone of it takes them with
# clone_work_tree.
copy_work_tree() {
  local destination=$1
  mkdir -p "$destination"
  work_tree_files --cached --others --exclude-standard |
    tar --null --files-from=- -cf - | tar -xf - -C "$destination"
  git -C "$destination" init --quiet
  work_tree_files --cached | git -C "$destination" add --pathspec-from-file=- --pathspec-file-nul
  git -C "$destination" -c user.name=ci -c user.email=ci@localhost -c commit.gpgsign=false \
    commit --quiet --no-verify -m "the work tree"
}

# clone_work_tree COPY DESTINATION: a clone of a copy_work_tree, with the
# copy's new files, which git clone leaves out, as new files again.
clone_work_tree() {
  git clone --quiet --no-hardlinks "$1" "$2"
  (cd "$1" && work_tree_files --others --exclude-standard | tar --null --files-from=- -cf -) | tar -xf - -C "$2"
}

# add_package_page PATH: PATH added to the end of the build's list of
# pages, package_pages in cmake/packaging.cmake of the working directory,
# whatever the list holds and however it is wrapped, as HACKING.md's
# checklist adds one.
add_package_page() {
  PAGE=$1 perl -0 -i -pe 's/(\bset\(package_pages\b[^)]*)\)/$1 $ENV{PAGE})/ or
    die "cmake/packaging.cmake has no set(package_pages ...) to add a page to\n"' cmake/packaging.cmake
}

# Prints, for the build tree BUILD whose tests ran, each failed test's
# name and the first lines of its own output, which says why: ctest's
# summary at the end of a log names them only.
explain_failed_tests() {
  local build=$1 failed=$1/Testing/Temporary/LastTestsFailed.log
  [[ -s $failed ]] || return 0
  echo "Failed tests, and why:"
  awk -F: 'FNR == NR { sub(/^[0-9]+:/, ""); failed[$0] = 1; next }
    /^[0-9]+\/[0-9]+ Test: / { test = substr($0, index($0, "Test: ") + 6); shown = 0 }
    /^Output:$/ && failed[test] { printing = 1; print "  " test ":"; getline; next }
    /^<end of output>$/ { printing = 0 }
    # The lines of GoogleTest around a failure say nothing of it.
    printing && /^(Running main|Note: Google Test filter|\[[=-]+\]|\[ RUN +\]|$)/ { next }
    printing && shown++ < 12 { print "    " $0 }' "$failed" "$build/Testing/Temporary/LastTest.log"
}

# Runs COMMAND, which runs the tests of the build tree BUILD; where it
# fails, the log ends with why (explain_failed_tests).
tested() {
  local build=$1
  shift
  "$@" && return 0
  explain_failed_tests "$build"
  return 1
}
