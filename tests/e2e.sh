#!/usr/bin/env bash
# End-to-end cases for the built program: standard input in; standard output,
# exit status and standard error checked.
#
# usage: e2e.sh [--one-processor] GROUP PROGRAM [ARG...]
#   --one-processor  run the program allowed one processor only: the first
#            of those that this script may run on
#   GROUP    listing, input, failure, write, memlimit, oracle, cpu or alone:
#            which rows to run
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
# A row that needs what this host does not allow is skipped, and says why;
# where every row of the group is, the exit status is 77.
set -uo pipefail

one_processor=no
if [[ ${1-} == --one-processor ]]; then
  one_processor=yes
  shift
fi
group=$1
shift
program=("$@")
emulator=("${program[@]:0:${#program[@]}-1}")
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
failures=0
ran=0
skipped=0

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
# may, and then runs its arguments.
nonblocking_exec='use Fcntl;
  fcntl(STDOUT, F_SETFL, fcntl(STDOUT, F_GETFL, 0) | O_NONBLOCK) or die "fcntl: $!";
  exec @ARGV or die "exec: $!";'

# Perl that runs its arguments with standard input a socket holding the
# bytes of its own, whose other end has closed with a byte left unread: reads
# return those bytes, and then fail with "Connection reset by peer".
failing_stdin_exec='use Socket;
  socketpair(my $sender, my $reader, AF_UNIX, SOCK_STREAM, PF_UNSPEC) or die "socketpair: $!";
  my $input = do { local $/; <STDIN> };
  syswrite($reader, "x") == 1 && syswrite($sender, $input) == length $input or die "write: $!";
  close $sender;
  open(STDIN, "<&", $reader) or die "dup: $!";
  exec @ARGV or die "exec: $!";'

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
  exec @ARGV or die "exec: $!";'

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
  turns-*)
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

# Whether CONDITION holds here: the platform, the address space, or what
# the host grants: 8-GiB where one block of 8 GiB may be had, as the
# working sequence of the largest total needs, no-8-GiB where not.
# Answered once, when a row first asks.
declare -A condition_holds=([all]=yes [$platform]=yes [$address_bits-bit]=yes)
holds() {
  local condition=$1
  if [[ -z ${condition_holds[$condition]-} ]]; then
    case $condition in
    8-GiB | no-8-GiB)
      local refusal granted=8-GiB refused=no-8-GiB
      if ! refusal=$(host_allows reserve 8589934588); then
        granted=no-8-GiB refused=8-GiB
        echo "note: $refusal; the largest total is expected to say so"
      fi
      condition_holds[$granted]=yes condition_holds[$refused]=no
      ;;
    *) condition_holds[$condition]=no ;;
    esac
  fi
  [[ ${condition_holds[$condition]} == yes ]]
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

