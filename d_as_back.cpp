// d_as_back: reads a total from standard input and lists, one per line, every
// strictly increasing sum of positive integers equal to it in which no three
// consecutive summands are equally spaced, in descending lexicographic order.

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <istream>
#include <new>
#include <streambuf>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#include <sched.h>
#include <unistd.h>
#endif

namespace {

// Storage that the system hands out already zeroed, as calloc's is, and that
// is not written when its elements are made. A search touches only the start
// of the working sequence and of the text buffers, which are sized for the
// worst case: writing their elements would mean 8 GiB for the largest total
// before the first line, and as much resident memory. An element made without
// a value has none, whatever its bytes hold, so the program writes each one
// before it reads it. The tests build the program with fresh storage filled
// with another byte too, so that a value read before it is written shows.
template <typename T> struct zeroed_allocator {
  using value_type = T;
  zeroed_allocator() = default;
  template <typename U> explicit zeroed_allocator(const zeroed_allocator<U> & /*unused*/) {}

  T *allocate(std::size_t count) {
    void *storage = std::calloc(count, sizeof(T));
    if (storage == nullptr) {
      throw std::bad_alloc();
    }
#ifdef D_AS_BACK_FRESH_BYTE
    std::memset(storage, D_AS_BACK_FRESH_BYTE, count * sizeof(T));
#endif
    return static_cast<T *>(storage);
  }
  void deallocate(T *storage, std::size_t /*count*/) { std::free(storage); }

  // An element made without a value is left unwritten. Elements made from
  // values are left to std::allocator_traits.
  template <typename U> void construct(U *element) { ::new (static_cast<void *>(element)) U; }

  friend bool operator==(const zeroed_allocator & /*unused*/, const zeroed_allocator & /*unused*/) {
    return true;
  }
  friend bool operator!=(const zeroed_allocator & /*unused*/, const zeroed_allocator & /*unused*/) {
    return false;
  }
};

template <typename T> using zeroed_vector = std::vector<T, zeroed_allocator<T>>;

// The working sequence: a[d] is the summand placed at depth d of the search.
// Elements at and beyond the current depth hold leftovers and are never read.
zeroed_vector<std::int32_t> a;

// Standard output is written in raw binary blocks, so the line end is spelled
// out: Windows consoles and files expect "\r\n".
#ifdef _WIN32
constexpr char line_end[] = "\r\n";
#else
constexpr char line_end[] = "\n";
#endif

[[noreturn]] void fail(const std::string &message) {
  std::fprintf(stderr, "d_as_back: %s\n", message.c_str());
  std::exit(EXIT_FAILURE);
}

#ifdef _WIN32
// Whether standard output is a pipe. A write into a pipe fails only when its
// reader has gone, and then the code that the C runtime leaves cannot be
// trusted: it often says "Invalid argument", and under wine its system code
// is stale.
bool output_is_pipe = false;
#endif

#ifndef _WIN32
// Waits until `descriptor` is ready for `events`; false, with errno set, if
// the wait fails. A parent may hand over a non-blocking descriptor, which is
// shared and so stays as it is: a read or write that would block then fails
// with EAGAIN, which only means that the other end is slow. An end that has
// gone wakes the wait too, and the next read or write says so.
bool wait_for(int descriptor, short events) {
  pollfd ready{descriptor, events, 0};
  while (poll(&ready, 1, -1) < 0) {
    if (errno != EINTR && errno != EAGAIN) {
      return false;
    }
  }
  return true;
}
#endif

// Writes all of [data, data + size) to standard output, resuming after short
// and interrupted writes, and waiting while the output is full. The first
// real failure ends the run: a listing cut short must never look complete.
void write_all(const char *data, std::size_t size) {
  while (size > 0) {
#ifdef _WIN32
    const int written = _write(1, data, static_cast<unsigned>(size));
#else
    const ssize_t written = write(1, data, size);
#endif
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
#ifdef _WIN32
      if (output_is_pipe) {
        errno = EPIPE;
      }
#else
      if ((errno == EAGAIN || errno == EWOULDBLOCK) && wait_for(1, POLLOUT)) {
        continue;
      }
#endif
      fail(std::string("write error: ") + std::strerror(errno));
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Lines are assembled in one buffer and written in blocks of exactly
// `block_size` bytes: a write, or even a stdio call, per line would cost more
// than the search itself. How large a block is best depends on what standard
// output is (see choose_block_size); it never changes what is written. Past
// the first block the buffer has room for the rest of the line that crosses
// its end, and for the fixed-size copies below, which may run past the end of
// what they copy.
std::size_t block_size;
zeroed_vector<char> output;
char *block_end;

// Where the next line goes, whenever gen is entered or left. While a node's
// endings are written a local copy advances instead: the compiler must
// assume that any byte stored into a line may alias a global pointer, so it
// would reload one.
char *output_end;

// Writes what is left at the end of the run, and closes standard output: a
// file system may report a write that failed only then, as NFS does for a
// full quota.
void finish_output() {
  write_all(output.data(), static_cast<std::size_t>(output_end - output.data()));
#ifdef _WIN32
  const int closed = _close(1);
#else
  const int closed = close(1);
#endif
  if (closed != 0) {
    fail(std::string("write error: ") + std::strerror(errno));
  }
}

// Writes the first block, and moves the rest of the line that ended at `out`
// to the front, as often as it takes for a line longer than a block; returns
// where the next line goes, always within the first block. Kept out of line:
// it runs once in many thousand lines.
[[gnu::noinline]] char *write_block(char *out) {
  while (out >= block_end) {
    write_all(output.data(), block_size);
    const auto carried = static_cast<std::size_t>(out - block_end);
    std::memmove(output.data(), block_end, carried);
    out = output.data() + carried;
  }
  return out;
}

#ifndef _WIN32
// Whether this process may run on one processor only, as `taskset -c N` or a
// container's set of processors allows: a reader that it starts, or is
// started beside, then takes turns with it on that processor.
bool allowed_one_processor() {
#ifdef CPU_COUNT
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  return sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) == 1;
#else
  return false;
#endif
}
#endif

// The block through a pipe whose reader may run beside the program. The
// benchmark builds the program with other sizes too, which it then takes
// whatever processors it may run on.
#ifndef _WIN32
#ifdef D_AS_BACK_PIPE_BLOCK
constexpr std::size_t pipe_block = D_AS_BACK_PIPE_BLOCK;
constexpr bool pipe_block_fixed = true;
#else
constexpr std::size_t pipe_block = std::size_t{1} << 13;
constexpr bool pipe_block_fixed = false;
#endif
#endif

// Chooses the block size for what standard output is. Through a pipe, the
// writer and its reader take turns when a block fills the pipe, so a small
// pipe is first asked to grow (a refusal, such as from the per-user pipe
// quota, only leaves it as it is), and a block is at most a quarter of what
// it then holds: the next block is made while the reader takes the last.
// Where the reader may run on another processor, small blocks are faster
// than a quarter of 1 MiB, to cat and to wc -l alike, and pipe_block is the
// fastest of the sizes that `bench/run pipe-block` times (its dated results
// in bench/results/ hold the figures): the reader is woken as each write
// ends, so it copies one block out while the program makes the next.
// Where the two take turns on one processor, each block costs a switch
// between them, and the quarter is best. Files and devices take large
// blocks best; a file system's preferred size is kept whole.
std::size_t choose_block_size() {
#ifdef _WIN32
  // Older Windows consoles fail writes much larger than 64 KiB.
  return std::size_t{1} << 16;
#else
  constexpr std::size_t large_block = std::size_t{1} << 18;
  // A pipe holds at least a page, and so takes a block of one at once.
  constexpr std::size_t smallest_pipe_block = std::size_t{1} << 12;
  // A preferred size above this is taken for what it is, a hint: the
  // buffer is as large as a block.
  constexpr std::size_t largest_preferred_block = std::size_t{1} << 20;
  struct stat status {};
  if (fstat(1, &status) != 0) {
    return large_block; // the first write reports what is wrong
  }
  if (S_ISFIFO(status.st_mode)) {
    std::size_t capacity = std::size_t{1} << 16; // the usual, where it cannot be asked
#if defined(F_SETPIPE_SZ) && defined(F_GETPIPE_SZ)
    constexpr int wanted_capacity = 1 << 20;     // what an unprivileged process may ask for
    int actual = fcntl(1, F_GETPIPE_SZ);
    if (actual > 0 && actual < wanted_capacity) {
      const int grown = fcntl(1, F_SETPIPE_SZ, wanted_capacity);
      actual = std::max(actual, grown);
    }
    if (actual > 0) {
      capacity = static_cast<std::size_t>(actual);
    }
#endif
    const std::size_t quarter = std::clamp(capacity / 4, smallest_pipe_block, large_block);
    if (!pipe_block_fixed && allowed_one_processor()) {
      return quarter;
    }
    return std::min(pipe_block, quarter);
  }
  const auto preferred = static_cast<std::size_t>(status.st_blksize);
  if (preferred > large_block && preferred <= largest_preferred_block) {
    return preferred;
  }
  return large_block;
#endif
}

// The tests build the program with blocks of a few dozen bytes too, an odd
// number, whatever standard output is: small totals then cross a block's end
// every few lines, at every offset within a line.
#ifdef D_AS_BACK_BLOCK_SIZE
constexpr std::size_t fixed_block_size = D_AS_BACK_BLOCK_SIZE;
#else
constexpr std::size_t fixed_block_size = 0; // chosen for what standard output is
#endif

// Returns where the line after the one that ended at `out` goes.
char *next_line(char *out) { return out < block_end ? out : write_block(out); }

// text[0, text_end[d]) spells a[0], ..., a[d - 1], each followed by '+': the
// prefix shared by every line below depth d. Like `a`, it keeps leftovers
// beyond the current depth.
zeroed_vector<char> text;
zeroed_vector<std::size_t> text_end;

// A prefix of at most `wide_prefix` bytes stays in registers while a node's
// endings are written, in one of two widths; a longer one is copied in
// blocks of `copy_block` bytes for each line. The tests build the program
// with narrower widths and shorter blocks too, so that small totals take
// every width and copy prefixes of many blocks.
#ifndef D_AS_BACK_COPY_BLOCK
#define D_AS_BACK_COPY_BLOCK 32
#endif
constexpr std::size_t copy_block = D_AS_BACK_COPY_BLOCK;
#ifndef D_AS_BACK_WIDE_PREFIX
#define D_AS_BACK_WIDE_PREFIX 32
#endif
constexpr std::size_t wide_prefix = D_AS_BACK_WIDE_PREFIX;
constexpr std::size_t narrow_prefix = wide_prefix / 2;
static_assert(narrow_prefix > 0 && wide_prefix <= copy_block,
              "a prefix kept in registers is taken from one block");

// Puts the prefix [prefix, prefix + size) in whole blocks of `copy_block`
// bytes, which may run past its end; returns where it ends.
char *put_prefix(char *out, const char *prefix, std::size_t size) {
  std::memcpy(out, prefix, copy_block);
  for (std::size_t copied = copy_block; copied < size; copied += copy_block) {
    std::memcpy(out + copied, prefix + copied, copy_block);
  }
  return out + size;
}

// Room for the decimal digits of an int32_t and what follows them.
constexpr int number_room = 16;

char *put_digits(char *out, std::int32_t value) {
  return std::to_chars(out, out + number_room, value).ptr;
}

char *put_line_end(char *out) {
  std::memcpy(out, line_end, sizeof line_end - 1);
  return out + sizeof line_end - 1;
}

// The largest first summand of the rest r that four larger summands can
// follow: f + (f + 1) + (f + 2) + (f + 3) + (f + 4) <= r.
std::int32_t largest_first_of_five(std::int32_t rest) { return std::max(0, (rest - 10) / 5); }

// The endings of lines, spelled once. Every sum of the rest r whose first
// summand f is above largest_first_of_five(r) ends within four summands. For
// each rest up to `ending_limit` the table holds all of those endings that
// are admissible on their own, in listing order, each spelled with its line
// end in one slot: f alone (f = r), and each f, s, ... of two to four
// summands with no two equal consecutive steps. A prefix ending in l rules out two things
// more: the first summand that repeats its last step, and, for each f, the
// endings whose step s - f repeats f - l. An ending's key is 2f - s, which
// equals l exactly then, kept in a byte: where it is negative, the byte holds
// 256 + 2f - s, which is above f as s <= 256 - f, and so matches no l either.
// f alone has the key 0.
//
// So a node with rest r and last summand l takes the endings of r whose first
// summand is above l, which lead the table of r, skips the run of the
// excluded first summand, and drops those whose key is l. It calls gen only
// for the first summands up to largest_first_of_five(r), whose sums come
// after all of these. A node then writes about 200 lines where it would
// otherwise make as many calls.
//
// Up to the rest 256 the table takes 2.6 MiB and its index 131 KiB, and it
// covers every total that can be listed in full. A rest's endings are
// spelled when a node first needs them, so that the first line comes at once:
// a node's rest is above every summand before it, so a total above
// 256 * 257 / 2 needs none of them. Larger rests come only with totals far
// too large to list in full; gen tries their candidates one at a time. The
// tests build the program with a much lower limit too.
#ifndef D_AS_BACK_ENDING_LIMIT
#define D_AS_BACK_ENDING_LIMIT 256
#endif
constexpr std::int32_t ending_limit = D_AS_BACK_ENDING_LIMIT;
// An ending: its text with the line end, the text's length, and its key.
struct Ending {
  char text[14];
  std::uint8_t size;
  std::uint8_t key;
};
// Up to the rest 256 a key that matters is below 256, and the longest
// ending, 48+49+51+100, takes 12 characters before its line end.
static_assert(sizeof(Ending) == 16 && ending_limit <= 256 &&
                  12 + sizeof line_end - 1 <= sizeof Ending::text,
              "an ending is copied whole, in one 16-byte copy");
constexpr std::int32_t no_step = -1; // what a node of depth 0 compares the keys with

// endings_of[r] holds the endings of the rest r, once a node has needed them.
// For 0 <= f <= r + 1, endings_above[row(r) + f] is the end of the run of
// r's endings whose first summand is above f, which starts at
// endings_above[row(r) + r].
std::vector<std::vector<Ending>> endings_of;
zeroed_vector<std::uint32_t> endings_above;
std::size_t row(std::int32_t rest) {
  return static_cast<std::size_t>(rest) * static_cast<std::size_t>(rest + 3) / 2;
}

// Appends to `endings` each admissible completion of `rest` that follows the
// summand `last`, reached by the step `step` (0 for the first summand), after
// the ending's text [spelling, end) so far, whose key is `key`.
void spell_completions(std::vector<Ending> &endings, const char *spelling, char *end,
                       std::int32_t rest, std::int32_t last, std::int32_t step, std::uint8_t key) {
  if (rest == 0) {
    Ending ending{};
    const auto size = static_cast<std::size_t>(put_line_end(end) - spelling);
    std::memcpy(ending.text, spelling, size);
    ending.size = static_cast<std::uint8_t>(size);
    ending.key = key;
    endings.push_back(ending);
    return;
  }
  // From `rest` itself down, as gen takes them, but for the values that
  // leave no room for a larger summand.
  for (std::int32_t next = rest; next > last; next = next == rest ? (rest - 1) / 2 : next - 1) {
    if (next - last == step) {
      continue;
    }
    *end = '+';
    spell_completions(endings, spelling, put_digits(end + 1, next), rest - next, next, next - last,
                      step != 0 ? key : static_cast<std::uint8_t>(2 * last - next));
  }
}

// Spells the endings of `rest` and their index, for the first node that
// needs them.
void spell_endings(std::int32_t rest) {
  std::vector<Ending> &endings = endings_of[static_cast<std::size_t>(rest)];
  std::uint32_t *const above = endings_above.data() + row(rest);
  above[rest + 1] = 0; // no ending starts above r + 1, nor above r
  for (std::int32_t f = rest; f >= 0; --f) {
    above[f] = static_cast<std::uint32_t>(endings.size());
    if (f > largest_first_of_five(rest)) {
      // Room for an ending and for what to_chars may take past its end.
      std::array<char, std::size_t{3} * number_room> spelling{};
      spell_completions(endings, spelling.data(), put_digits(spelling.data(), f), rest - f, f, 0,
                        0);
    }
  }
}

// Puts the prefix text[0, prefix_size) followed by each of the endings
// [ending, last) whose key is not `step_key`. A prefix of at most
// `prefix_room` bytes (narrow_prefix or wide_prefix) stays in registers
// while the run lasts; with 0, it may be longer and is copied in blocks.
template <std::size_t prefix_room>
[[gnu::always_inline]] inline char *put_endings(char *out, std::size_t prefix_size,
                                                const Ending *ending, const Ending *const last,
                                                std::int32_t step_key) {
  const char *const prefix = text.data();
  std::array<char, copy_block> head;
  std::memcpy(head.data(), prefix, copy_block);
  char *const full = block_end;
  const std::size_t longest_line = prefix_size + sizeof(Ending);
  while (ending < last) {
    // As many lines as the buffer surely has room for: all of them, unless
    // the block is nearly full.
    const Ending *stop = last;
    const auto room = static_cast<std::size_t>(full - out);
    if (static_cast<std::size_t>(last - ending) * longest_line > room) {
      stop = ending + room / longest_line + 1;
    }
    // Two lines a pass: the loop's own test was a tenth of its work.
#pragma GCC unroll 2
    for (; ending < stop; ++ending) {
      // Read before the line's stores, which as far as the compiler knows may
      // change the table: read after them, each is loaded again, and the key
      // decides a branch that mispredicts on every ending dropped, where now
      // it selects the next line's start.
      const std::int32_t key = ending->key;
      const std::size_t size = ending->size;
      char *line = nullptr;
      if constexpr (prefix_room > 0) {
        std::memcpy(out, head.data(), prefix_room);
        line = out + prefix_size;
      } else {
        line = put_prefix(out, prefix, prefix_size);
      }
      std::memcpy(line, ending, sizeof(Ending));
      // An ending with the step key is written too, and then not kept: the
      // next line goes over it. Skipping it instead would split the loop's
      // one straight path.
      out = key != step_key ? line + size : out;
    }
    if (out >= full) {
      out = write_block(out);
    }
  }
  return out;
}

// Puts the lines of a node whose prefix is text[0, prefix_size): the endings
// of its rest whose first summand is above `last` and not `skipped`, but
// for those whose key is `step_key`. The prefix decides how it is copied.
template <std::size_t prefix_room>
char *put_node_endings(char *out, std::size_t prefix_size, std::int32_t remaining,
                       std::int32_t last, std::int32_t skipped, std::int32_t step_key) {
  std::vector<Ending> &endings = endings_of[static_cast<std::size_t>(remaining)];
  if (endings.empty()) {
    spell_endings(remaining);
  }
  const Ending *const row_endings = endings.data();
  const std::uint32_t *const above = endings_above.data() + row(remaining);
  out = put_endings<prefix_room>(out, prefix_size, row_endings + above[remaining],
                                 row_endings + above[skipped], step_key);
  return put_endings<prefix_room>(out, prefix_size, row_endings + above[skipped - 1],
                                  row_endings + above[last], step_key);
}

// Places the summand v at depth `at`: stores it in the working sequence and
// spells it, followed by '+', after the prefix of that depth.
void place(std::size_t at, std::int32_t v) {
  a[at] = v;
  char *const end = put_digits(text.data() + text_end[at], v);
  *end = '+';
  text_end[at + 1] = static_cast<std::size_t>(end + 1 - text.data());
}

// On entry: a[0] < ... < a[depth - 1], all positive, with no two equal
// consecutive steps, and they add up to the total less `remaining`, which is
// 0 or above a[depth - 1]: no caller enters a branch that cannot end in a
// line. Lists every admissible completion, largest next summand first.
void gen(std::int32_t remaining, std::int32_t depth) {
  const auto at = static_cast<std::size_t>(depth);
  if (remaining == 0) {
    // The line end takes the place of the last '+'; only the total 0 has no
    // summand before it.
    char *const end = put_prefix(output_end, text.data(), text_end[at]) - (depth > 0 ? 1 : 0);
    output_end = next_line(put_line_end(end));
    return;
  }
  const std::int32_t last = depth == 0 ? 0 : a[at - 1];
  const std::int32_t lowest = last + 1;
  // The next summand may not repeat the last step. 0 excludes nothing; it
  // stands too for a value above `remaining`, which no candidate reaches and
  // which may not fit 32 bits.
  std::int32_t excluded = 0;
  if (depth >= 2 && std::int64_t{2} * last - a[at - 2] <= remaining) {
    excluded = 2 * last - a[at - 2];
  }

  // The candidates left to gen, from v down: past `remaining` itself, only
  // those that leave room for a larger summand after them.
  std::int32_t v = (remaining - 1) / 2;
  if (remaining <= ending_limit) {
    const std::int32_t skipped = excluded != 0 ? excluded : remaining + 1;
    const std::int32_t step_key = depth == 0 ? no_step : last;
    const std::size_t prefix_size = text_end[at];
    if (prefix_size <= narrow_prefix) {
      output_end = put_node_endings<narrow_prefix>(output_end, prefix_size, remaining, last,
                                                   skipped, step_key);
    } else if (prefix_size <= wide_prefix) {
      output_end = put_node_endings<wide_prefix>(output_end, prefix_size, remaining, last, skipped,
                                                 step_key);
    } else {
      output_end = put_node_endings<0>(output_end, prefix_size, remaining, last, skipped, step_key);
    }
    v = largest_first_of_five(remaining);
  } else if (remaining != excluded) {
    place(at, remaining);
    gen(0, depth + 1);
  }
  for (; v >= lowest; --v) {
    if (v != excluded) {
      place(at, v);
      gen(remaining - v, depth + 1);
    }
  }
}

// Sizes the working sequence and the buffers for `total`: a sum has at most
// k summands where 1 + 2 + ... + k <= total. The working sequence alone is
// sized by the total, one element per unit, far beyond what the search
// reaches: that is the program's contract for its largest totals, that a
// total whose sequence cannot be had is refused before anything is written.
// On a 32-bit machine 2147483647 asks for 8 GiB and ends in "cannot
// allocate", as the 64-bit program does where the system cannot commit it;
// where it can, only the start of the sequence is ever touched.
void allocate(std::int32_t total) {
  a = decltype(a)(static_cast<std::size_t>(total));
  std::size_t max_summands = 0;
  while (std::uint64_t{max_summands + 1} * (max_summands + 2) / 2 <=
         static_cast<std::uint64_t>(total)) {
    ++max_summands;
  }
  const std::size_t max_text = max_summands * (number_room + 1);
  text = decltype(text)(max_text + copy_block);
  text_end = decltype(text_end)(max_summands + 2);
  text_end[0] = 0; // the prefix of depth 0 is empty
  output = decltype(output)(block_size + max_text + sizeof(Ending) + copy_block);
  output_end = output.data();
  block_end = output.data() + block_size;
  const std::int32_t largest_rest = std::min(total, ending_limit);
  endings_of.resize(static_cast<std::size_t>(largest_rest) + 1);
  endings_above = decltype(endings_above)(row(largest_rest + 1));
}

// Standard input, read for the total as C++ reads it, through a buffer that
// waits where the input is non-blocking and nothing has come yet: stdio
// would take the EAGAIN for an error and end the input. A read error ends
// the input too, which the stream cannot tell from its end, so the error is
// kept for read_total to report.
struct waiting_input : std::streambuf {
  std::array<char, 4096> bytes{};
  // The end of what the last read took in, which may run past what the
  // stream is given (see underflow).
  char *read_end = bytes.data();
  bool ended = false;
  int error = 0;

  int_type underflow() override {
    while (!ended) {
#ifdef _WIN32
      const int got = _read(0, bytes.data(), static_cast<unsigned>(bytes.size()));
#else
      const ssize_t got = read(0, bytes.data(), bytes.size());
#endif
      if (got > 0) {
        read_end = bytes.data() + got;
        char *given_end = read_end;
#ifdef _WIN32
        // Standard input is read in binary, so that what is left unread can
        // be given back byte for byte; a Ctrl-Z ends it, as in text mode. A
        // "\r\n" needs no translation: '\r' is white space, and ends a number.
        if (auto *const control_z = static_cast<char *>(std::memchr(bytes.data(), '\x1a', got))) {
          given_end = control_z;
          ended = true;
        }
#endif
        // Set even where the read gives the stream nothing, a Ctrl-Z at its
        // start: what leave_the_rest gives back is counted from here.
        setg(bytes.data(), bytes.data(), given_end);
        if (given_end == bytes.data()) {
          break;
        }
        return traits_type::to_int_type(bytes[0]);
      }
      if (got == 0) {
        break;
      }
      if (errno == EINTR) {
        continue;
      }
#ifndef _WIN32
      if ((errno == EAGAIN || errno == EWOULDBLOCK) && wait_for(0, POLLIN)) {
        continue;
      }
#endif
      error = errno;
      break;
    }
    ended = true;
    return traits_type::eof();
  }

  // Moves the offset of standard input back to where the stream stopped,
  // over what the last read took in beyond it, as stdio does when it closes
  // a stream: several programs in turn may read one file, as a shell script
  // does, and the next one starts there. A pipe, a socket or a terminal
  // cannot seek, and what it gave is lost, as with any reader that buffers.
  void leave_the_rest() {
    const auto unread = read_end - gptr();
    if (unread <= 0) {
      return;
    }
#ifdef _WIN32
    struct _stat input_status {};
    if (_fstat(0, &input_status) == 0 && (input_status.st_mode & _S_IFMT) == _S_IFREG) {
      _lseeki64(0, -static_cast<long long>(unread), SEEK_CUR);
    }
#else
    lseek(0, -static_cast<off_t>(unread), SEEK_CUR);
#endif
  }
};

// Reads the total by formatted extraction: leading white space skipped, an
// optional sign, digits up to the first other character. No digit gives 0, a
// value out of range gives the nearest limit, and nothing after it is waited
// for or used: where standard input can seek, it is left just after the
// number, before the run can end in any way.
std::int32_t read_total() {
  waiting_input buffer;
  std::istream input(&buffer);
  const auto fail_if_unreadable = [&buffer] {
    if (buffer.error != 0) {
      fail(std::string("cannot read standard input: ") + std::strerror(buffer.error));
    }
  };
  input >> std::ws;
  const bool total_given = input.peek() != std::char_traits<char>::eof();
  std::int32_t total = 0;
  if (total_given) {
    input >> total;
  }
  // Also where no total was found: a Ctrl-Z that ended the input on
  // Windows is the next reader's.
  buffer.leave_the_rest();
  fail_if_unreadable();
  if (!total_given) {
    fail("no total given on standard input");
  }
  return total;
}

} // namespace

int main() {
#if defined(__i386__) && defined(__SSE2__)
  // The 32-bit x86 program is built for SSE2, which a processor from before
  // 2001 may lack: without this, the first copy of a line would end the run
  // with an illegal instruction. Nothing before it uses SSE2: the C and C++
  // runtimes that start the program are built for the original i686.
  __builtin_cpu_init();
  if (!__builtin_cpu_supports("sse2")) {
    fail("this program needs a processor with SSE2");
  }
#endif
#ifdef _WIN32
  // Line ends are written explicitly; text mode would double the "\r".
  // Standard input is read in binary too, for waiting_input to count what
  // it gives back.
  _setmode(1, _O_BINARY);
  _setmode(0, _O_BINARY);
  struct _stat output_status {};
  output_is_pipe = _fstat(1, &output_status) == 0 && (output_status.st_mode & _S_IFMT) == _S_IFIFO;
#endif
  const std::int32_t total = read_total();
  if (total < 0) {
    fail("negative total " + std::to_string(total));
  }
  block_size = fixed_block_size != 0 ? fixed_block_size : choose_block_size();
  try {
    allocate(total);
  } catch (const std::exception &) {
    // bad_alloc, or length_error where the size exceeds what a vector can hold.
    fail("cannot allocate the working sequence for total " + std::to_string(total));
  }
  try {
    gen(total, 0);
  } catch (const std::bad_alloc &) {
    // A rest's endings get their memory when a node first needs them.
    fail("cannot allocate the table of endings");
  }
  finish_output();
  return EXIT_SUCCESS;
}
