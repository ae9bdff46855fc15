#!/usr/bin/env bash
# checks: the packages checked again without making them, with a wine that fails: the check fails, naming it, and leaves no wine server
# needs: packages
# What a maintainer runs to try a changed check, .ci/run --made packages,
# here with a wine first on PATH that ends every Windows run with status 1
# and a message. The check must fail, saying the message, and stop the
# server that it started for its wine prefix on the way out.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
fake=$CI_SCRATCH/failing-wine
mkdir -p "$fake" "$CI_SCRATCH/packages/tmp"
real_wine=$(command -v wine) || fail "wine is not installed"
printf '%s\n' '#!/bin/sh' "case \$1 in wineboot) exec '$real_wine' \"\$@\" ;; esac" \
  'echo "d_as_back: write error: Invalid argument" >&2' 'exit 1' >"$fake/wine"
chmod +x "$fake/wine"
# A server left running would keep the next prefix's start waiting: the
# check is given minutes, not hours.
if CI_MADE=yes TMPDIR=$CI_SCRATCH/packages/tmp CI_SCRATCH=$CI_SCRATCH/packages PATH=$fake:$PATH \
  timeout 300 bash .ci/steps/packages.sh >"$CI_SCRATCH/log" 2>&1; then
  fail "the packages pass where wine ends a Windows program with a message"
fi
said=$(cat "$CI_SCRATCH/log")
[[ $said == *'checks the packages made before, not made again'* ]] ||
  fail "the check of the packages made before does not say so: $said"
[[ $said == *'ended with status 1: d_as_back: write error: Invalid argument'* ]] ||
  fail "the packages fail otherwise than with wine's message: $said"
echo "checked: the packages made before, checked again, fail where wine fails, saying its message"
prefix=$PWD/build/dist/wine
for process in /proc/[0-9]*; do
  [[ $(readlink "$process/exe" 2>/dev/null) == */wineserver* ]] || continue
  environment=$(tr '\0' '\n' <"$process/environ" 2>/dev/null) || continue
  [[ $'\n'$environment$'\n' != *$'\n'"WINEPREFIX=$prefix"$'\n'* ]] ||
    fail "a wine server of $prefix is left running: process ${process#/proc/}"
done
echo "checked: no wine server of $prefix is left running"