# row GROUP PLATFORM NAME MODE STDIN STDOUT STATUS STDERR
#   PLATFORM  all, or posix, windows, 32-bit, 64-bit, 8-GiB or no-8-GiB
#             (see holds), or several of them joined by ',' (posix,64-bit):
#             where each of them holds
#   STDIN     printf %b text
#   STDOUT    printf %b text, with "\n" line ends; "#N" for N lines;
#             "sha256:HEX" for the hash of the listing with "\n" line ends;
#             "-" unchecked
#   STATUS    expected exit status; a row that expects a failure may write
#             only a few MB into a file, so that a program that fails to
#             fail cannot fill a disk
#   STDERR    "" for none, else a glob that its one line must match
row() {
  local row_group=$1 row_platform=$2 name=$3 mode=$4 input=$5 expected=$6 status=$7 message=$8
  [[ $row_group == "$group" ]] || return 0
  local condition
  for condition in ${row_platform//,/ }; do
    holds "$condition" || return 0
  done
  local reason
  if reason=$(unavailable "$mode"); then
    skipped=$((skipped + 1))
    echo "skip $name: $reason"
    return 0
  fi
  ran=$((ran + 1))

  bounded_run "$status" "$mode" "$input"
  local actual_status=$?
  # Now and then a run under wine (seen with the 64-bit program) ends with
  # status 1 having written nothing, not even the message that every failure
  # of the program writes; the same case run again passes. Such a run is
  # made again, once, and said; the second must pass as any other.
  if [[ $platform == windows && $actual_status == 1 && ! -s $work/out && ! -s $work/err ]]; then
    echo "note $name: status 1 with nothing written: run again, once"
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
$(diff <(od -c "$work/want") <(od -c "$work/out") | head -n 20)")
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
    failures=$((failures + 1))
    echo "FAIL $name"
    printf '  %s\n' "${problems[@]}"
  else
    echo "ok   $name"
  fi
}

alloc_failure='d_as_back: cannot allocate the working sequence for total'

# The listing.
row listing all "0 gives one empty line" plain '0' '\n' 0 ''
row listing all "1" plain '1' '1\n' 0 ''
row listing all "2 has no sum of equal summands" plain '2' '2\n' 0 ''
row listing all "3" plain '3' '3\n1+2\n' 0 ''
row listing all "6 excludes 1+2+3" plain '6' '6\n2+4\n1+5\n' 0 ''
row listing all "7" plain '7' '7\n3+4\n2+5\n1+6\n1+2+4\n' 0 ''
row listing all "9" plain '9' '9\n4+5\n3+6\n2+7\n1+8\n1+2+6\n' 0 ''
row listing all "12 admits steps 1, 2, 1" plain '12' \
  '12\n5+7\n4+8\n3+9\n2+10\n2+3+7\n1+11\n1+5+6\n1+3+8\n1+2+9\n1+2+4+5\n' 0 ''
row listing all "14 gives 20 lines" plain '14' '#20' 0 ''
row listing all "20 gives 50 lines" plain '20' '#50' 0 ''
row listing all "30 gives 193 lines" plain '30' '#193' 0 ''
row listing all "40 gives 676 lines" plain '40' '#676' 0 ''
row listing all "100, every line as listed by the plain search" plain '100' \
  'sha256:0cf8207e6f7238e4f97bf457f0fb55cea989680f8cae18945deebdd6f07a4b6f' 0 ''
# Prefixes of up to 27 characters at the nodes that write from the table of
# endings, at both of the widths kept in registers; the program copies one
# longer than its block of 32 bytes only from 213 on, and the build with
# short copies copies prefixes of many blocks here.
row listing all "170, every line as listed by the plain search" hashed '170' \
  'sha256:921a582c13ace8f264cbcb81729446cd8449813581b6d82996efa278406579e8' 0 ''
# The longest endings, such as 48+49+51+100 from the rest 248 on, lead the
# listing of 248. Windows has no SIGPIPE: there the write fails.
start_of_248='sha256:c649d323f9139f756c59d802d73f5c35c01322c662e79fcc337c3e7a44b5c2cb'
row listing posix "the first 3000 lines of 248, as listed by the plain search" head-3000 '248' \
  "$start_of_248" 141 ''
row listing windows "the first 3000 lines of 248, as listed by the plain search" head-3000 '248' \
  "$start_of_248" 1 'd_as_back: write error: Broken pipe'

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
if [[ $group == oracle ]]; then
  for total in $(seq 0 60); do
    row oracle all "$total, as the oracle lists it" plain "$total" "$(oracle_listing "$total")\n" 0 ''
  done
fi

# A program linked statically needs nothing from the system but the kernel.
row alone posix "it runs where there is no C library" alone '7' '7\n3+4\n2+5\n1+6\n1+2+4\n' 0 ''
row alone posix "and fails as it should there" alone '-1' '' 1 'd_as_back: negative total -1'

# How the total is read.
row input all "leading white space is skipped" plain ' \t\n 3' '3\n1+2\n' 0 ''
row input all "a line end after the total" plain '3\n' '3\n1+2\n' 0 ''
row input all "a plus sign" plain '+3' '3\n1+2\n' 0 ''
row input all "leading zeros" plain '0003' '3\n1+2\n' 0 ''
row input all "text after a space is not read" plain '7 more text' '7\n3+4\n2+5\n1+6\n1+2+4\n' 0 ''
row input all "reading stops at a letter" plain '3abc' '3\n1+2\n' 0 ''
row input all "reading stops at a point" plain '3.9' '3\n1+2\n' 0 ''
row input all "0x10 reads as 0" plain '0x10' '\n' 0 ''
row input all "a second number is not read" plain '3 -1' '3\n1+2\n' 0 ''
row input all "-0 reads as 0" plain '-0' '\n' 0 ''
row input all "letters read as 0" plain 'abc' '\n' 0 ''
row input all "a letter before digits reads as 0" plain 'x5' '\n' 0 ''
row input all "a minus sign alone reads as 0" plain '-' '\n' 0 ''
row input all "a plus sign alone reads as 0" plain '+' '\n' 0 ''
row input all "two signs read as 0" plain '+-3' '\n' 0 ''
row input all "the rest of an open pipe is not waited for" open '7 ' '7\n3+4\n2+5\n1+6\n1+2+4\n' 0 ''
# What follows the total in a file is left there for the next reader, also
# where the first run read in more than the second total.
listing_7_then_9='7\n3+4\n2+5\n1+6\n1+2+4\n9\n4+5\n3+6\n2+7\n1+8\n1+2+6\n'
row input all "two runs in turn on one file each read their total" turns-2 '7\n9\n' "$listing_7_then_9" 0 ''
row input all "a third total after a second far into the file" turns-3 "7$(printf '%10000s')9\n3\n" \
  "${listing_7_then_9}3\n1+2\n" 0 ''
row input all "two runs in turn on a file with CRLF line ends" turns-2 '7\r\n9\r\n' "$listing_7_then_9" 0 ''
row input all "a second total after a run that fails" turns-2 '-1\n9\n' '9\n4+5\n3+6\n2+7\n1+8\n1+2+6\n' 1 \
  'd_as_back: negative total -1'
row input posix "a second total after a run whose reader went away" turns-head '100\n9\n' \
  '100\n9\n4+5\n3+6\n2+7\n1+8\n1+2+6\n' 141 ''
row input windows "a second total after a run whose reader went away" turns-head '100\n9\n' \
  '100\n9\n4+5\n3+6\n2+7\n1+8\n1+2+6\n' 1 'd_as_back: write error: Broken pipe'
row input posix "a non-blocking pipe whose writer is late is waited for" latepipe '7' '7\n3+4\n2+5\n1+6\n1+2+4\n' 0 ''
row input posix "a non-blocking socket whose writer is late is waited for" latesocket '5\n' '5\n2+3\n1+4\n' 0 ''

# The 32-bit x86 program on a processor without SSE2, which it is built for.
row cpu all "a processor without SSE2 is told so" plain '7' '' 1 \
  'd_as_back: this program needs a processor with SSE2'

# Failures before the listing starts: nothing on standard output.
row failure all "empty input" plain '' '' 1 'd_as_back: no total given on standard input'
row failure all "white space only" plain ' \n\t\n' '' 1 'd_as_back: no total given on standard input'
row failure windows "a Ctrl-Z ends the input, as in text mode" plain ' \x1a7' '' 1 \
  'd_as_back: no total given on standard input'
row failure all "a closed standard input" nostdin '' '' 1 'd_as_back: cannot read standard input: *'
row failure posix "a directory as standard input" dirstdin '' '' 1 'd_as_back: cannot read standard input: Is a directory'
row failure posix "a read error after the digits, not taken for their end" failstdin '123' '' 1 \
  'd_as_back: cannot read standard input: Connection reset by peer'
row failure all "a negative total" plain '-1' '' 1 'd_as_back: negative total -1'
row failure all "a negative total out of range" plain '-99999999999' '' 1 'd_as_back: negative total -2147483648'
# The largest total: its working sequence, 8 GiB, fits only a 64-bit
# address space, where it is reserved but never written, and there only
# where the system grants one block that large: Linux's default overcommit
# refuses one larger than about its memory and swap, as `ulimit -v` may.
# Windows has no SIGPIPE: there the write fails.
row failure 32-bit "the largest total does not fit 32 bits" plain '2147483647' '' 1 "$alloc_failure 2147483647"
row failure 32-bit "a total out of range reads as the largest" plain '99999999999' '' 1 "$alloc_failure 2147483647"
start_of_largest='2147483647\n1073741823+1073741824\n1073741822+1073741825\n'
row failure posix,64-bit,8-GiB "the largest total starts at once" head-3 '2147483647' "$start_of_largest" 141 ''
row failure posix,64-bit,8-GiB "a total out of range reads as the largest" head-3 '99999999999' \
  "$start_of_largest" 141 ''
row failure posix,64-bit,no-8-GiB "the largest total, where 8 GiB is refused" head-3 '2147483647' '' 1 \
  "$alloc_failure 2147483647"
row failure posix,64-bit,no-8-GiB "a total out of range, where 8 GiB is refused" head-3 '99999999999' '' 1 \
  "$alloc_failure 2147483647"
row failure windows,64-bit "the largest total starts at once" head-3 '2147483647' "$start_of_largest" 1 \
  'd_as_back: write error: Broken pipe'
row failure windows,64-bit "a total out of range reads as the largest" head-3 '99999999999' \
  "$start_of_largest" 1 'd_as_back: write error: Broken pipe'

# A working sequence larger than the address space allows.
row memlimit posix "the largest total" memlimit '2147483647' '' 1 "$alloc_failure 2147483647"
row memlimit posix "a total out of range reads as the largest" memlimit '99999999999' '' 1 "$alloc_failure 2147483647"
row memlimit posix "a large total" memlimit '100000000' '' 1 "$alloc_failure 100000000"

# Output that cannot be written.
row write posix "a non-blocking pipe that fills is waited for" nonblock '100' \
  'sha256:0cf8207e6f7238e4f97bf457f0fb55cea989680f8cae18945deebdd6f07a4b6f' 0 ''
row write posix "a non-blocking pipe whose reader goes away while waited for" nonblockgone '100' - 1 \
  'd_as_back: write error: Broken pipe'
row write all "a full disk at the final flush" devfull '7' - 1 'd_as_back: write error: No space left on device'
row write all "a full disk during the listing" devfull '100' - 1 'd_as_back: write error: No space left on device'
row write all "a closed standard output" closed '7' - 1 'd_as_back: write error: *'
row write all "a reader that went away, SIGPIPE ignored" epipe '100' - 1 'd_as_back: write error: *'
row write posix "a reader that went away, SIGPIPE default" sigpipe '100' - 141 ''
row write posix "a reader that stops after one line" firstline '120' - 141 ''
# Windows has no SIGPIPE: the write fails, and says why, whatever code the
# system left.
row write windows "a reader that went away, no signal" sigpipe '100' - 1 'd_as_back: write error: Broken pipe'
row write windows "a reader that stops after one line" firstline '120' - 1 'd_as_back: write error: Broken pipe'

if ((ran == 0 && skipped > 0)); then
  echo "skipped: all $skipped cases"
  exit 77
elif ((ran == 0)); then
  echo "no cases in group '$group' for platform '$platform'"
  exit 1
fi
echo "$((ran - failures)) of $ran cases passed$( ((skipped == 0)) || echo ", $skipped skipped")"
((failures == 0))
