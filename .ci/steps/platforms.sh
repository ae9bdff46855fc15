#!/usr/bin/env bash
# checks: what platforms.md makes is as committed, and CMakeLists.txt, the changelog and the README tell one version; a row left unfilled fails its step before it builds
cd "$(dirname "$0")/../.." && source .ci/lib.sh
python3 packaging/platforms.py --check

# The first row with its "`file` says" left at '-', as a new row begins,
# in a copy of the tree: its step refuses it, naming the cell, and builds
# nothing.
read_platforms
preset=${platform_presets[0]}
tree=$CI_SCRATCH/tree
copy_work_tree "$tree"
awk -F '\t' -v OFS='\t' 'NR == 1 { for (i = 1; i <= NF; ++i) if ($i == "`file` says") cell = i }
  NR == 2 { $cell = "-" } 1' packaging/platforms.tsv >"$tree/packaging/platforms.tsv"
if said=$(cd "$tree" && bash .ci/preset.sh "$preset" 2>&1); then
  fail "the step of the row $preset passes with \"\`file\` says\" left at '-'"
fi
[[ $said == *"the row $preset leaves \"\`file\` says\" at '-'"* ]] ||
  fail "the step of the row $preset, with \"\`file\` says\" left at '-', says: $said"
[[ ! -e $tree/build/$preset ]] || fail "the step of the row $preset built before it refused the row"
echo "checked: the row $preset, with \"\`file\` says\" left at '-', is refused by its step before it builds"
