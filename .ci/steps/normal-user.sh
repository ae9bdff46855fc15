#!/usr/bin/env bash
# checks: the release suite as an account that is not root, with a user's PATH
# installs: util-linux
# The release suite once more as someone who is not root runs it: from a
# copy that the account owns, with a home of its own and a user's PATH,
# which holds no sbin. Both, and its temporary files, are in the step's
# folder, so that two runs at once do not meet. Run by root, the account is
# a user id that names none (CI_BUILDER); run by an account that is not
# root, it is that account.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
clone=$CI_SCRATCH/user home=$CI_SCRATCH/home
copy_work_tree "$clone"
mkdir -p "$home/tmp"
as_user=()
if ((EUID == 0)); then
  chown -R "$CI_BUILDER:$CI_BUILDER" "$clone" "$home"
  as_user=(setpriv --reuid="$CI_BUILDER" --regid="$CI_BUILDER" --clear-groups)
fi
tested "$clone/build/release" "${as_user[@]}" \
  env -i HOME="$home" TMPDIR="$home/tmp" PATH=/usr/local/bin:/usr/bin:/bin D_AS_BACK_WARNINGS_AS_ERRORS=ON bash -c \
  "cd '$clone' && cmake --workflow --preset release"
