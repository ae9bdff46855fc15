#!/usr/bin/env bash
# checks: the benchmark's picture drawn again from its table
# installs: gnuplot-nox
# The benchmark's picture, drawn again from its committed table, so that the
# drawing cannot rot unseen.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
bench/run draw "$CI_SCRATCH/scaling.svg"
grep -q '<svg' "$CI_SCRATCH/scaling.svg" || fail "bench/run draw made no SVG"
echo "checked: bench/run draw makes an SVG of bench/scaling.tsv"
