#!/usr/bin/env bash
# checks: every package made by packaging/release into dist/, and each checked
# builds: packages
# installs: file lintian rpm rpmlint strip-nondeterminism unzip util-linux
# Every package, made by the release command into dist/, and each held to
# the table of package kinds below: what it holds is what the build
# installs for its kind, with the pages that every package carries, and
# its program runs. With CI_MADE set (.ci/run --made packages), the
# packages already in dist/ are checked as they are, without making them
# again: for trying a change to a check in seconds. Every fact that a
# package is held to (its version, its date, its changelog, its row of
# platforms.md) is read from the tree that made it, as the source release
# made with it holds it, not from the work tree, which may have moved on.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
source tests/wine_retry.sh
scratch=$CI_SCRATCH
if [[ -n ${CI_MADE-} ]]; then
  [[ -f dist/SHA256SUMS && -f build/dist/made-from ]] ||
    fail "no packages made before: dist/ and build/dist/ are made by .ci/run packages, or packaging/release"
else
  D_AS_BACK_MAINTAINER=$packages_maintainer D_AS_BACK_URL=$packages_url packaging/release >/dev/null
fi
# made_fact NAME: what build/dist/made-from says of NAME (packaging/release).
made_fact() {
  sed -n "s/^$1 //p" build/dist/made-from
}
commit=$(made_fact commit) tags=$(made_fact tag) not_committed=$(made_fact not-committed)
source_release=$(made_fact source-release)
[[ -n $source_release && -f dist/$source_release ]] ||
  fail "build/dist/made-from names no source release in dist/: make the packages again (packaging/release)"
made_from="the commit $commit${tags:+ ($tags)}${not_committed:+, with changes not committed in $not_committed}"
[[ $commit != none ]] || made_from="a tree outside git"
tree=$scratch/tree
mkdir "$tree"
tar -xzf "dist/$source_release" -C "$tree" --strip-components=1
if [[ -n ${CI_MADE-} ]]; then
  moved=
  if here=$(git rev-parse HEAD 2>/dev/null); then
    here_changed=$(git status --porcelain --untracked-files=no | cut -c 4- | paste -sd ' ')
    if [[ $here != "$commit" || -n $here_changed ]]; then
      moved="; the work tree is now the commit $here${here_changed:+, with changes not committed in $here_changed},"
      moved+=" and the facts are read from the source release that came with the packages"
    fi
  fi
  echo "checks the packages made before, not made again: dist/ as packaging/release made it from $made_from$moved"
fi
# The tree's table is filled in, and what it makes is as that tree holds
# it, as a release is checked (packaging/platforms.py --check).
python3 "$tree/packaging/platforms.py" --check >/dev/null ||
  fail "packaging/platforms.py --check fails in the tree that made the packages, as above"
read_platforms "$tree/packaging/platforms.tsv"
for preset in "${platform_presets[@]}"; do
  [[ ${platform[$preset.packages]} == - ]] || break
done
version=$(packages_version "build/dist/$preset")
echo "the packages' version: $version"
if [[ -n ${CI_MADE-} ]]; then
  packages_maintainer=$(sed -n 's/^D_AS_BACK_MAINTAINER:STRING=//p' "build/dist/$preset/CMakeCache.txt")
  packages_url=$(sed -n 's/^D_AS_BACK_URL:STRING=//p' "build/dist/$preset/CMakeCache.txt")
fi

# The pages that every package carries beside its program, its manual
# page, its license and its README: the promise to packagers, which the
# build's list (package_pages, cmake/packaging.cmake) must keep.
every_package_carries=(changelog)

# The kinds of package, each the generator that packaging/release runs for
# it, and its file in dist/ as the row's "package files" names it. For each
# kind:
#   holds      a command that prints the paths that PACKAGE ($1) holds, one
#              a line, each read in full before it is filtered: a reader
#              that stops early, after a producer, would end the step
#              under pipefail
#   installs   what the build installs for it: the components (all where
#              none is named), then '>' and what the install's /usr/
#              becomes in the package (TOP: the folder of a tarball)
#   page       where a page NAME of every_package_carries stands in it
#              (STEM: NAME without its last extension)
#   license    where its license stands
#   checks     the checks of its own, each a function below, given the
#              package's path and preset
declare -A holds=(
  [DEB]='listing=$(dpkg-deb --fsys-tarfile "$1" | tar -t); sed -n "s|^\./\(.*[^/]\)$|/\1|p" <<<"$listing"'
  [RPM]='listing=$(rpm -qp --queryformat "[%{FILEMODES:perms} %{FILENAMES}\n]" "$1")
         awk "!/^d/ && \$2 !~ /^\/usr\/lib\/\.build-id\// { print \$2 }" <<<"$listing"'
  [ZIP]='unzip -Z1 "$1"'
  [TGZ]='listing=$(tar -tzf "$1"); grep -v "/$" <<<"$listing"')
