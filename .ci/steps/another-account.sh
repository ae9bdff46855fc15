#!/usr/bin/env bash
# checks: every package made again by another account, from a clone with the new files, with the same bytes
# needs: packages
# root: to build as another account
# installs: rpm strip-nondeterminism util-linux
# Every package again, by another account with the usual umask of a user,
# 0002, from a clone of its own whose files are older than the release, as
# those of a checkout that an earlier release left: the bytes must be
# those of dist/.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
scratch=$CI_SCRATCH
# A repository of the work tree as it is, which the account clones with
# its own umask, as a user would, with a home of its own in the step's
# folder, where rpm may leave its database.
copy_work_tree "$scratch/source"
# A new file, not added to git, as a change brings one: the clone takes it
# too, and the release leaves it out, as it leaves out those of this tree.
echo "a new file" >"$scratch/source/a new file, not added"
mkdir -p "$scratch/home"
as_root chown "$CI_BUILDER:$CI_BUILDER" "$scratch" "$scratch/home"
# The account may read a clone that another owns.
printf '[safe]\n\tdirectory = *\n' >"$scratch/gitconfig"
as_root setpriv --reuid="$CI_BUILDER" --regid="$CI_BUILDER" --clear-groups \
  env HOME="$scratch/home" TMPDIR="$scratch/home" GIT_CONFIG_GLOBAL="$scratch/gitconfig" \
  D_AS_BACK_MAINTAINER="$packages_maintainer" D_AS_BACK_URL="$packages_url" bash -c "umask 0002 && cd '$scratch' &&
    source source/.ci/lib.sh && cd '$scratch' && clone_work_tree source twin && cd twin &&
    find . -path ./.git -prune -o -exec touch -h -d 2000-01-01T00:00:00Z {} + && packaging/release >/dev/null"
[[ -f "$scratch/twin/a new file, not added" ]] || fail "the clone of the work tree lacks its new files"
# The packages first, then their sums, so that a package that differs is
# named.
for package in $(ls dist/* | grep -v -x dist/SHA256SUMS) dist/SHA256SUMS; do
  cmp "$package" "$scratch/twin/$package" || fail "$package differs when another account builds it"
  echo "$package: built by another account, the same bytes: $(sha256sum <"$package" | cut -c 1-64)"
done
