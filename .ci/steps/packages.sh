#!/usr/bin/env bash
# checks: every package made by packaging/release into dist/, and each checked
# builds: packages
# Every package, made by the release command into dist/, and each checked:
# what it holds is what the build installs for its kind (cmake/packaging.cmake
# says it, and only there), and its program runs.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
source tests/wine_retry.sh
scratch=$CI_SCRATCH
packaging/release >/dev/null
(cd dist && sha256sum --check --quiet --strict SHA256SUMS)
read_platforms
for preset in "${platform_presets[@]}"; do
  [[ ${platform[$preset.packages]} == - ]] || break
done
version=$(packages_version "build/dist/$preset")
echo "the packages' version: $version"

# installed BUILD COMPONENT...: the files, one a line, sorted, that an
# install of COMPONENTs of BUILD (each of them, where none is named) puts
# under the prefix /usr, each with its path from the root.
installed() {
  local build=$1 root
  shift
  root=$(mktemp -d -p "$scratch")
  if (($#)); then
    local component
    for component; do
      DESTDIR=$root cmake --install "$build" --prefix /usr --component "$component" >/dev/null
    done
  else
    DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
  fi
  (cd "$root" && find . ! -type d | sed 's|^\.||' | LC_ALL=C sort)
}

# same_files PACKAGE WANTED FOUND: fails naming what differs.
same_files() {
  [[ $2 == "$3" ]] || fail "$1 holds other files than the build installs for it: $(diff <(echo "$2") <(echo "$3"))"
}

# What the table says of each build that makes packages.
debs=() rpms=() zips=() tarballs=()
archives=()
declare -A archive_preset=() archive_program=()
for preset in "${platform_presets[@]}"; do
  generators=" ${platform[$preset.packages]} "
  [[ $generators != *' DEB '* ]] || debs+=("$preset")
  [[ $generators != *' RPM '* ]] || rpms+=("$preset")
  [[ $generators != *' ZIP '* ]] || zips+=("$preset")
  [[ $generators != *' TGZ '* ]] || tarballs+=("$preset")
done

for preset in "${debs[@]}"; do
  deb=dist/d-as-back_${version}_${platform[$preset.debian_architecture]}.deb
  lintian --fail-on error,warning,info --info "$deb"
  # The program is linked statically: the package installs on every release.
  depends=$(dpkg-deb -f "$deb" Depends Pre-Depends)
  [[ -z $depends ]] || fail "$deb depends on $depends"
  same_files "$deb" "$(installed "build/dist/$preset" program deb)" \
    "$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./\(.*[^/]\)$|/\1|p' | LC_ALL=C sort)"
done

# The RPM: rpmlint finds nothing but the signature, which the distributor
# adds; it holds what it should and requires nothing; it installs into an
# empty root and runs.
for preset in "${rpms[@]}"; do
  rpm=dist/d-as-back-$version-1.${platform[$preset.processor]}.rpm
  rpmlint_report=$(rpmlint -c packaging/rpmlint.toml "$rpm" || true)
  echo "$rpmlint_report"
  if awk '/: [EW]: / && !/: E: no-signature$/ { found = 1 } END { exit !found }' <<<"$rpmlint_report"; then
    fail "rpmlint reports more than the missing signature on $rpm"
  fi
  same_files "$rpm" "$(installed "build/dist/$preset" program rpm)" \
    "$(rpm -qp --queryformat '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" |
      awk '!/^d/ && $2 !~ /^\/usr\/lib\/\.build-id\// { print $2 }' | LC_ALL=C sort)"
  requires=$(rpm -qpR "$rpm" | awk '!/^rpmlib\(/' | paste -sd ' ')
  [[ -z $requires ]] || fail "$rpm requires $requires"
  info=$(rpm -qpi "$rpm")
  for field in 'Name *: d-as-back' "Version *: $version" 'License *: MIT' 'URL *: https://' 'Packager *: .*@' \
    'Summary *: Sums of distinct increasing summands' 'Build Host *: reproducible'; do
    grep -q "^$field" <<<"$info" || fail "rpm -qpi $rpm: no line '$field'"
  done
  # It requires nothing: it installs where nothing else is.
  if can_be_root_here; then
    as_root_here rpm -i --root "$scratch/root" --dbpath /rpm "$rpm"
    [[ $(echo "$short_total" | "$scratch/root/usr/bin/d_as_back" | paste -sd ' ') == "$short_listing" ]] ||
      fail "the program installed from $rpm does not list $short_total"
    echo "checked: $rpm installs into an empty root, and its program lists $short_total"
  else
    echo "not checked: $rpm installed into an empty root: that needs root, or a user namespace here"
  fi
done

# The Windows zips: what the build installs, the license and README in
# Windows text form, the README and the program for the zip's Windows. Each
# archive is unpacked first and read as files: a reader that stops early,
# after a producer, would end the step without a word.
for preset in "${zips[@]}"; do
  archive=${platform[$preset.archive]}
  zip=dist/d_as_back-$version-$archive.zip
  same_files "$zip" "$(installed "build/dist/$preset" | sed 's|^/usr/||')" "$(unzip -Z1 "$zip" | LC_ALL=C sort)"
  unpacked=$scratch/unpacked/$archive
  mkdir -p "$unpacked"
  unzip -q "$zip" -d "$unpacked"
  for text in "$unpacked"/*.txt; do
    ! grep -q -v $'\r$' "$text" || fail "${text##*/} in $zip has a line without \"\\r\\n\""
  done
  [[ $(sed -n 1p "$unpacked/README.txt") == "d_as_back for ${platform[$preset.machine]}"$'\r' ]] ||
    fail "the README in $zip is not the one for ${platform[$preset.machine]}"
  kind=$(file -b "$unpacked/d_as_back.exe")
  [[ $kind =~ ${platform[$preset.file_says]} ]] || fail "d_as_back.exe in $zip is a $kind"
  archives+=("$archive")
  archive_preset[$archive]=$preset
  archive_program[$archive]=$unpacked/d_as_back.exe
