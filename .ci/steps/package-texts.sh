#!/usr/bin/env bash
# checks: a text that a package carries, changed between two cpack runs of one build, reaches the second
# builds: packages
# installs: strip-nondeterminism unzip
# What the configure step reads for the packages (the license, the READMEs,
# the table of platforms) changed after a first cpack: a build and a second
# cpack of the same build folder carry the change. In a copy of the tree,
# for the Windows zip, whose texts are rewritten in Windows text form, the
# .deb, whose copyright file carries the license, and the tarball, whose
# README names the machine of its row.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
tree=$CI_SCRATCH/tree
copy_work_tree "$tree"
cd "$tree"
word=changed-between-two-packagings
# preset, generator, the text changed, how it is changed (given the word),
# how the package's copy is read (given the package).
while IFS='|' read -r preset generator text change read_package; do
  build=build/$preset
  cmake --preset "$preset" -DD_AS_BACK_TESTS=OFF >/dev/null
  cmake --build "$build" --parallel 8 >/dev/null
  (cd "$build" && cpack -G "$generator" >/dev/null)
  bash -c "$change" _ "$word"
  cmake --build "$build" --parallel 8 >/dev/null
  (cd "$build" && cpack -G "$generator" >/dev/null)
  suffix=${generator,,}
  [[ $suffix != tgz ]] || suffix=tar.gz
  package=$(find "$build" -maxdepth 1 -name "*.$suffix")
  [[ $(bash -c "$read_package" _ "$package") == *"$word"* ]] ||
    fail "$package, packed again after $text changed, does not carry the change"
  echo "checked: $package carries $text as it changed after the first cpack of its build"
done <<'TEXTS'
windows|ZIP|LICENSE|echo "$1" >>LICENSE|unzip -p "$1" LICENSE.txt
windows|ZIP|packaging/README.windows.txt|echo "$1" >>packaging/README.windows.txt|unzip -p "$1" README.txt
release|DEB|LICENSE|echo "$1" >>LICENSE|dpkg-deb --fsys-tarfile "$1" >"$1.tar" && tar -xOf "$1.tar" ./usr/share/doc/d-as-back/copyright
release|TGZ|packaging/platforms.tsv|sed -i "2s/\tx86-64\t/\tx86-64 $1\t/" packaging/platforms.tsv|tar -xzOf "$1" --wildcards '*/README'
TEXTS
