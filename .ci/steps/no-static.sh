#!/usr/bin/env bash
# checks: static linking where it cannot link stops configure and says why
# Static linking asked for where it cannot link: configure stops, and says
# what to install or turn off.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
wrapper=$CI_SCRATCH/no-static
mkdir "$wrapper"
printf '%s\n' '#!/bin/sh' 'for argument in "$@"; do' \
  '  case $argument in -static | -static-pie) exit 1 ;; esac' 'done' 'exec c++ "$@"' \
  >"$wrapper/c++"
chmod +x "$wrapper/c++"
if cmake --preset release -B "$wrapper/build" -DCMAKE_CXX_COMPILER="$wrapper/c++" \
  >"$wrapper/log" 2>&1; then
  fail "the release preset configures where a static program cannot be linked"
fi
for said in 'a static program cannot be linked here' glibc-static libc6-dev -DD_AS_BACK_STATIC=OFF; do
  grep -q -F -- "$said" "$wrapper/log" || fail "configure, unable to link statically, does not say '$said'"
  echo "checked: configure, unable to link statically, stops and says '$said'"
done
