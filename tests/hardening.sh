#!/usr/bin/env bash
# Checks that the built program carries a distribution's hardening, as
# readelf shows it.
#
# usage: hardening.sh PROGRAM OBJECT MAP FORTIFIED LINKING
#   OBJECT     the program's compiled source, whose references show what its
#              own code calls: a static program holds the C library too,
#              built with the hardening of its own
#   MAP        the linker's map of the program with its cross references,
#              or none: where the compiler leaves the code to the linker
#              (link-time optimization without fat objects), OBJECT holds
#              none, and what the program's own code calls is read from
#              the program where it is linked dynamically, from the files
#              that the linker made of OBJECT, as MAP names them, where it
#              is static
#   FORTIFIED  1 where the build fortifies functions (it needs the
#              optimizer), 0 where it does not, none where the C library
#              has no fortified functions
#   LINKING    dynamic, static-pie or static: how the program is linked
# Exits 0 where every check passes, 1 where one fails, and 77 where none
# fails but one cannot be made here, saying why.
set -uo pipefail
program=$1
object=$2
map=$3
fortified=$4
linking=$5

command -v readelf >/dev/null || { echo "readelf is missing: apt-get install binutils"; exit 1; }
header=$(readelf -hW "$program")
segments=$(readelf -lW "$program")
dynamic=$(readelf -dW "$program")
sections=$(readelf -SW "$program")
failures=0

# What the program's own code calls: the object's undefined symbols, where
# it defines a function. Else, linked dynamically, what the program takes
# from shared libraries; linked statically, every symbol that the map says
# a file of the link refers to, but for the libraries, archived or shared,
# and the start files, which come with hardening of their own.
if readelf -sW "$object" 2>/dev/null | awk '$4 == "FUNC" && $7 != "UND" { found = 1 } END { exit !found }'; then
  references=$(readelf -sW "$object" | awk '$7 == "UND" { print $8 }')
elif [[ $linking == dynamic ]]; then
  echo "$object holds no code (link-time optimization): what the program calls is read from its dynamic symbols"
  references=$(readelf --dyn-syms -W "$program" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }')
elif [[ $map != none ]]; then
  echo "$object holds no code (link-time optimization): what the program calls is read from $map"
  references=$(awk '/^Cross Reference Table$/ { table = 1; next }
    !table || /^Symbol +File$/ || /^$/ { next }
    /^[^ ]/ { symbol = $1; next }
    { file = $1; sub(/.*\//, "", file) }
    file !~ /\.(a\(.*\)|so(\.[0-9]+)*)$/ && file !~ /^[A-Za-z]?crt[0-9a-zA-Z]*\.o$/ { print symbol }' "$map")
  [[ -n $references ]] || { echo "FAIL $map holds no cross references"; exit 1; }
else
  references=unknown
fi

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

# A plain static program is loaded where it was linked, and relocated
# before it starts: there is nothing to randomize or bind.
if [[ $linking != static ]]; then
  row "a position-independent executable" "$header" 1 'Type: +DYN'
  row "every symbol bound at start (now)" "$dynamic" 1 'BIND_NOW'
fi
row "relocations made read-only after loading (relro)" "$segments" 1 'GNU_RELRO'
skipped=0
if [[ $references == unknown ]]; then
  echo "skipped: a stack protector, fortified functions: $object holds no code (link-time" \
    "optimization) and the linker wrote no map, so what the program calls is not known"
  skipped=1
else
  # 32-bit x86 position-independent code calls a local stub of its own.
  row "a stack protector" "$references" 1 '^__stack_chk_fail(_local)?$'
  if [[ $fortified == none ]]; then
    echo "skipped: fortified functions: the C library has none"
    skipped=1
  else
    row "fortified functions" "$references" "$fortified" '^__[a-z]+_chk$'
  fi
fi
row "no compiler notes" "$sections" 0 '\.comment'
if [[ $linking != dynamic ]]; then
  row "no shared library needed" "$dynamic" 0 '\(NEEDED\)'
  row "no program interpreter" "$segments" 0 'INTERP'
fi

((failures == 0)) || exit 1
((skipped == 0)) || exit 77
