#!/usr/bin/env bash
# checks: a release that fails part way, whose cpack makes another file than the table names, or whose build reads a file that git does not track, leaves no package in dist/
# installs: rpm strip-nondeterminism
# packaging/release with a cpack that fails on the RPM, after the source
# release and the .deb of the same build are made: dist/ is gone, as it
# was removed at the start, and no package that looks finished is left.
# In a copy of its own, which would otherwise take dist/ from the step
# packages.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
tree=$CI_SCRATCH/tree wrapper=$CI_SCRATCH/failing
copy_work_tree "$tree"
mkdir "$tree/dist" "$wrapper"
touch "$tree/dist/d_as_back-0.0.0.tar.gz"
printf '%s\n' '#!/bin/sh' 'for argument in "$@"; do' \
  '  case $argument in RPM) echo "cpack: no RPM made here" >&2; exit 1 ;; esac' 'done' \
  "exec $(command -v cpack) \"\$@\"" >"$wrapper/cpack"
chmod +x "$wrapper/cpack"
# release_stops WHERE SAID [SETTING...]: packaging/release of the copy, run
# with each SETTING (NAME=VALUE) in its environment, fails, saying SAID (an
# extended regular expression), and leaves no dist/; WHERE is what it was
# given, for the message of a check that fails.
release_stops() {
  local where=$1 said=$2
  shift 2
  if env "$@" "$tree/packaging/release" >"$CI_SCRATCH/log" 2>&1; then
    fail "packaging/release passes where $where"
  fi
  grep -q -E -- "$said" "$CI_SCRATCH/log" || fail "packaging/release, where $where, says: $(tail -n 5 "$CI_SCRATCH/log")"
  [[ ! -e $tree/dist ]] || fail "a release that failed left dist/ holding: $(ls "$tree/dist")"
}
release_stops "cpack fails on the RPM" 'cpack: no RPM made here' "PATH=$wrapper:$PATH"
echo "checked: a release whose RPM cannot be made leaves no dist/, not the packages made before it"

# A .deb that the table names otherwise than cpack makes it, as where the
# two spell its name apart: the release stops, naming both.
sed -i 's/\tDEB:d-as-back_VERSION_amd64\.deb\t/\tDEB:d-as-back_VERSION_x64.deb\t/; s/ DEB:d-as-back_VERSION_amd64\.deb / DEB:d-as-back_VERSION_x64.deb /' \
  "$tree/packaging/platforms.tsv"
grep -q -F 'DEB:d-as-back_VERSION_x64.deb' "$tree/packaging/platforms.tsv" ||
  fail "packaging/platforms.tsv names no d-as-back_VERSION_amd64.deb to spell otherwise"
release_stops "the table names another .deb than cpack makes" \
  'cpack -G DEB made d-as-back_.*_amd64\.deb, where the row release names d-as-back_.*_x64\.deb'
echo "checked: a release whose .deb is not the file that the table names stops, naming both, and leaves no dist/"

# A page listed for every package and not added to git, which the source
# release leaves out: the release stops, naming it, and makes no package
# that lacks it.
git -C "$tree" checkout --quiet packaging/platforms.tsv
echo "a page not added" >"$tree/NOTES.md"
(cd "$tree" && add_package_page NOTES.md)
release_stops "a page that git does not track is listed for every package" \
  'does not configure for release, as above; these files are not added to git: NOTES\.md$'
echo "checked: a release whose build reads a file that git does not track stops, naming it, and leaves no dist/"
