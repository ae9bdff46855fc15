#!/usr/bin/env bash
# checks: what platforms.md makes is as committed, and CMakeLists.txt, the changelog and the README tell one version
cd "$(dirname "$0")/../.." && source .ci/lib.sh
python3 packaging/platforms.py --check
