#!/usr/bin/env bash
# checks: a text that a package carries, changed between two cpack runs of one build, reaches the second
# builds: packages
# What the configure step reads for the packages (the license, the READMEs,
# the changelog) changed after a first cpack: a build and a second cpack of
# the same build folder carry the change. In a copy of the tree, for the
# Windows zip, whose texts are rewritten in Windows text form, and for the
# .deb, whose copyright file carries the license.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
tree=$CI_SCRATCH/tree
copy_work_tree "$tree"
cd "$tree"
word=changed-between-two-packagings
# preset, generator, the text changed, how the package's copy is read.
while IFS='|' read -r preset generator text read_package; do
  build=build/$preset
  cmake --preset "$preset" -DD_AS_BACK_TESTS=OFF >/dev/null
  cmake --build "$build" --parallel 8 >/dev/null
  (cd "$build" && cpack -G "$generator" >/dev/null)
  echo "$word" >>"$text"
  cmake --build "$build" --parallel 8 >/dev/null
  (cd "$build" && cpack -G "$generator" >/dev/null)
  package=$(find "$build" -maxdepth 1 -name "*.${generator,,}")
  [[ $(bash -c "$read_package" _ "$package") == *"$word"* ]] ||
    fail "$package, packed again after $text changed, does not carry the change"
  echo "checked: $package carries $text as it changed after the first cpack of its build"
done <<'TEXTS'
windows|ZIP|LICENSE|unzip -p "$1" LICENSE.txt
windows|ZIP|packaging/README.windows.txt|unzip -p "$1" README.txt
release|DEB|LICENSE|dpkg-deb --fsys-tarfile "$1" >"$1.tar" && tar -xOf "$1.tar" ./usr/share/doc/d-as-back/copyright
TEXTS
