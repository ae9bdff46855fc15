# Sourced by the scripts that read the table of platforms: platforms.md as
# packaging/platforms.py writes it into packaging/platforms.tsv, a line a
# row, its cells separated by tabs, the headings first.

# read_platforms [TABLE]: reads the table, packaging/platforms.tsv or TABLE
# (that of another tree), into platform_presets, the presets in the table's
# order, and platform[PRESET.COLUMN], each row's cell of each column:
# COLUMN is the column's heading in lower case, each run of other
# characters than letters and digits one '_', as cmake/platforms.cmake
# names them (platform[arm64.debian_architecture],
# platform[release.file_says]). A column that the table lacks is an unbound
# variable.
read_platforms() {
  local table columns=() cells=() preset_cell i
  table=${1:-$(dirname "${BASH_SOURCE[0]}")/platforms.tsv}
  IFS=$'\t' read -r -a columns < <(sed -n '1{s/.*/\L&/;s/[^a-z0-9\t]\+/_/g;s/\(^\|\t\)_/\1/g;s/_\($\|\t\)/\1/g;p}' "$table")
  for i in "${!columns[@]}"; do
    [[ ${columns[i]} != preset ]] || preset_cell=$i
  done
  declare -gA platform=()
  platform_presets=()
  # No cell is empty: "-" stands for none.
  while IFS=$'\t' read -r -a cells; do
    platform_presets+=("${cells[preset_cell]}")
    for i in "${!columns[@]}"; do
      platform[${cells[preset_cell]}.${columns[i]}]=${cells[i]}
    done
  done < <(sed 1d "$table")
}

# file_says_matches DESCRIPTION PATTERN: whether DESCRIPTION, what `file -b`
# says of a program, is what a row's "`file` says", PATTERN, means: a
# regular expression that matches it from its start. Matched anywhere, a
# pattern of a word or a sign ("-", as a new row leaves it) would match
# any description that holds it ("64-bit").
file_says_matches() {
  [[ $1 =~ ^($2) ]]
}

# packages_version BUILD: the version of the packages that the build folder
# BUILD makes: the release's, or between releases the last release's
# followed by +unreleased (cmake/packaging.cmake).
packages_version() {
  sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$1/CPackConfig.cmake"
}
