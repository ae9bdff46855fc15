#!/usr/bin/env bash
# Runs one end-to-end case of the table in e2e_table.sh against the built
# program: standard input in; standard output, exit status and standard
# error checked. CTest runs each row as a test of its own.
#
# usage: e2e.sh --list GROUP...
#        e2e.sh [--one-processor] GROUP ROW PROGRAM [ARG...]
#   --list   print the group and the name of each row of the GROUPs for
#            this platform, separated by a tab, one row a line: those that
#            need what only a host can tell (8-GiB, a device) are listed,
#            and skip where it is missing
#   --one-processor  run the program allowed one processor only: the first
#            of those that this script may run on
#   GROUP    which rows: see e2e_table.sh
#   ROW      the name of the row to run
#   PROGRAM  the executable, or an emulator followed by it
# environment:
#   E2E_PLATFORM  posix (default) or windows: selects platform-specific rows
#                 and expects "\r\n" line ends on windows
#   E2E_ADDRESS_BITS  64 (default) or 32: the program's address space, which
#                 decides whether the largest total can be listed
#   E2E_SANITIZED  1 where the program is built with AddressSanitizer,
#                 whose warning that it failed to allocate is then allowed
#                 beside the program's message
#   E2E_HOST_ALLOWS  tests/host_allows.c as built for the program, which
#                 says what this host allows; without it, everything is
#                 taken to be allowed
# Exits 0 where the row passes, 1 where it fails, 77 where it needs what
# this host does not allow, saying why, and 2 where there is no such row.
set -uo pipefail

listing=no
one_processor=no
if [[ ${1-} == --list ]]; then
  listing=yes
  shift
  listed_groups=" $* "
elif [[ ${1-} == --one-processor ]]; then
  one_processor=yes
  shift
