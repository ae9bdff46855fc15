#!/usr/bin/env bash
# checks: a text that a package carries, changed between two cpack runs of one build, reaches the second
# builds: packages
# installs: strip-nondeterminism unzip
# What the configure step reads for the packages (the license, the READMEs,
# the table of platforms) changed after a first cpack: a build and a second
# cpack of the same build folder carry the change. In a copy of the tree,
# for the Windows zip, whose texts are rewritten in Windows text form, the
# .deb, whose copyright file carries the license, and the tarball, whose
# README names the machine of its row. A page added to every package, as
# HACKING.md's checklist adds it, of a name with an extension and a text
# that CMake could take for its variables, is carried as it is written,
# and as it changes.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
tree=$CI_SCRATCH/tree
copy_work_tree "$tree"
cd "$tree"
word=changed-between-two-packagings
page_text='Write to a@b.example or c@d.example; ${HOME} and @PROJECT_NAME@ as written.'
echo "$page_text" >NOTES.md
add_package_page NOTES.md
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
windows|ZIP|NOTES.md, a page added|echo "$1" >>NOTES.md|unzip -p "$1" NOTES.txt
release|DEB|NOTES.md, a page added|echo "$1" >>NOTES.md|dpkg-deb --fsys-tarfile "$1" >"$1.tar" && tar -xOf "$1.tar" ./usr/share/doc/d-as-back/NOTES.md.gz | gzip -d
TEXTS
zip=$(find build/windows -maxdepth 1 -name '*.zip')
[[ $(unzip -p "$zip" NOTES.txt) == "$page_text"$'\r\n'"$word"$'\r' ]] ||
  fail "NOTES.txt in $zip is not the page as written, in Windows text form: $(unzip -p "$zip" NOTES.txt | od -c | head -5)"
# The README names every page that the zip holds beside it, the one added
# among them.
readme=$(unzip -p "$zip" README.txt)
listing=$(unzip -Z1 "$zip")
pages=$(grep -v -x -e README.txt -e LICENSE.txt -e d_as_back.exe <<<"$listing")
[[ $'\n'$pages$'\n' == *$'\nNOTES.txt\n'* ]] || fail "$zip holds no NOTES.txt: $listing"
for page in $pages; do
  [[ $readme == *" $page"[,.]* ]] || fail "README.txt in $zip does not name $page, beside it: $readme"
done
echo "checked: $zip carries NOTES.md, a page added, as NOTES.txt as written, and its README names it"
# A page that would take the place of a text that a package holds already,
# or of another page, its case aside, stops configure, naming it.
mkdir docs
for clash in docs/README.md docs/readme.md License.md docs/notes.txt; do
  cp cmake/packaging.cmake "$CI_SCRATCH/packaging.cmake"
  touch "$clash"
  add_package_page "$clash"
  if said=$(cmake --preset release -B "$CI_SCRATCH/clash" -DD_AS_BACK_TESTS=OFF 2>&1); then
    fail "configure takes $clash as a page, which would take the place of a text that a package holds"
  fi
  [[ $said == *"the page $clash would take the place of a"* ]] || fail "configure, given $clash as a page, says: $said"
  echo "checked: configure refuses $clash as a page, naming it"
  rm -rf "$CI_SCRATCH/clash" "$clash"
  cp "$CI_SCRATCH/packaging.cmake" cmake/packaging.cmake
done
