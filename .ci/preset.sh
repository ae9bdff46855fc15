#!/usr/bin/env bash
# checks: the preset PRESET's workflow, with warnings as errors, and its program checked
# installs: file
# The step of each row of platforms.md, named as its preset: the preset's
# workflow, and the tests it skipped, each with its reason; then its
# program is what the row says of it.
#
# usage: .ci/preset.sh PRESET
cd "$(dirname "$0")/.." && source .ci/lib.sh
preset=$1
read_platforms
program=build/$preset/d_as_back
[[ ${platform[$preset.system]} != Windows ]] || program+=.exe
# A row left at "-", as a new row begins, is refused before it builds,
# saying what to fill in: a row passes once it is filled in.
[[ ${platform[$preset.file_says]} != - ]] ||
  fail "platforms.md: the row $preset leaves \"\`file\` says\" at '-': fill it in from what \`file $program\` says (HACKING.md, Add a platform)"
log=build/$preset/Testing/Temporary/LastTest.log
rm -f "$log" "build/$preset/Testing/Temporary/LastTestsFailed.log"
status=0
tested "build/$preset" cmake --workflow --preset "$preset" || status=$?
if [[ -f $log ]]; then
  # A Windows run that wine ended with status 1 and no word is run once
  # more (tests/wine_retry.sh): each is named here, and counted at the
  # end.
  awk '/^[0-9]+\/[0-9]+ Test: / { test = substr($0, index($0, "Test: ") + 6) }
    /^note: status 1 without a message: run again, once$/ { print "tried again: " test }' "$log"
fi
((status == 0)) || exit "$status"
if [[ -f $log ]]; then
  echo "Skipped, and why:"
  awk '/^[0-9]+\/[0-9]+ Test: / { test = substr($0, index($0, "Test: ") + 6) }
    /^skipped: / { print "  " test ": " substr($0, 10) }
    reason { print "  " test ": " $0; reason = 0 }
    /: Skipped$/ { reason = 1 }' "$log"
fi
says=${platform[$preset.file_says]}
kind=$(file -b "$program")
file_says_matches "$kind" "$says" || fail "file says of $program: $kind; platforms.md expects /$says/"
echo "checked: file says of $program what platforms.md expects: $kind"
kernel=${platform[$preset.oldest_kernel]}
if [[ $kernel != - ]]; then
  [[ $kind == *"for GNU/Linux $kernel."* ]] ||
    fail "file says of $program: $kind; platforms.md gives its oldest kernel as $kernel"
  echo "checked: its oldest kernel is Linux $kernel, as platforms.md says"
elif [[ ${platform[$preset.linking]} != dynamic && $kind =~ for\ GNU/Linux\ ([0-9.]+[0-9]) ]]; then
  fail "file says of $program: $kind; platforms.md leaves its oldest kernel at '-': fill in ${BASH_REMATCH[1]%.0}"
fi