declare -A installs=([DEB]='program deb>/usr/' [RPM]='program rpm>/usr/' [ZIP]='>' [TGZ]='tarball>TOP/')
declare -A page=(
  [DEB]=/usr/share/doc/d-as-back/NAME.gz
  [RPM]=/usr/share/doc/d-as-back/NAME
  [ZIP]=STEM.txt
  [TGZ]=TOP/NAME)
declare -A license=(
  [DEB]=/usr/share/doc/d-as-back/copyright
  [RPM]=/usr/share/licenses/d-as-back/LICENSE
  [ZIP]=LICENSE.txt
  [TGZ]=TOP/LICENSE)
declare -A checks=(
  [DEB]="lintian_finds_nothing deb_says_what_it_is"
  [RPM]="rpmlint_finds_nothing rpm_says_what_it_is rpm_installs_alone"
  [ZIP]="unpacked windows_texts readme_for_its_machine program_for_its_machine program_runs"
  [TGZ]="unpacked readme_for_its_machine program_for_its_machine manual_page_of_the_release program_runs")

# installed BUILD KIND TOP: the files, sorted, that an install of BUILD
# puts where KIND's packages hold them, as the table says.
installed() {
  local build=$1 prefix=${installs[$2]#*>} root component components
  prefix=${prefix//TOP/$3}
  read -r -a components <<<"${installs[$2]%%>*}"
  ((${#components[@]})) || components=("")
  root=$(mktemp -d -p "$scratch")
  for component in "${components[@]}"; do
    DESTDIR=$root cmake --install "$build" --prefix /usr ${component:+--component "$component"} >/dev/null
  done
  (cd "$root" && find . ! -type d | sed "s|^\./usr/|$prefix|; s|^\./|/|" | LC_ALL=C sort)
}

# The checks of each kind's own. Each is given the package and its preset,
# and fails naming what it found.
lintian_finds_nothing() {
  lintian --fail-on error,warning,info --info "$1"
}
# It depends on nothing, as the program is linked statically, and so installs
# on every release; it names the maintainer that it was made with.
deb_says_what_it_is() {
  local depends
  depends=$(dpkg-deb -f "$1" Depends Pre-Depends)
  [[ -z $depends ]] || fail "$1 depends on $depends"
  [[ $(dpkg-deb -f "$1" Maintainer) == "$packages_maintainer" ]] ||
    fail "$1 names the maintainer $(dpkg-deb -f "$1" Maintainer), not $packages_maintainer"
}
# rpmlint finds nothing but the signature, which the distributor adds.
rpmlint_finds_nothing() {
  local report
  report=$(rpmlint -c packaging/rpmlint.toml "$1" || true)
  echo "$report"
  if awk '/: [EW]: / && !/: E: no-signature$/ { found = 1 } END { exit !found }' <<<"$report"; then
    fail "rpmlint reports more than the missing signature on $1"
  fi
}
rpm_says_what_it_is() {
  local requires info field
  requires=$(rpm -qpR "$1" | awk '!/^rpmlib\(/' | paste -sd ' ')
  [[ -z $requires ]] || fail "$1 requires $requires"
  info=$(rpm -qpi "$1")
  for field in 'Name *: d-as-back' "Version *: $version" 'License *: MIT' "URL *: $packages_url\$" \
    "Packager *: $packages_maintainer\$" 'Summary *: Sums of distinct increasing summands' \
    'Build Host *: reproducible'; do
    grep -q "^$field" <<<"$info" || fail "rpm -qpi $1: no line '$field'"
  done
}
# It requires nothing: it installs where nothing else is. rpm's --root
# needs root, or the root of a user namespace of this account's own.
rpm_installs_alone() {
  if ! can_be_root_here; then
    echo "not checked: $1 installed into an empty root: that needs root, or a user namespace here"
    return 0
  fi
  local root=$scratch/root-$2
  as_root_here rpm -i --root "$root" --dbpath /rpm "$1"
  [[ $(echo "$short_total" | "$root/usr/bin/d_as_back" | paste -sd ' ') == "$short_listing" ]] ||
    fail "the program installed from $1 does not list $short_total"
  echo "checked: $1 installs into an empty root, and its program lists $short_total"
}
# The archives are unpacked first, the check `unpacked`, and read as files,
# in the folder unpacked_folder PRESET; its program is program_of PACKAGE
# PRESET.
unpacked_folder() {
  echo "$scratch/unpacked/${platform[$1.archive]}"
}
program_of() {
  local program
  program=$(unpacked_folder "$2")/d_as_back
  [[ $1 != *.zip ]] || program+=.exe
  echo "$program"
}
unpacked() {
  local folder
  folder=$(unpacked_folder "$2")
  mkdir -p "$folder"
  case $1 in
    *.zip) unzip -q "$1" -d "$folder" ;;
    *) tar -xzf "$1" -C "$folder" --strip-components=1 ;;
  esac
}
windows_texts() {
  local text
  for text in "$(unpacked_folder "$2")"/*.txt; do
    ! grep -q -v $'\r$' "$text" || fail "${text##*/} in $1 has a line without \"\\r\\n\""
  done
}
readme_for_its_machine() {
  local folder wanted
  folder=$(unpacked_folder "$2")
  if [[ $1 == *.zip ]]; then
    wanted="d_as_back for ${platform[$2.machine]}"$'\r'
    [[ $(sed -n 1p "$folder/README.txt") == "$wanted" ]]
  else
    wanted="d_as_back for Linux on ${platform[$2.machine]}"
    [[ $(sed -n 1p "$folder/README") == "$wanted" ]]
  fi || fail "the README in $1 is not the one for ${platform[$2.machine]}"
}
program_for_its_machine() {
  local program kind
  program=$(program_of "$1" "$2")
  kind=$(file -b "$program")
  file_says_matches "$kind" "${platform[$2.file_says]}" || fail "${program##*/} in $1 is a $kind"
}
# The manual page carries the release's version, and its date: that of the
# newest entry of the changelog.
manual_page_of_the_release() {
  local release_date first_line
  release_date=$(date -u +%F -d "$(sed -n '/^ -- /{s/^ -- .*  [A-Z][a-z]*, \(.*\) [0-9:]* +0000$/\1/p;q}' "$tree/packaging/changelog")")
  first_line=$(sed -n 1p "$(unpacked_folder "$2")/d_as_back.1")
  [[ $first_line == ".TH D_AS_BACK 1 $release_date \"d_as_back $version\" \"User Commands\"" ]] ||
    fail "the manual page in $1 begins '$first_line', not with the release's date and version"
}

# The program lists as this machine's own does, run under the emulator of
# its row, or as it is where it is for this machine, and then too in a
# root directory that holds nothing else: chroot needs root, or the root
# of a user namespace of this account's own. A user's PATH holds no sbin.
# wine's prefix is made, and its server started, first, as the tests make
# theirs: a first start in a new prefix can fail. The prefix is kept beside
# the packages' builds, as its first start takes seconds; the server is
# stopped as the check ends, however it ends.
program_runs() {
  local program runner=${platform[$2.tests_run_under]} want runner_command=() status=0 got chroot
  program=$(program_of "$1" "$2")
  want=$(echo 40 | "$native")
  if [[ $runner == - && ${platform[$2.archive]} != "$(uname -m)-linux" ]]; then
    echo "not run: the program of $1: its row names no emulator"
    return 0
  fi
  if [[ $runner != - ]]; then
    runner_command=("$(PATH=$PATH:/usr/lib/wine command -v "$runner")") ||
      fail "$runner, the emulator of the row of $1, is not installed"
  fi
  if [[ $runner == wine* ]]; then
    export WINEPREFIX=$PWD/build/dist/wine WINEDEBUG=-all
    wine_server=$(command -v wineserver) || fail "wineserver is not installed"
    trap '"$wine_server" --kill 2>/dev/null || true' EXIT
    sh tests/wine_prefix.sh "${runner_command[@]}" "$wine_server"
  fi
  got=$(echo 40 | "${runner_command[@]}" "$program" 2>"$scratch/errors-$2") || status=$?
  if [[ $runner == wine* ]] && wine_run_again "$status" "$scratch/errors-$2"; then
    echo "tried again: the program of $1 under $runner, which ended with status 1 and no word"
    status=0
    got=$(echo 40 | "${runner_command[@]}" "$program" 2>"$scratch/errors-$2") || status=$?
  fi
  ((status == 0)) ||
    fail "the program of $1, run under ${runner/#-/no emulator}, ended with status $status: $(cat "$scratch/errors-$2")"
  # Windows line ends are "\r\n".
  [[ $runner != wine* ]] || got=${got//$'\r'/}
  [[ $got == "$want" ]] || fail "the program of $1, run under ${runner/#-/no emulator}, lists 40 otherwise"
  echo "checked: the program of $1, run under ${runner/#-/no emulator}, lists 40 as this machine's does"
  [[ $runner == - ]] || return 0
  if ! can_be_root_here; then
    echo "not checked: the program of $1 where it is alone: chroot needs root, or a user namespace here"
    return 0
  fi
  chroot=$(PATH=$PATH:/usr/sbin:/sbin command -v chroot) || fail "chroot is not installed: apt-get install coreutils"
  mkdir "$scratch/alone-$2"
  cp "$program" "$scratch/alone-$2/d_as_back"
  [[ $(echo "$short_total" | as_root_here "$chroot" "$scratch/alone-$2" /d_as_back | paste -sd ' ') == "$short_listing" ]] ||
    fail "the program of $1 does not list $short_total where it is alone"
  echo "checked: the program of $1 lists $short_total where it is alone"
}

# check COMMAND...: runs COMMAND in a shell of its own, under set -e, and
# notes its failure rather than ending the step: every package is checked,
# and each failure named. A check that passes says so, in a line
# "checked:" of its own or of this, which the run counts.
failures=()
check() {
  local status said
  set +e
  said=$( (set -e; "$@") 2>&1)
  status=$?
  set -e
  [[ -z $said ]] || printf '%s\n' "$said"
  if ((status == 0)); then
    [[ $1 == fail || $'\n'$said == *$'\nchecked: '* ]] || echo "checked: $*"
  elif [[ $1 == fail ]]; then
    failures+=("${*:2}")
  else
    failures+=("$*")
  fi
}

# What every program is compared with: the one of the build for this
# machine, which its tarball ships.
for preset in "${platform_presets[@]}"; do
  [[ ${platform[$preset.archive]} != "$(uname -m)-linux" ]] || native=build/dist/$preset/d_as_back
done
[[ -x ${native-} ]] || fail "no build of the packages is for this machine, $(uname -m)-linux"

check bash -c 'cd dist && sha256sum --check --quiet --strict SHA256SUMS'
# Each package of each build that makes packages, held to its kind's row.
for preset in "${platform_presets[@]}"; do
  for kind_file in ${platform[$preset.package_files]}; do
    kind=${kind_file%%:*}
    [[ $kind != source && $kind != - ]] || continue
    name=${kind_file#*:}
    name=${name//VERSION/$version}
    package=dist/$name
    top=${name%.tar.gz}
    echo "$package:"
    found=$(bash -c "set -euo pipefail; ${holds[$kind]}" _ "$package" | LC_ALL=C sort)
    wanted=$(installed "build/dist/$preset" "$kind" "$top")
    if [[ $found == "$wanted" ]]; then
      echo "checked: $package holds what the build installs for it"
    else
      check fail "$package holds other files than the build installs for it: $(diff <(echo "$wanted") <(echo "$found"))"
    fi
    for carried in "${every_package_carries[@]}" LICENSE; do
      if [[ $carried == LICENSE ]]; then
        path=${license[$kind]//TOP/$top}
      else
        path=${page[$kind]//NAME/$carried}
        path=${path//STEM/${carried%.*}}
        path=${path//TOP/$top}
      fi
      if grep -q -x -F -- "$path" <<<"$found"; then
        echo "checked: $package carries $carried, as $path"
      else
        check fail "$package does not carry $carried, as $path"
      fi
    done
    for own in ${checks[$kind]}; do
      check "$own" "$package" "$preset"
    done
  done
done
((${#failures[@]} == 0)) || fail "packages: ${#failures[@]} checks failed:$(printf '\n  %s' "${failures[@]}")"
echo "checked: dist/SHA256SUMS; each package holds what the build installs for its kind, with the license and"
echo "  ${every_package_carries[*]}; and each kind's own checks:"
for kind in DEB RPM ZIP TGZ; do
  echo "  $kind: ${checks[$kind]}"
done
