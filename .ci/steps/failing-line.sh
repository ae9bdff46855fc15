#!/usr/bin/env bash
# checks: a failing command is named by its file and line, in a step, .ci/lib.sh, .ci/run and packaging/release
# In a copy of the tree, a `false` put at a known line of each file that
# reports a failing command; what it says must name that line, so that the
# log of a failed step leads to the command.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
tree=$CI_SCRATCH/tree
copy_work_tree "$tree"
# file, the line that the false is put before, the command that runs it.
while IFS='|' read -r file before command; do
  cp "$tree/$file" "$CI_SCRATCH/as-it-was"
  line=$(grep -n -m 1 -F -- "$before" "$tree/$file" | cut -d: -f1) ||
    fail "$file has no line '$before' to put a false before"
  sed -i "${line}i false" "$tree/$file"
  said=$(cd "$tree" && bash -c "$command" 2>&1 >/dev/null) && fail "$file, with a false at line $line, passes"
  wanted="$file: line $line: status 1: false"
  [[ $said == *"$wanted"* ]] || fail "$file, with a false at line $line, says: $said; not: $wanted"
  echo "checked: $wanted"
  cp "$CI_SCRATCH/as-it-was" "$tree/$file"
done <<'FILES'
.ci/steps/no-static.sh|wrapper=|bash .ci/steps/no-static.sh
.ci/lib.sh|fail() {|bash .ci/steps/platforms.sh
.ci/run|read_platforms|bash .ci/run --list
packaging/release|declare -A setting_form|packaging/release
FILES
