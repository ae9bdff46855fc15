#!/usr/bin/env bash
# checks: a cross build without its compiler stops configure and names its row's packages
# A cross build whose compiler is not installed: configure stops, and names
# the packages of its row, as it would for the arm64 build without
# g++-aarch64-linux-gnu.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
read_platforms
toolchain=$CI_SCRATCH/missing.cmake
printf '%s\n' 'set(CMAKE_SYSTEM_PROCESSOR aarch64)' 'set(triple aarch64-linux-gnu-missing)' \
  "include($PWD/cmake/linux-cross.cmake)" >"$toolchain"
if cmake -S . -B "$CI_SCRATCH/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" >"$CI_SCRATCH/log" 2>&1; then
  fail "a cross build configures where its compiler is missing"
fi
said="aarch64-linux-gnu-missing-g++ is missing: the arm64 build needs apt-get install ${platform[arm64.debian_packages]}"
[[ $(tr -s ' \n' ' ' <"$CI_SCRATCH/log") == *"$said"* ]] ||
  fail "configure, without the cross compiler, does not say '$said': $(cat "$CI_SCRATCH/log")"
echo "checked: configure, without the cross compiler, stops and says '$said'"
