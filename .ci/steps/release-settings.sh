#!/usr/bin/env bash
# checks: packaging/release refuses a maintainer or home page of another form, or of more than one line, at once
# The release's settings of another form than the packages need: refused
# at once, before anything is built, with the form wanted, and dist/ is
# left as it was. In a copy of its own: a release that went ahead would
# take dist/ from the step packages.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
tree=$CI_SCRATCH/tree
copy_work_tree "$tree"
mkdir "$tree/dist"
touch "$tree/dist/earlier"
maintainer="'Jane Doe <jane@example.com>'"
url="https://example.com/d_as_back (http:// or https://)"
# setting, value as bash's $'...' reads it, how it is shown, the form.
while IFS='|' read -r setting written shown form; do
  printf -v value %b "$written"
  if said=$(env D_AS_BACK_MAINTAINER='Jane Doe <jane@example.com>' D_AS_BACK_URL=https://example.com/d_as_back \
    "$setting=$value" timeout 20 "$tree/packaging/release" 2>&1 >/dev/null); then
    fail "packaging/release takes $setting=$shown"
  fi
  [[ $said == "packaging/release: $setting is $shown; it must be of the form ${!form}" ]] ||
    fail "packaging/release, given $setting=$shown, says: $said"
  [[ $(ls "$tree/dist") == earlier ]] || fail "packaging/release, refusing $setting=$shown, changed dist/"
  echo "checked: packaging/release refuses $setting=$shown at once, showing the form ${!form}"
done <<'SETTINGS'
D_AS_BACK_MAINTAINER|Jane Doe|'Jane Doe'|maintainer
D_AS_BACK_MAINTAINER|<jane@example.com>|'<jane@example.com>'|maintainer
D_AS_BACK_MAINTAINER|Jane\nDoe <jane@example.com>|$'Jane\nDoe <jane@example.com>'|maintainer
D_AS_BACK_MAINTAINER|Jane\tDoe <jane@example.com>|$'Jane\tDoe <jane@example.com>'|maintainer
D_AS_BACK_MAINTAINER|Jane Doe <jane@example.com>\r|$'Jane Doe <jane@example.com>\r'|maintainer
D_AS_BACK_URL|example.com/d_as_back|'example.com/d_as_back'|url
D_AS_BACK_URL|https://example.com/\nx|$'https://example.com/\nx'|url
SETTINGS
