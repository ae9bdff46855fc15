#!/usr/bin/env bash
# checks: the release workflow with Ninja Multi-Config
# installs: ninja-build
# The release workflow with a multi-config generator, as Visual Studio and
# Xcode are, from a clone of its own: built and tested in the configuration
# that the presets name.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
copy_work_tree "$CI_SCRATCH/multi"
tested "$CI_SCRATCH/multi/build/release" env -C "$CI_SCRATCH/multi" CMAKE_GENERATOR="Ninja Multi-Config" \
  cmake --workflow --preset release