fi
group=$1
wanted=${2-}
program=("${@:3}")
emulator=()
((${#program[@]} < 2)) || emulator=("${program[@]:0:${#program[@]}-1}")
platform=${E2E_PLATFORM:-posix}
address_bits=${E2E_ADDRESS_BITS:-64}

# Asks tests/host_allows.c, under the program's emulator if it has one. An
# answer that is neither yes (0) nor no (77) is taken as yes, so that a
# probe that does not work makes no case pass by skipping it.
host_allows() {
  [[ -n ${E2E_HOST_ALLOWS-} ]] || return 0
  local status=0
  "${emulator[@]}" "$E2E_HOST_ALLOWS" "$@" || status=$?
  if ((status != 0 && status != 77)); then
    echo "host_allows $*: status $status, taken as allowed" >&2
    return 0
  fi
  return "$status"
}

if [[ $one_processor == yes ]]; then
  if ! processor=$(host_allows processor); then
    echo "skipped: $processor"
    exit 77
  fi
  program=(taskset -c "${processor:-0}" "${program[@]}")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints the SHA-256 of the listing on standard input as it reads with "\n"
# line ends. On windows each "\r\n" becomes "\n", and a line without it is
# marked, so that the hash shows it.
listing_hash() {
  if [[ $platform == windows ]]; then
    sed 's/\r$//;t;s/^/no line end: /'
  else
    cat
  fi | sha256sum
}

# Runs its arguments with SIGPIPE ignored, or at its default: perl, as
# env's --ignore-signal is GNU's and recent.
ignoring_sigpipe=(perl -e '$SIG{PIPE} = "IGNORE"; exec {$ARGV[0]} @ARGV or die "exec: $!";')
defaulting_sigpipe=(perl -e '$SIG{PIPE} = "DEFAULT"; exec {$ARGV[0]} @ARGV or die "exec: $!";')

# Perl that sets standard output non-blocking, as a parent's event loop
# may, and then runs its arguments. Each of these runs them as a list
# (exec {$ARGV[0]}): perl would split a single argument, such as a
# program's path that holds a space, into words.
nonblocking_exec='use Fcntl;
  fcntl(STDOUT, F_SETFL, fcntl(STDOUT, F_GETFL, 0) | O_NONBLOCK) or die "fcntl: $!";
  exec {$ARGV[0]} @ARGV or die "exec: $!";'

# Perl that runs its arguments with standard input a socket holding the
# bytes of its own, whose other end has closed with a byte left unread: reads
# return those bytes, and then fail with "Connection reset by peer".
failing_stdin_exec='use Socket;
  socketpair(my $sender, my $reader, AF_UNIX, SOCK_STREAM, PF_UNSPEC) or die "socketpair: $!";
  my $input = do { local $/; <STDIN> };
  syswrite($reader, "x") == 1 && syswrite($sender, $input) == length $input or die "write: $!";
  close $sender;
  open(STDIN, "<&", $reader) or die "dup: $!";
  exec {$ARGV[0]} @ARGV or die "exec: $!";'

# Perl that runs its arguments with standard input a pipe, or a socket,
# set non-blocking, as a parent's event loop may, whose writer sends the
# bytes of its own standard input only after a delay, in seconds, and
# closes. Its arguments: pipe or socket, the delay, the command.
late_stdin_exec='use Fcntl; use Socket;
  my ($kind, $late) = splice(@ARGV, 0, 2);
  my $input = do { local $/; <STDIN> };
  my ($reader, $writer);
  if ($kind eq "socket") {
    socketpair($reader, $writer, AF_UNIX, SOCK_STREAM, PF_UNSPEC) or die "socketpair: $!";
  } else {
    pipe($reader, $writer) or die "pipe: $!";
  }
  defined(my $pid = fork) or die "fork: $!";
  if ($pid == 0) {
    close $reader;
    select(undef, undef, undef, $late);
    syswrite($writer, $input) == length $input or die "write: $!";
    exit 0;
  }
  close $writer;
  fcntl($reader, F_SETFL, fcntl($reader, F_GETFL, 0) | O_NONBLOCK) or die "fcntl: $!";
  open(STDIN, "<&", $reader) or die "dup: $!";
  exec {$ARGV[0]} @ARGV or die "exec: $!";'

# Prints, for the file of two CPU times that bash's time wrote with
# TIMEFORMAT='%U %S', a prompt run's and one that waited LATE seconds, why
# the second is too long, if it is: a quarter of the wait more than the
# first, as a program that tries again and again would take.
too_busy_waiting() {
  awk -v late="$2" -v what="$3" '{ cpu[NR] = $1 + $2 } END {
    if (cpu[2] - cpu[1] > late / 4)
      printf "%.2f s of CPU time while its %s was %d s late, %.2f s with a prompt one\n", cpu[2], what, late, cpu[1] }' "$1"
}

# Runs the program once. MODE says how its standard streams are connected:
#   plain     stdin from a file, stdout to a file
#   open      stdin a pipe holding STDIN that is never closed
#   devfull   stdout is /dev/full
#   closed    stdout is closed
#   epipe     stdout a pipe whose reader quits at once, SIGPIPE ignored
#   sigpipe   the same with SIGPIPE at its default
#   head-N    stdout a pipe whose reader keeps N lines and quits, SIGPIPE
#             at its default: the start of a listing too large to list
#   firstline stdout a pipe whose reader quits after one line, SIGPIPE at its
#             default, five times over, as the reader and the writer race:
#             the status if all five agree, and each different message once
#   turns-N   stdin one file, from which the program is run N times in
#             turn, as the commands of a script may read it; stdout every
#             run's output, and the status the first failure's, or 0
#   turns-head  twice in turn, the first run's stdout a pipe whose reader
#             keeps one line and quits, SIGPIPE at its default
#   turns-cat stdin one file, which the program reads and then cat, as the
#             next reader of a script; stdout both, one after the other,
#             and the status the program's
#   nostdin   stdin closed, stdout to a file
#   dirstdin  stdin a directory, stdout to a file
#   failstdin stdin a socket that gives STDIN and then a read error
#   latepipe  stdin a pipe in non-blocking mode whose writer sends STDIN
#             1 s late; a program that uses a quarter of that in CPU time
#             more than with a prompt writer, as one that reads again and
#             again would, fails
#   latesocket  the same with stdin a socket
#   nonblock  stdout a pipe in non-blocking mode, set by the parent as
#             event loops do, whose reader starts 2 s late; a program that
#             uses a quarter of that in CPU time more than when its reader
#             is prompt, as one that tries its writes again and again
#             would, fails
#   nonblockgone  the same, with SIGPIPE ignored, and a reader that starts
#             late and quits after one byte
#   memlimit  address space limited to 256 MiB
#   hashed    stdout a pipe into listing_hash, for listings too large to keep
#   alone     the program in a root directory that holds nothing else, no
#             C library and no loader: natively under chroot (in a user
#             namespace of its own when not run as root), emulated with
#             the emulator's library root there
run() {
  local mode=$1
  printf '%b' "$2" >"$work/in"
  : >"$work/out"
  case $mode in
  plain) "${program[@]}" <"$work/in" >"$work/out" 2>"$work/err" ;;
  open)
    local status feeder
    rm -f "$work/fifo" && mkfifo "$work/fifo"
    { cat "$work/in"; exec sleep 60; } >"$work/fifo" &
    feeder=$!
    timeout 20 "${program[@]}" <"$work/fifo" >"$work/out" 2>"$work/err"
    status=$?
    kill "$feeder" 2>/dev/null
    return $status
    ;;
  turns-[0-9]* | turns-head)
    local statuses=() turn=1 turns=${mode#turns-}
    {
      if [[ $turns == head ]]; then
        "${defaulting_sigpipe[@]}" "${program[@]}" 2>"$work/err" | head -n 1 >"$work/out"
        statuses+=("${PIPESTATUS[0]}")
        turns=2 turn=2
      fi
      for (( ; turn <= turns; ++turn)); do
        "${program[@]}" >>"$work/out" 2>>"$work/err"
        statuses+=("$?")
      done
    } <"$work/in"
    local status
    for status in "${statuses[@]}"; do
      ((status == 0)) || return "$status"
    done
    return 0
    ;;
  turns-cat)
    local status
    {
      "${program[@]}" >"$work/out" 2>"$work/err"
      status=$?
      cat >>"$work/out"
    } <"$work/in"
    return $status
    ;;
  nostdin) "${program[@]}" <&- >"$work/out" 2>"$work/err" ;;
  dirstdin) "${program[@]}" <"$work" >"$work/out" 2>"$work/err" ;;
  failstdin) perl -e "$failing_stdin_exec" "${program[@]}" <"$work/in" >"$work/out" 2>"$work/err" ;;
  nonblock)
    local status late_s=2 TIMEFORMAT='%U %S'
    { time perl -e "$nonblocking_exec" "${program[@]}" <"$work/in" 2>/dev/null; } 2>"$work/cpu" | cat >/dev/null
    {
      time perl -e "$nonblocking_exec" "${program[@]}" <"$work/in" 2>"$work/err"
    } 2>>"$work/cpu" | { sleep "$late_s" && cat; } >"$work/out"
    status=${PIPESTATUS[0]}
    too_busy_waiting "$work/cpu" "$late_s" reader >>"$work/err"
    return "$status"
    ;;
  latepipe | latesocket)
    local status late_s=1 TIMEFORMAT='%U %S'
    { time perl -e "$late_stdin_exec" "${mode#late}" 0 "${program[@]}" <"$work/in" >/dev/null 2>&1; } 2>"$work/cpu"
    {
      time perl -e "$late_stdin_exec" "${mode#late}" "$late_s" "${program[@]}" <"$work/in" >"$work/out" 2>"$work/err"
    } 2>>"$work/cpu"
    status=$?
    too_busy_waiting "$work/cpu" "$late_s" writer >>"$work/err"
    return "$status"
    ;;
  nonblockgone)
    "${ignoring_sigpipe[@]}" perl -e "$nonblocking_exec" "${program[@]}" <"$work/in" 2>"$work/err" |
      { sleep 0.3 && head -c 1; } >/dev/null
    return "${PIPESTATUS[0]}"
    ;;
  devfull) "${program[@]}" <"$work/in" >/dev/full 2>"$work/err" ;;
  closed) "${program[@]}" <"$work/in" >&- 2>"$work/err" ;;
  epipe)
    "${ignoring_sigpipe[@]}" "${program[@]}" <"$work/in" 2>"$work/err" | head -c 1 >/dev/null
    return "${PIPESTATUS[0]}"
    ;;
  sigpipe)
    "${defaulting_sigpipe[@]}" "${program[@]}" <"$work/in" 2>"$work/err" | head -c 1 >/dev/null
    return "${PIPESTATUS[0]}"
    ;;
  head-*)
    "${defaulting_sigpipe[@]}" "${program[@]}" <"$work/in" 2>"$work/err" | head -n "${mode#head-}" >"$work/out"
    return "${PIPESTATUS[0]}"
    ;;
  firstline)
    local statuses=()
    : >"$work/errors"
    for _ in 1 2 3 4 5; do
      "${defaulting_sigpipe[@]}" "${program[@]}" <"$work/in" 2>"$work/err" | head -n 1 >/dev/null
      statuses+=("${PIPESTATUS[0]}")
      cat "$work/err" >>"$work/errors"
    done
    sort -u "$work/errors" >"$work/err"
    if (($(printf '%s\n' "${statuses[@]}" | sort -u | wc -l) != 1)); then
      echo "the five runs ended with ${statuses[*]}" >>"$work/err"
    fi
    return "${statuses[0]}"
    ;;
  memlimit) (ulimit -v 262144 && exec "${program[@]}" <"$work/in" >"$work/out" 2>"$work/err") ;;
  alone)
    local root=$work/root executable=${program[-1]}
    rm -rf "$root" && mkdir "$root" && cp "$executable" "$root/d_as_back"
    if ((${#emulator[@]})); then
      "${emulator[0]}" -L "$root" "$root/d_as_back" <"$work/in" >"$work/out" 2>"$work/err"
    elif [[ -z $chroot_program ]]; then
      echo "no chroot on PATH, in /usr/sbin or in /sbin: apt-get install coreutils" >"$work/err"
      return 127
    elif [[ $(id -u) == 0 ]]; then
      "$chroot_program" "$root" /d_as_back <"$work/in" >"$work/out" 2>"$work/err"
    else
      unshare --map-root-user "$chroot_program" "$root" /d_as_back <"$work/in" >"$work/out" 2>"$work/err"
    fi
    ;;
  hashed)
    "${program[@]}" <"$work/in" 2>"$work/err" | listing_hash >"$work/hash"
    return "${PIPESTATUS[0]}"
    ;;
  esac
}

# Runs the program as run does; where STATUS, the status expected, is not 0,
# with the files that it writes bounded to 4 MiB.
bounded_run() {
  if [[ $1 == 0 ]]; then
    run "$2" "$3"
  else
    (ulimit -f 4096 && run "$2" "$3")
  fi
}

# Whether CONDITION is one that this platform's rows hold: the platform or
# the address space; those that only the host can answer are listed, and
# skip where they fail (see host_holds).
declare -A condition_holds=([all]=yes [$platform]=yes [$address_bits-bit]=yes)
listed() {
  [[ $1 == 8-GiB || $1 == no-8-GiB || ${condition_holds[$1]-} == yes ]]
}

# Whether the host grants CONDITION, where only it can answer: 8-GiB where
# one block of 8 GiB may be had, as the working sequence of the largest
# total needs, no-8-GiB where not; where it does not, `why_not` says why.
# Every other condition was answered by listed.
why_not=""
host_holds() {
  local condition=$1 refusal
  [[ $condition == 8-GiB || $condition == no-8-GiB ]] || return 0
  if refusal=$(host_allows reserve 8589934588); then
    why_not="this host grants one block of 8 GiB, as the largest total needs: the row for it runs"
    [[ $condition == 8-GiB ]]
  else
    why_not="$refusal: the row for a host that refuses it runs"
    [[ $condition == no-8-GiB ]]
  fi
}

# chroot is in sbin, which an account other than root may not have on its
# PATH.
chroot_program=$(PATH=$PATH:/usr/sbin:/sbin command -v chroot)

# Prints why this host cannot run a row of MODE, if it cannot.
unavailable() {
  local mode=$1
  if [[ $mode == devfull && ! -c /dev/full ]]; then
    echo "this system has no /dev/full"
    return 0
  fi
  if [[ $mode == memlimit ]] && ! (ulimit -v 262144) 2>/dev/null; then
    echo "this system does not limit the address space (ulimit -v)"
    return 0
  fi
  if [[ $mode == alone ]] && ((${#emulator[@]} == 0)); then
    local refusal
    refusal=$(host_allows chroot) || {
      echo "$refusal"
      return 0
    }
  fi
  return 1
}

# The oracle, where the one in listing_test.cpp cannot run (it starts the
# program through a POSIX shell): every total up to 60 against a listing
# made another way, in awk. Each set of distinct parts, largest part first,
# the ones with two equal consecutive steps thrown out, then sorted on their
# summands in increasing order, each padded to three digits.
oracle_listing() {
  awk -v total="$1" '
    function choose(remaining, largest, count,   part) {
      if (remaining == 0) {
        keep(count)
        return
      }
      for (part = remaining < largest ? remaining : largest; part >= 1; --part) {
        parts[count] = part
        choose(remaining - part, part - 1, count + 1)
      }
    }
    function keep(count,   i, key, line) {
      for (i = 2; i < count; ++i)
        if (parts[i - 2] - parts[i - 1] == parts[i - 1] - parts[i])
          return
      key = line = ""
      for (i = count - 1; i >= 0; --i) {
        key = key sprintf("%03d", parts[i])
        line = line (i < count - 1 ? "+" : "") parts[i]
      }
      print key "\t" line
    }
    BEGIN { choose(total, total, 0) }' | LC_ALL=C sort -r | cut -f 2
}

# One row of the table (its columns: see e2e_table.sh), where this
# platform holds it. Listing, it prints the row's group and name; else,
# where it is the row asked for, it runs it and ends the script with its
# result.
row() {
  local row_group=$1 row_platform=$2 name=$3 mode=$4 input=$5 expected=$6 status=$7 message=$8
  local condition
  for condition in ${row_platform//,/ }; do
    listed "$condition" || return 0
  done
  if [[ $listing == yes ]]; then
    [[ $listed_groups != *" $row_group "* ]] || printf '%s\t%s\n' "$row_group" "$name"
    return 0
  fi
  [[ $row_group == "$group" && $name == "$wanted" ]] || return 0
  for condition in ${row_platform//,/ }; do
    if ! host_holds "$condition"; then
      echo "skipped: $why_not"
      exit 77
    fi
  done
  local reason
  if reason=$(unavailable "$mode"); then
    echo "skipped: $reason"
    exit 77
  fi
  if [[ $expected == oracle ]]; then
    expected="$(oracle_listing "$input")\n"
  fi

  bounded_run "$status" "$mode" "$input"
  local actual_status=$?
  # A run that wine ended without a word is made again, once, and said
  # (wine_retry.sh).
  if [[ $platform == windows ]] && wine_run_again "$actual_status" "$work/err"; then
    echo "note: status 1 without a message: run again, once"
    bounded_run "$status" "$mode" "$input"
    actual_status=$?
  fi
  local problems=()

  if [[ $actual_status != "$status" ]]; then
    problems+=("exit status $actual_status, expected $status")
  fi

  if [[ $expected == '#'* ]]; then
    local lines
    lines=$(wc -l <"$work/out")
    ((lines == ${expected#'#'})) || problems+=("$((lines)) lines on standard output, expected ${expected#'#'}")
  elif [[ $expected == sha256:* ]]; then
    local sum
    if [[ $mode == hashed ]]; then
      sum=$(<"$work/hash")
    else
      sum=$(listing_hash <"$work/out")
    fi
    [[ ${sum%% *} == "${expected#sha256:}" ]] || problems+=("standard output has SHA-256 ${sum%% *}")
  elif [[ $expected != - ]]; then
    printf '%b' "$expected" >"$work/want"
    if [[ $platform == windows ]]; then
      sed -i 's/$/\r/' "$work/want"
    fi
    cmp -s "$work/want" "$work/out" || problems+=("standard output differs:
$(diff <(od -c "$work/want") <(od -c "$work/out") | awk 'NR <= 20')")
  fi

  if [[ ${E2E_SANITIZED-} == 1 ]]; then
    sed -i '/^==[0-9]*==WARNING: AddressSanitizer failed to allocate 0x[0-9a-f]* bytes$/d' "$work/err"
  fi
  local err
  err=$(<"$work/err")
  [[ $platform == windows ]] && err=${err%$'\r'}
  if [[ -z $message ]]; then
    [[ -z $err ]] || problems+=("unexpected standard error: $err")
  elif (($(wc -l <"$work/err") != 1)) || [[ $err != $message ]]; then
    problems+=("standard error '$err', expected one line matching '$message'")
  fi

  if ((${#problems[@]})); then
    echo "FAIL $group: $name"
    printf '  %s\n' "${problems[@]}"
    exit 1
  fi
  echo "ok   $group: $name"
  exit 0
}

source "$(dirname "${BASH_SOURCE[0]}")/wine_retry.sh"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_table.sh"
if [[ $listing == no ]]; then
  echo "no row '$wanted' in group '$group' of the table"
  exit 2
fi
