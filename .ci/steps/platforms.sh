#!/usr/bin/env bash
# checks: what platforms.md makes is as committed, and CMakeLists.txt, the changelog and the README tell one version; a row left unfilled fails its step before it builds; "`file` says" matches from the start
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

# What a row's "`file` says" matches: what `file` says, from its start, so
# that a word or a sign of it ("-", "64-bit") matches nothing.
while IFS='|' read -r description pattern matches; do
  got=no
  ! file_says_matches "$description" "$pattern" || got=yes
  [[ $got == "$matches" ]] || fail "file_says_matches '$description' '$pattern' gives $got, not $matches"
done <<'MATCHES'
ELF 64-bit LSB pie executable, x86-64, version 1 (GNU/Linux), static-pie linked|ELF 64-bit LSB pie executable, x86-64, .*static-pie linked|yes
PE32+ executable (console) x86-64, for MS Windows|PE32\+ executable \(console\) x86-64|yes
ELF 64-bit LSB pie executable, x86-64, version 1 (GNU/Linux), static-pie linked|-|no
ELF 64-bit LSB executable, UCB RISC-V, double-float ABI|64-bit|no
MATCHES
echo "checked: a row's \"\`file\` says\" matches what \`file\` says from its start, and '-' matches nothing"
