#!/usr/bin/env bash
# checks: the packages checked again without making them: held to their own tree once the tree moves on; with a wine that fails, failing, naming it, and leaving no wine server; of a tree with a row unfilled, refused
# needs: packages
# What a maintainer runs to try a changed check, .ci/run --made packages.
# First from a copy of the tree that has moved on since the packages were
# made, as a release cut after them, or the next change noted after a
# tag, moves it: the packages pass, held to the tree that made them, and
# the check says that the work tree is another. Then with a wine first on
# PATH that ends every Windows run with status 1 and a message: the check
# must fail, saying the message, and stop the server that it started for
# its wine prefix on the way out. Last, with the source release of a tree
# whose row that makes packages leaves "`file` says" at '-', its files
# written again, as a cut refuses it: the check refuses the packages,
# naming the cell, as packaging/platforms.py --check of that tree does.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
moved=$CI_SCRATCH/moved
copy_work_tree "$moved"
mkdir "$moved/build" "$CI_SCRATCH/moved-check"
ln -s "$PWD/dist" "$moved/dist"
ln -s "$PWD/build/dist" "$moved/build/dist"
export GIT_AUTHOR_NAME=ci GIT_AUTHOR_EMAIL=ci@localhost GIT_COMMITTER_NAME=ci GIT_COMMITTER_EMAIL=ci@localhost
if [[ $(sed -n 1p packaging/changelog) == *' UNRELEASED; '* ]]; then
  (cd "$moved" && packaging/cut >/dev/null)
  how="the release cut"
else
  next=$(awk -F. '{ $NF += 1 } 1' OFS=. <<<"$version")
  { printf 'd-as-back (%s) UNRELEASED; urgency=medium\n\n  * A change.\n\n -- @D_AS_BACK_MAINTAINER@  %s\n\n' \
      "$next" "$(date -uR)"
    cat packaging/changelog; } >"$moved/packaging/changelog"
  git -C "$moved" commit --quiet --no-verify -am "the next change noted"
  how="the next change noted"
fi
(cd "$moved" && CI_MADE=yes TMPDIR=$CI_SCRATCH/moved-check CI_SCRATCH=$CI_SCRATCH/moved-check \
  bash .ci/steps/packages.sh >"$CI_SCRATCH/moved-log" 2>&1) ||
  fail "the packages made before fail once the tree has moved on ($how): $(tail -n 20 "$CI_SCRATCH/moved-log")"
# Packages that the step packages has just made are of this commit; those
# of an earlier run, as .ci/run --made takes them, may be of another.
if [[ -z ${CI_MADE-} ]]; then
  made_from_commit=$(git rev-parse HEAD)
  grep -q -F "made it from the commit $made_from_commit" "$CI_SCRATCH/moved-log" ||
    fail "the check of the packages made before does not name the commit $made_from_commit: $(head -n 3 "$CI_SCRATCH/moved-log")"
fi
grep -q -F '; the work tree is now the commit ' "$CI_SCRATCH/moved-log" ||
  fail "the check of the packages made before does not say that the work tree has moved on: $(head -n 3 "$CI_SCRATCH/moved-log")"
echo "checked: the packages made before pass once the tree has moved on ($how), and the check says so"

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

unfinished=$CI_SCRATCH/unfinished released=$CI_SCRATCH/unfinished-release
copy_work_tree "$unfinished"
mkdir -p "$unfinished/build" "$unfinished/dist" "$released" "$CI_SCRATCH/unfinished-check/tmp"
ln -s "$PWD/build/dist" "$unfinished/build/dist"
cp dist/* "$unfinished/dist/"
source_release=$(sed -n 's/^source-release //p' build/dist/made-from)
tar -xzf "dist/$source_release" -C "$released"
top=$(echo "$released"/*)
read_platforms "$top/packaging/platforms.tsv"
for preset in "${platform_presets[@]}"; do
  [[ ${platform[$preset.packages]} == - || ${platform[$preset.packages]} == source ]] || break
done
# The row's cell under its heading, then the generator, as HACKING.md's
# "Add a platform" leaves a row.
awk -v preset="$preset" 'BEGIN { FS = " [|] "; OFS = " | " }
  $1 == "| preset" { for (i = 1; i <= NF; ++i) if ($i == "`file` says") cell = i }
  $1 == "| " preset && cell { $cell = "-" } 1' "$top/platforms.md" >"$CI_SCRATCH/platforms.md"
mv "$CI_SCRATCH/platforms.md" "$top/platforms.md"
python3 "$top/packaging/platforms.py"
tar -czf "$unfinished/dist/$source_release" -C "$released" "${top##*/}"
if (cd "$unfinished" && CI_MADE=yes TMPDIR=$CI_SCRATCH/unfinished-check/tmp CI_SCRATCH=$CI_SCRATCH/unfinished-check \
  bash .ci/steps/packages.sh >"$CI_SCRATCH/unfinished-log" 2>&1); then
  fail "the packages of a tree whose row $preset leaves \"\`file\` says\" at '-' pass"
fi
said=$(cat "$CI_SCRATCH/unfinished-log")
[[ $said == *"the row $preset makes packages"*"leaves \"\`file\` says\" at '-'"* ]] ||
  fail "the packages of a tree whose row $preset leaves \"\`file\` says\" at '-' fail otherwise: $(tail -n 5 <<<"$said")"
echo "checked: the packages of a tree whose row $preset leaves \"\`file\` says\" at '-' are refused, naming the cell"
