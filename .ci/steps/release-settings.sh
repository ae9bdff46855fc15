#!/usr/bin/env bash
# checks: packaging/release refuses a maintainer or home page of another form, or of more than one line, at once, and takes any other as given
# The release's settings of another form than the packages need: refused
# at once, before anything is built, with the form wanted, and dist/ is
# left as it was; a setting of the form is taken as it is, at example.org
# too, and only one unset or empty is the placeholder. In a copy of its
# own: a release that went ahead would take dist/ from the step packages.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
tree=$CI_SCRATCH/tree
copy_work_tree "$tree"
mkdir "$tree/dist"
touch "$tree/dist/earlier"
maintainer="'Jane Doe <jane@example.com>' (no comma; an address at a domain whose last label is letters)"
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
D_AS_BACK_MAINTAINER|Jane\nDoe <jane@example.org>|$'Jane\nDoe <jane@example.org>'|maintainer
D_AS_BACK_MAINTAINER|Jane\tDoe <jane@example.com>|$'Jane\tDoe <jane@example.com>'|maintainer
D_AS_BACK_MAINTAINER|Jane Doe <jane@example.com>\r|$'Jane Doe <jane@example.com>\r'|maintainer
D_AS_BACK_MAINTAINER|Doe, Jane <jane@example.net>|'Doe, Jane <jane@example.net>'|maintainer
D_AS_BACK_MAINTAINER|"Doe, Jane" <jane@example.net>|'"Doe, Jane" <jane@example.net>'|maintainer
D_AS_BACK_MAINTAINER|Jane Doe <jane@localhost>|'Jane Doe <jane@localhost>'|maintainer
D_AS_BACK_MAINTAINER|Jane Doe <jane@example.>|'Jane Doe <jane@example.>'|maintainer
D_AS_BACK_MAINTAINER|Jane Doe <jane@-example.net>|'Jane Doe <jane@-example.net>'|maintainer
D_AS_BACK_MAINTAINER|Jane Doe <jane@192.168.1.1>|'Jane Doe <jane@192.168.1.1>'|maintainer
D_AS_BACK_MAINTAINER|Jane Doe <jane@example.123>|'Jane Doe <jane@example.123>'|maintainer
D_AS_BACK_MAINTAINER|Jane Doe <jane@a.b>|'Jane Doe <jane@a.b>'|maintainer
D_AS_BACK_URL|example.com/d_as_back|'example.com/d_as_back'|url
D_AS_BACK_URL|https://example.com/\nx|$'https://example.com/\nx'|url
SETTINGS

# What the release hands to the build, seen by a cmake that writes down its
# arguments and stops the release there.
recorder=$CI_SCRATCH/recorder
mkdir "$recorder"
printf '%s\n' '#!/bin/sh' 'printf "%s\n" "$@" >"$(dirname "$0")/arguments"' 'exit 1' >"$recorder/cmake"
chmod +x "$recorder/cmake"
# maintainer|home page|what the build is given, a setting a ';'|whether the
# placeholder is said.
while IFS='|' read -r maintainer url given placeholder; do
  rm -f "$recorder/arguments"
  said=$(env D_AS_BACK_MAINTAINER="$maintainer" D_AS_BACK_URL="$url" PATH="$recorder:$PATH" \
    "$tree/packaging/release" 2>&1 >/dev/null) && fail "packaging/release passes with a cmake that fails"
  [[ -f $recorder/arguments ]] || fail "packaging/release, given '$maintainer' and '$url', ran no cmake: $said"
  settings=$(grep -E '^-DD_AS_BACK_(MAINTAINER|URL)=' "$recorder/arguments" | paste -sd ';') || true
  [[ $settings == "$given" ]] ||
    fail "packaging/release, given '$maintainer' and '$url', gives the build '$settings', not '$given'"
  if [[ $placeholder == yes ]]; then
    [[ $said == *"not set: the packages name the placeholder"* ]] ||
      fail "packaging/release, given '$maintainer' and '$url', does not say that it keeps the placeholder"
  else
    [[ $said != *placeholder* ]] || fail "packaging/release, given '$maintainer' and '$url', says: $said"
  fi
  echo "checked: packaging/release, given '$maintainer' and '$url', gives the build '$given'"
done <<'TAKEN'
Jane Doe <jane@example.org>|https://example.org/d|-DD_AS_BACK_MAINTAINER=Jane Doe <jane@example.org>;-DD_AS_BACK_URL=https://example.org/d|no
|||yes
Jane Doe <jane@example.com>||-DD_AS_BACK_MAINTAINER=Jane Doe <jane@example.com>|yes
J. R. Doe-Smith <j.r+deb@mail.example-host.co.uk>||-DD_AS_BACK_MAINTAINER=J. R. Doe-Smith <j.r+deb@mail.example-host.co.uk>|yes
Jane Doe <jane@mail2.example.io>||-DD_AS_BACK_MAINTAINER=Jane Doe <jane@mail2.example.io>|yes
TAKEN
