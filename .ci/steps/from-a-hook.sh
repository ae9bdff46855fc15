#!/usr/bin/env bash
# checks: run from a git hook, whose environment names the maintainer's repository, the suite's and CI's own repositories leave it as it was
# A hook has GIT_DIR, GIT_WORK_TREE and GIT_INDEX_FILE in its environment,
# and what it runs inherits them. In a copy of the tree, the maintainer's
# repository here, with an edit not committed and one staged, and those
# exported at it: the tests that make repositories of their own
# (packaging/platforms_test.py's of packaging/cut), and CI's copy and clone
# of the work tree, as every step makes them; its commits, its refs, its
# index and its edits are as they were. Then, with GIT_DIR naming a folder
# that does not exist, as one may set it so that nothing reads a
# repository, those tests pass and make no such folder.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
maintainer=$CI_SCRATCH/maintainer
copy_work_tree "$maintainer"
cd "$maintainer"
echo "an edit not committed" >>README.md
echo "an edit staged" >>HACKING.md
git add HACKING.md
# What git says of the repository: the commits, the refs, the index, the
# edits.
repository_state() {
  git for-each-ref
  git rev-parse HEAD
  git diff
  git diff --cached
  git status --porcelain
}
before=$(repository_state)
(
  export GIT_DIR=$maintainer/.git GIT_WORK_TREE=$maintainer GIT_INDEX_FILE=$maintainer/.git/index
  python3 packaging/platforms_test.py Cut 2>&1 | tail -n 3
  bash -c 'source .ci/lib.sh && copy_work_tree "$1/copy" && clone_work_tree "$1/copy" "$1/clone"' _ "$CI_SCRATCH"
)
after=$(repository_state)
[[ $after == "$before" ]] ||
  fail "run with the hook's GIT_DIR, GIT_WORK_TREE and GIT_INDEX_FILE, the tests or CI's copies changed the" \
    "maintainer's repository: $(diff <(echo "$before") <(echo "$after"))"
[[ -f $CI_SCRATCH/clone/README.md && $(git -C "$CI_SCRATCH/clone" log --format=%s) == "the work tree" ]] ||
  fail "CI's copy and clone of the work tree, made from a hook, are not a repository of their own"
echo "checked: from a hook, the tests of packaging/cut and CI's copies leave the maintainer's repository as it was"

missing=$CI_SCRATCH/no-repository
GIT_DIR=$missing python3 packaging/platforms_test.py Cut 2>&1 | tail -n 3
[[ ! -e $missing ]] || fail "the tests of packaging/cut, with GIT_DIR naming a folder that does not exist, made it"
echo "checked: with GIT_DIR naming a folder that does not exist, the tests of packaging/cut pass and make none"
