#!/usr/bin/env bash
# checks: every package made again by reprotest, varying the build, with the same bytes
# builds: packages
# installs: reprotest faketime disorderfs diffoscope-minimal locales-all rpm strip-nondeterminism
# Every package again, by reprotest, which varies the build path, the time,
# the time zone, the locale, the environment, HOME, PATH, the number of
# CPUs, the umask, the file order and the host name: the bytes must be the
# same.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
variations=+all,-user_group # another-account varies the account
if [[ ! -c /dev/fuse ]]; then
  echo "no /dev/fuse here: reprotest cannot vary the order of files" >&2
  variations+=,-fileordering
fi
copy_work_tree "$CI_SCRATCH/source"
reprotest --vary="$variations" --min-cpus=2 -c "packaging/release >/dev/null" "$CI_SCRATCH/source" 'dist/*'
echo "checked: every package, made again by reprotest ($variations), has the same bytes"
