# The end-to-end cases: one row per behaviour, each run by e2e.sh as a test
# of its own, named by its group and its name. What the columns hold:
#
# row GROUP PLATFORM NAME MODE STDIN STDOUT STATUS STDERR
#   GROUP     listing, input, failure, write, memlimit, oracle, cpu or alone:
#             the builds and emulators that run it choose by group
#   PLATFORM  all, or posix, windows, 32-bit, 64-bit, 8-GiB or no-8-GiB
#             (see listed and host_holds in e2e.sh), or several of them
#             joined by ',' (posix,64-bit): where each of them holds
#   NAME      what the row shows; one row of a group on each platform has it
#   MODE      how the program's streams are connected (see run in e2e.sh)
#   STDIN     printf %b text
#   STDOUT    printf %b text, with "\n" line ends; "#N" for N lines;
#             "sha256:HEX" for the hash of the listing with "\n" line ends;
#             "oracle" for the listing of the total in STDIN as made
#             another way; "-" unchecked
#   STATUS    expected exit status; a row that expects a failure may write
#             only a few MB into a file, so that a program that fails to
#             fail cannot fill a disk
#   STDERR    "" for none, else a glob that its one line must match

# Each message and each listing that several rows expect, stated once.
alloc_failure='d_as_back: cannot allocate the working sequence for total'
no_total='d_as_back: no total given on standard input'
cannot_read='d_as_back: cannot read standard input:'
negative_total='d_as_back: negative total'
write_error='d_as_back: write error:'
broken_pipe="$write_error Broken pipe"
disk_full="$write_error No space left on device"
listing_7='7\n3+4\n2+5\n1+6\n1+2+4\n'

# The listing.
row listing all "0 gives one empty line" plain '0' '\n' 0 ''
row listing all "1" plain '1' '1\n' 0 ''
row listing all "2 has no sum of equal summands" plain '2' '2\n' 0 ''
row listing all "3" plain '3' '3\n1+2\n' 0 ''
row listing all "6 excludes 1+2+3" plain '6' '6\n2+4\n1+5\n' 0 ''
row listing all "7" plain '7' "$listing_7" 0 ''
row listing all "9" plain '9' '9\n4+5\n3+6\n2+7\n1+8\n1+2+6\n' 0 ''
listing_12='12\n5+7\n4+8\n3+9\n2+10\n2+3+7\n1+11\n1+5+6\n1+3+8\n1+2+9\n1+2+4+5\n'
row listing all "12 admits steps 1, 2, 1" plain '12' "$listing_12" 0 ''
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
  "$start_of_248" 1 "$broken_pipe"

# The oracle, where the one in listing_test.cpp cannot run (it starts the
# program through a POSIX shell): every total up to 60.
for total in $(seq 0 60); do
  row oracle all "$total, as the oracle lists it" plain "$total" oracle 0 ''
done

# A program linked statically needs nothing from the system but the kernel.
row alone posix "it runs where there is no C library" alone '7' "$listing_7" 0 ''
row alone posix "and fails as it should there" alone '-1' '' 1 "$negative_total -1"

# How the total is read.
row input all "leading white space is skipped" plain ' \t\n 3' '3\n1+2\n' 0 ''
row input all "a line end after the total" plain '3\n' '3\n1+2\n' 0 ''
row input all "a plus sign" plain '+3' '3\n1+2\n' 0 ''
row input all "leading zeros" plain '0003' '3\n1+2\n' 0 ''
row input all "text after a space is not read" plain '7 more text' "$listing_7" 0 ''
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
row input all "the rest of an open pipe is not waited for" open '7 ' "$listing_7" 0 ''
# What follows the total in a file is left there for the next reader, also
# where the first run read in more than the second total.
listing_9='9\n4+5\n3+6\n2+7\n1+8\n1+2+6\n'
listing_7_then_9="$listing_7$listing_9"
row input all "two runs in turn on one file each read their total" turns-2 '7\n9\n' "$listing_7_then_9" 0 ''
row input all "a third total after a second far into the file" turns-3 "7$(printf '%10000s')9\n3\n" \
  "${listing_7_then_9}3\n1+2\n" 0 ''
row input all "two runs in turn on a file with CRLF line ends" turns-2 '7\r\n9\r\n' "$listing_7_then_9" 0 ''
row input all "a second total after a run that fails" turns-2 '-1\n9\n' "$listing_9" 1 \
  "$negative_total -1"
# Where the total ends at a character that is not white space, that
# character is the next reader's first: one byte given back too few, or
# too many, shows.
row input all "a letter after the total is the next run's, which reads 0" turns-2 '7x9' "${listing_7}\n" 0 ''
row input all "a minus sign after the total is the next run's" turns-2 '3-4' '3\n1+2\n' 1 \
  "$negative_total -4"
