#!/usr/bin/env bash
# checks: the source release built and tested from nothing but itself
# needs: packages
# The source release holds every file that git tracks and nothing else,
# whatever else lies in the tree: a file of one's own, a build folder of
# any name. Its README's two commands work in it, with no git at hand, and
# it makes itself again, to the same bytes, from the list that it carries.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
scratch=$CI_SCRATCH
tree=$scratch/tree

# The files of the source release at TARBALL, one a line, sorted.
release_members() {
  tar -tzf "$1" | sed -n 's|^[^/]*/\(.*[^/]\)$|\1|p' | LC_ALL=C sort
}

# The files that the source release made in the git checkout DIRECTORY is
# to hold, one a line, sorted: those that git tracks, but for CI's own
# folder and .gitignore, and MANIFEST, which lists them.
tracked_release_files() {
  { (cd "$1" && work_tree_files --cached) | tr '\0' '\n' | grep -v -E '^(\.ci/|\.gitignore$)'; echo MANIFEST; } |
    LC_ALL=C sort
}

copy_work_tree "$tree"
echo private >"$tree/notes.txt"
rm "$tree/bench/scaling.svg"
cmake -S "$tree" -B "$tree/b" -DD_AS_BACK_TESTS=OFF >/dev/null
version=$(packages_version "$tree/b")
source_release=dist/d_as_back-$version.tar.gz
[[ $(release_members "$source_release") == "$(tracked_release_files .)" ]] ||
  fail "$source_release holds other files than git tracks: $(diff <(tracked_release_files .) <(release_members "$source_release"))"
echo "checked: $source_release holds every file that git tracks and nothing else"

(cd "$tree/b" && cpack --config CPackSourceConfig.cmake >/dev/null)
[[ $(release_members "$tree/b/d_as_back-$version.tar.gz") == "$(tracked_release_files "$tree")" ]] ||
  fail "a source release made beside notes.txt and b/ holds other files than git tracks: $(diff \
    <(tracked_release_files "$tree") <(release_members "$tree/b/d_as_back-$version.tar.gz"))"
echo "checked: a source release made beside a file of one's own and a build folder b/, with a tracked"
echo "  file deleted, holds none of them"

mkdir "$scratch/release"
tar -xzf "$source_release" -C "$scratch/release"
release=$scratch/release/d_as_back-$version
(cd "$release" && sh -ec "$(sed -n '/^```sh$/,/^```$/p' README.md | sed -n '2,3p')")
echo "checked: its README's two commands work in it"
echo private >"$release/notes.txt"
(cd "$release/build/release" && cpack --config CPackSourceConfig.cmake >/dev/null)
cmp "$source_release" "$release/build/release/d_as_back-$version.tar.gz" ||
  fail "the source release, made again from itself, differs from $source_release"
echo "checked: made again from itself, beside notes.txt and its build folder, it has the same bytes"
