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
# that objdump names in that code, and each that a relocation puts in a
# slot that the code, or a stub of the PLT that it calls, takes its target
# from. GNU objdump names such a call by the slot's symbol; LLVM's names
# only the slot's address, as an offset into _GLOBAL_OFFSET_TABLE_ or into
# .plt, so the slot is followed to its relocation, whichever objdump it is.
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
    code=$(while read -r address size; do
        "$objdump" -d --no-show-raw-insn --start-address="$address" --stop-address=$((address + size)) "$program"
      done <<<"$own_code")
    # The stubs of the PLT that the code calls, each followed by its first
    # 16 bytes, where it reads the slot that it jumps through.
    plt=$(readelf -SW "$program" | sed -n 's/^ *\[ *[0-9]*\] \(\.plt[.a-z]*\) *[A-Z]* *\([0-9a-f]*\) [0-9a-f]* \([0-9a-f]*\) .*/\2 \3/p')
    targets=$(grep -o -E '\<(call|jmp)[a-z]*[[:space:]]+(0x)?[0-9a-f]+\>' <<<"$code" | awk '{ print $2 }' | sed 's/^0x//' |
      LC_ALL=C sort -u)
    stubs=$(while read -r target; do
        while read -r start size; do
          [[ -n $target && -n $start ]] || continue
          if ((16#$target >= 16#$start && 16#$target < 16#$start + 16#$size)); then
            "$objdump" -d --no-show-raw-insn --start-address=$((16#$target)) --stop-address=$((16#$target + 16)) "$program"
          fi
        done <<<"$plt"
      done <<<"$targets")
    # Each relocation's address, without leading zeros, and its symbol.
    relocations=$(readelf -rW "$program" | awk '$1 ~ /^[0-9a-f]+$/ && NF >= 5 { sub(/^0+/, "", $1); print $1, $5 }')
    references=$( {
        grep -o '<[^<>]*>' <<<"$code" || true
        grep -o -E '# (0x)?[0-9a-f]+' <<<"$code"$'\n'"$stubs" | sed -E 's/^# (0x)?0*//' |
          awk 'FNR == NR { symbol[$1] = $2; next } $1 in symbol { print symbol[$1] }' <(echo "$relocations") -
      } | sed 's/^<//; s/[@+>].*//' | LC_ALL=C sort -u)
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
