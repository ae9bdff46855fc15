#!/usr/bin/env bash
# checks: a run's last lines count the steps' own checks, and give its wall and processor time
# A run of the step platforms alone, in a copy of the tree: its closing
# lines count each line "checked:" of the step's log, and the last gives
# the run's wall time and the processor time of what it waited for, which
# is more than none: counted in a subshell, it would be none.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
tree=$CI_SCRATCH/tree
copy_work_tree "$tree"
said=$(cd "$tree" && CI_LOGS=$CI_SCRATCH/logs bash .ci/run platforms 2>&1)
made=$(grep -c '^checked: ' "$CI_SCRATCH/logs/platforms.log")
counted="$made checks of the steps' own passed, each a line \"checked:\" of its step's log"
[[ $'\n'$said$'\n' == *$'\n'"$counted"$'\n'* ]] || fail "a run of platforms, whose log has $made lines \"checked:\", ends: $said"
echo "checked: a run counts the lines \"checked:\" of its steps' logs: $counted"
last=${said##*$'\n'}
time_said='^all in [0-9]+ s, and ([0-9]+\.[0-9]) processor-seconds \(user [0-9]+\.[0-9], system [0-9]+\.[0-9]\); '
[[ $last =~ $time_said && ${BASH_REMATCH[1]} != 0.0 ]] || fail "a run of platforms ends: $last; not with its time"
echo "checked: a run's last line gives its wall and processor time: $last"
