#!/usr/bin/env bash
# Checks that the built program carries a distribution's hardening, as
# readelf shows it.
#
# usage: hardening.sh PROGRAM FORTIFIED
#   FORTIFIED  1 where the build fortifies functions (it needs the
#              optimizer), 0 where it does not
set -uo pipefail
program=$1
fortified=$2

command -v readelf >/dev/null || { echo "readelf is missing: apt-get install binutils"; exit 1; }
header=$(readelf -hW "$program")
segments=$(readelf -lW "$program")
dynamic=$(readelf -dW "$program")
symbols=$(readelf --dyn-syms -W "$program")
sections=$(readelf -SW "$program")
failures=0

# row NAME TEXT PRESENT PATTERN: whether the extended regular expression
# PATTERN is to be found in TEXT (PRESENT 1) or not (PRESENT 0).
row() {
  local name=$1 text=$2 present=$3 pattern=$4 found=0
  grep -Eq -- "$pattern" <<<"$text" && found=1
  if [[ $found == "$present" ]]; then
    echo "ok   $name"
  else
    echo "FAIL $name: /$pattern/ $( ((present)) && echo "not found" || echo "found")"
    failures=$((failures + 1))
  fi
}

row "a position-independent executable" "$header" 1 'Type: +DYN'
row "relocations made read-only after loading (relro)" "$segments" 1 'GNU_RELRO'
row "every symbol bound at start (now)" "$dynamic" 1 'BIND_NOW'
row "a stack protector" "$symbols" 1 '__stack_chk_fail@'
row "fortified functions" "$symbols" "$fortified" '__[a-z]+_chk@'
row "no compiler notes" "$sections" 0 '\.comment'

((failures == 0))