done

# The tarballs for any Linux: what the build installs, at the top of a
# directory of the tarball's name; the README for its processor; the
# program linked statically, for that processor, and the one for this
# machine run in a root directory that holds nothing else. The manual page
# carries the release's version, and its date: that of the newest entry of
# the changelog.
release_date=$(date -u +%F -d "$(sed -n '/^ -- /{s/^ -- .*  [A-Z][a-z]*, \(.*\) [0-9:]* +0000$/\1/p;q}' packaging/changelog)")
for preset in "${tarballs[@]}"; do
  archive=${platform[$preset.archive]}
  name=d_as_back-$version-$archive
  tarball=dist/$name.tar.gz
  same_files "$tarball" "$(installed "build/dist/$preset" tarball | sed "s|^/usr/|$name/|")" \
    "$(tar -tzf "$tarball" | grep -v '/$' | LC_ALL=C sort)"
  unpacked=$scratch/unpacked/$archive
  mkdir -p "$unpacked"
  tar -xzf "$tarball" -C "$unpacked" --strip-components=1
  [[ $(sed -n 1p "$unpacked/README") == "d_as_back for Linux on ${platform[$preset.machine]}" ]] ||
    fail "the README in $tarball is not the one for ${platform[$preset.machine]}"
  kind=$(file -b "$unpacked/d_as_back")
  [[ $kind =~ ${platform[$preset.file_says]} ]] || fail "d_as_back in $tarball is a $kind"
  page=$(sed -n 1p "$unpacked/d_as_back.1")
  [[ $page == ".TH D_AS_BACK 1 $release_date \"d_as_back $version\" \"User Commands\"" ]] ||
    fail "the manual page in $tarball begins '$page', not with the release's date and version"
  archives+=("$archive")
  archive_preset[$archive]=$preset
  archive_program[$archive]=$unpacked/d_as_back
done
native=$scratch/unpacked/$(uname -m)-linux/d_as_back
mkdir "$scratch/alone"
cp "$native" "$scratch/alone/d_as_back"
# A user's PATH holds no sbin.
chroot=$(PATH=$PATH:/usr/sbin:/sbin command -v chroot) || fail "chroot is not installed: apt-get install coreutils"
if can_be_root_here; then
  [[ $(echo "$short_total" | as_root_here "$chroot" "$scratch/alone" /d_as_back | paste -sd ' ') == "$short_listing" ]] ||
    fail "the program from d_as_back-$version-$(uname -m)-linux.tar.gz does not list $short_total where it is alone"
  echo "checked: the program of d_as_back-$version-$(uname -m)-linux.tar.gz lists $short_total where it is alone"
else
  echo "not checked: the program of d_as_back-$version-$(uname -m)-linux.tar.gz where it is alone: chroot needs root, or a user namespace here"
fi

# The program that each archive ships lists as the one for this machine
# does, run under the emulator of its row, or as it is where it is for
# this machine. wine's prefix is made, and its server started, first, as
# the tests make theirs: a first start in a new prefix can fail.
want=$(echo 40 | "$native")
export WINEPREFIX=$scratch/wine WINEDEBUG=-all
wine_server=
for archive in "${archives[@]}"; do
  preset=${archive_preset[$archive]}
  runner=${platform[$preset.tests_run_under]}
  if [[ $runner == - && $archive != "$(uname -m)-linux" ]]; then
    echo "not run: the program of $archive: its row names no emulator"
    continue
  fi
  runner_command=()
  if [[ $runner != - ]]; then
    runner_command=("$(PATH=$PATH:/usr/lib/wine command -v "$runner")") ||
      fail "$runner, the emulator of $archive's row, is not installed"
  fi
  if [[ $runner == wine* && -z $wine_server ]]; then
    wine_server=$(command -v wineserver) || fail "wineserver is not installed"
    sh tests/wine_prefix.sh "${runner_command[@]}" "$wine_server"
  fi
  status=0
  got=$(echo 40 | "${runner_command[@]}" "${archive_program[$archive]}" 2>"$scratch/errors") || status=$?
  if [[ $runner == wine* ]] && wine_run_again "$status" "$scratch/errors"; then
    echo "tried again: the program of $archive under $runner, which ended with status 1 and no word"
    status=0
    got=$(echo 40 | "${runner_command[@]}" "${archive_program[$archive]}" 2>"$scratch/errors") || status=$?
  fi
  ((status == 0)) ||
    fail "the program of $archive, run under ${runner/#-/no emulator}, ended with status $status: $(cat "$scratch/errors")"
  # Windows line ends are "\r\n".
  [[ $runner != wine* ]] || got=${got//$'\r'/}
  [[ $got == "$want" ]] || fail "the program of $archive, run under ${runner/#-/no emulator}, lists 40 otherwise"
  echo "checked: the program of $archive, run under ${runner/#-/no emulator}, lists 40 as this machine's does"
done
[[ -z $wine_server ]] || "$wine_server" --kill
echo "checked: dist/SHA256SUMS; each package holds what the build installs for it; each .deb (lintian, no"
echo "  dependency); each RPM (rpmlint, its fields and requirements); each zip and tarball (its README and"
echo "  program, and a manual page of the release's date); the program of each archive, run under its"
echo "  row's emulator"
