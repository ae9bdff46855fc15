#!/usr/bin/env bash
# Checks that the built program carries a distribution's hardening, as
# readelf shows it.
#
# usage: hardening.sh PROGRAM OBJECT MAP FORTIFIED LINKING OBJDUMP
#   OBJECT     the program's compiled source, whose references show what its
#              own code calls: a static program holds the C library too,
#              built with the hardening of its own
#   MAP        the linker's map of the program, or none: where the
#              compiler leaves the code to the linker (link-time
#              optimization without fat objects), OBJECT holds none, and
#              what the program's own code calls is read from its code as
#              the program holds it, where MAP places the code of the files
#              that the linker made of OBJECT, however the program is
#              linked: its dynamic symbols, or the map's cross references,
#              would show what a library linked into it calls too, and the
#              cross references of GNU ld leave out a symbol that only the
#              code made at link time refers to
#   FORTIFIED  1 where the build fortifies functions (it needs the
#              optimizer), 0 where it does not, none where the C library
#              has no fortified functions
#   LINKING    dynamic, static-pie or static: how the program is linked
#   OBJDUMP    the objdump of the program's processor, or none
# Exits 0 where every check passes, 1 where one fails, and 77 where none
# fails but one cannot be made here, saying why.
set -uo pipefail
program=$1
object=$2
map=$3
fortified=$4
linking=$5
objdump=$6

command -v readelf >/dev/null || { echo "readelf is missing: apt-get install binutils"; exit 1; }
header=$(readelf -hW "$program")
segments=$(readelf -lW "$program")
dynamic=$(readelf -dW "$program")
sections=$(readelf -SW "$program")
failures=0

# What the program's own code calls: the object's undefined symbols, where
# it defines a function. Else what the code calls that the map places from
# the files of the link that are neither libraries, archived or shared,
# nor start files, which come with hardening of their own: each symbol
# that objdump names in that code.
if readelf -sW "$object" 2>/dev/null | awk '$4 == "FUNC" && $7 != "UND" { found = 1 } END { exit !found }'; then
  references=$(readelf -sW "$object" | awk '$7 == "UND" { print $8 }')
elif [[ $map != none && $objdump != none ]]; then
  # Each input section of code: its name, then its address, size and
  # file, on the same line or, where the name is long, on the next. The
  # file is the rest of the line, which may hold spaces.
  own_code=$(awk '/^Linker script and memory map$/ { placing = 1; next }
    /^Cross Reference Table$/ { placing = 0 }
    !placing { next }
    /^ \.[^ ]+/ { section = $1; if (NF == 1) next; sub(/^ \.[^ ]+/, "") }
    section ~ /^\.text/ && match($0, /^ +0x[0-9a-f]+ +0x[0-9a-f]+ +/) {
      split(substr($0, 1, RLENGTH), place, " ")
      file = substr($0, RLENGTH + 1); sub(/.*\//, "", file)
      if (file != "" && place[2] !~ /^0x0+$/ && file !~ /\.(a\(.*\)|so(\.[0-9]+)*)$/ &&
          file !~ /^[A-Za-z]?crt[0-9a-zA-Z]*\.o$/)
        print place[1], place[2]
    }
    { section = "" }' "$map")
  if [[ -n $own_code ]]; then
    echo "$object holds no code (link-time optimization): what the program calls is read from its own code, as $map places it"
    references=$(while read -r address size; do
        "$objdump" -d --no-show-raw-insn --start-address="$address" --stop-address=$((address + size)) "$program"
      done <<<"$own_code" | grep -o '<[^<>]*>' | sed 's/^<//; s/[@+>].*//' | LC_ALL=C sort -u)
  else
    # A map in another form than GNU ld's, as lld writes it.
    references=unknown
  fi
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
    "optimization), and the linker wrote no map in which GNU ld's form places the program's own" \
    "code, or there is no objdump, so what the program calls is not known"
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