row input all "a rest of one character is the next run's" turns-2 '7x' "${listing_7}\n" 0 ''
row input posix "the next reader gets every byte after the total" turns-cat '12\n34\n' \
  "${listing_12}\n34\n" 0 ''
# On Windows the rest is read in binary, Ctrl-Z and "\r\n" as they are: a
# Ctrl-Z that ends the input is given back, wherever a read holds it.
row input windows "the next reader gets every byte after the total" turns-cat '12\r\n34\r\n' \
  "${listing_12}\n34\n" 0 ''
row input windows "a Ctrl-Z right after the total is the next reader's" turns-cat '7\x1a9\r\n' \
  "${listing_7}\x1a9\n" 0 ''
row input windows "a Ctrl-Z inside a read is the next reader's" turns-cat '7 \x1a9\r\n' \
  "${listing_7} \x1a9\n" 0 ''
row input windows "a Ctrl-Z that starts a read is the next reader's" turns-cat "$(printf '%4095s')7\\x1a9\\r\\n" \
  "${listing_7}\x1a9\n" 0 ''
row input posix "a second total after a run whose reader went away" turns-head '100\n9\n' \
  "100\n$listing_9" 141 ''
row input windows "a second total after a run whose reader went away" turns-head '100\n9\n' \
  "100\n$listing_9" 1 "$broken_pipe"
row input posix "a non-blocking pipe whose writer is late is waited for" latepipe '7' "$listing_7" 0 ''
row input posix "a non-blocking socket whose writer is late is waited for" latesocket '5\n' '5\n2+3\n1+4\n' 0 ''

# The 32-bit x86 program on a processor without SSE2, which it is built for.
row cpu all "a processor without SSE2 is told so" plain '7' '' 1 \
  'd_as_back: this program needs a processor with SSE2'

# Failures before the listing starts: nothing on standard output.
row failure all "empty input" plain '' '' 1 "$no_total"
row failure all "white space only" plain ' \n\t\n' '' 1 "$no_total"
# Where no total comes before the Ctrl-Z, the run fails, and the file is
# still left at the Ctrl-Z, also where the rest is longer than one read.
row failure windows "a Ctrl-Z ends the input, as in text mode" turns-cat ' \x1a7\r\n' '\x1a7\n' 1 \
  "$no_total"
row failure windows "a Ctrl-Z first is the next reader's" turns-cat "\\x1a$(printf '%5000s')9\\r\\n" \
  "\x1a$(printf '%5000s')9\n" 1 "$no_total"
row failure windows "white space and then a Ctrl-Z is the next reader's" turns-cat '  \x1a9\r\n' '\x1a9\n' 1 \
  "$no_total"
row failure all "a closed standard input" nostdin '' '' 1 "$cannot_read *"
row failure posix "a directory as standard input" dirstdin '' '' 1 "$cannot_read Is a directory"
row failure posix "a read error after the digits, not taken for their end" failstdin '123' '' 1 \
  "$cannot_read Connection reset by peer"
row failure all "a negative total" plain '-1' '' 1 "$negative_total -1"
row failure all "a negative total out of range" plain '-99999999999' '' 1 "$negative_total -2147483648"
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
  "$broken_pipe"
row failure windows,64-bit "a total out of range reads as the largest" head-3 '99999999999' \
  "$start_of_largest" 1 "$broken_pipe"

# A working sequence larger than the address space allows.
row memlimit posix "the largest total" memlimit '2147483647' '' 1 "$alloc_failure 2147483647"
row memlimit posix "a total out of range reads as the largest" memlimit '99999999999' '' 1 "$alloc_failure 2147483647"
row memlimit posix "a large total" memlimit '100000000' '' 1 "$alloc_failure 100000000"

# Output that cannot be written.
row write posix "a non-blocking pipe that fills is waited for" nonblock '100' \
  'sha256:0cf8207e6f7238e4f97bf457f0fb55cea989680f8cae18945deebdd6f07a4b6f' 0 ''
row write posix "a non-blocking pipe whose reader goes away while waited for" nonblockgone '100' - 1 \
  "$broken_pipe"
row write all "a full disk at the final flush" devfull '7' - 1 "$disk_full"
row write all "a full disk during the listing" devfull '100' - 1 "$disk_full"
row write all "a closed standard output" closed '7' - 1 "$write_error *"
row write all "a reader that went away, SIGPIPE ignored" epipe '100' - 1 "$write_error *"
row write posix "a reader that went away, SIGPIPE default" sigpipe '100' - 141 ''
row write posix "a reader that stops after one line" firstline '120' - 141 ''
# Windows has no SIGPIPE: the write fails, and says why, whatever code the
# system left.
row write windows "a reader that went away, no signal" sigpipe '100' - 1 "$broken_pipe"
row write windows "a reader that stops after one line" firstline '120' - 1 "$broken_pipe"
