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
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <winerror.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Storage that the system hands out already zeroed, as calloc's is. A search
// touches only the start of the working sequence and of the text buffers,
// which are sized for the worst case: their zeros are left to the system's
// untouched pages instead of being written, which for the largest total would
// mean 8 GiB before the first line, and as much resident memory.
template <typename T> struct zeroed_allocator {
  using value_type = T;
  zeroed_allocator() = default;
  template <typename U> explicit zeroed_allocator(const zeroed_allocator<U> & /*unused*/) {}

  T *allocate(std::size_t count) {
    void *storage = std::calloc(count, sizeof(T));
    if (storage == nullptr) {
      throw std::bad_alloc();
    }
    return static_cast<T *>(storage);
  }
  void deallocate(T *storage, std::size_t /*count*/) { std::free(storage); }

  // An element made without a value is already 0. Elements made from values
  // are left to std::allocator_traits.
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
// The C runtime turns the system's codes for a pipe whose reader has gone
// into EINVAL, "Invalid argument"; the code it keeps says what happened.
bool reader_gone() {
  return errno == EINVAL && (_doserrno == ERROR_BROKEN_PIPE || _doserrno == ERROR_NO_DATA ||
                             _doserrno == ERROR_PIPE_NOT_CONNECTED);
}
#endif

// Writes all of [data, data + size) to standard output, resuming after short
// and interrupted writes. The first real failure ends the run: a listing cut
// short must never look complete.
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
      if (reader_gone()) {
        errno = EPIPE;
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

// Where the next line goes, whenever gen is entered or left. Within a call of
// gen a local copy advances instead: the compiler must assume that any byte
// stored into a line may alias a global pointer, so it would reload one.
char *output_end;

// Writes what is left at the end of the run.
void flush_output() {
  write_all(output.data(), static_cast<std::size_t>(output_end - output.data()));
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

// Chooses the block size for what standard output is. Through a pipe, the
// writer and its reader take turns when a block fills the pipe, so a small
// pipe is first asked to grow (a refusal, such as from the per-user pipe
// quota, only leaves it as it is), and a block is a quarter of what it then
// holds: the next block is made while the reader takes the last. Files and
// devices take large blocks best; a file system's preferred size is kept
// whole.
std::size_t choose_block_size() {
#ifdef _WIN32
  // Older Windows consoles fail writes much larger than 64 KiB.
  return std::size_t{1} << 16;
#else
  constexpr std::size_t large_block = std::size_t{1} << 18;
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
    return std::clamp(capacity / 4, std::size_t{1} << 12, large_block);
  }
  const auto preferred = static_cast<std::size_t>(status.st_blksize);
  if (preferred > large_block && preferred <= (std::size_t{1} << 20)) {
    return preferred;
  }
  return large_block;
#endif
}

// Returns where the line after the one that ended at `out` goes.
char *next_line(char *out) { return out < block_end ? out : write_block(out); }

// text[0, text_end[d]) spells a[0], ..., a[d - 1], each followed by '+': the
// prefix shared by every line below depth d. Like `a`, it keeps leftovers
// beyond the current depth.
zeroed_vector<char> text;
zeroed_vector<std::size_t> text_end;

constexpr std::size_t copy_block = 32;

// With `one_block`, the caller knows that the prefix fits one block, and the
// test goes out of its loop.
template <bool one_block = false>
char *put_prefix(char *out, const char *prefix, std::size_t size) {
  std::memcpy(out, prefix, copy_block);
  if (!one_block) {
    for (std::size_t copied = copy_block; copied < size; copied += copy_block) {
      std::memcpy(out + copied, prefix + copied, copy_block);
    }
  }
  return out + size;
}

// The numbers of a listing are formatted once: slot n of `summand_text` holds
// n followed by '+', slot n of `last_text` holds n followed by the line end,
// and the last byte of a slot holds the length of its text. Lines are put
// together from these slots with fixed-size copies. Slots are filled up to
// the total, the largest number a listing holds; numbers beyond the tables,
// which only totals far too large to list in full reach, are formatted on
// the spot.
constexpr std::size_t slot_size = 8;
constexpr std::int32_t spelled_limit = 1 << 12;
using Slot = std::array<char, slot_size>;
Slot summand_text[spelled_limit + 1];
Slot last_text[spelled_limit + 1];

// Room for the decimal digits of an int32_t and what follows them; copies of
// this size may overrun what they copy.
constexpr int number_room = 16;

char *put_digits(char *out, std::int32_t value) {
  return std::to_chars(out, out + number_room, value).ptr;
}

char *put_line_end(char *out) {
  std::memcpy(out, line_end, sizeof line_end - 1);
  return out + sizeof line_end - 1;
}

char *put_slot(char *out, const Slot &slot) {
  std::memcpy(out, slot.data(), slot_size);
  return out + slot.back();
}

// Puts `value` followed by '+'.
char *put_summand(char *out, std::int32_t value) {
  if (value <= spelled_limit) {
    return put_slot(out, summand_text[value]);
  }
  char *end = put_digits(out, value);
  *end = '+';
  return end + 1;
}

// Puts `value` and the line end.
char *put_last(char *out, std::int32_t value) {
  if (value <= spelled_limit) {
    return put_slot(out, last_text[value]);
  }
  return put_line_end(put_digits(out, value));
}

// The pairs that complete a line, formatted once: pair_text[pair_start[r] + i]
// holds v+w and the line end, where v = (r - 1) / 2 - i and w = r - v, for
// v from (r - 1) / 2 down to r / 3, the pairs that the search puts for the
// rest r; its last byte holds the length of its text. One copy then puts
// both summands. Kept for the rests up to `paired_limit`, which takes a few
// pages: larger rests come only with totals far too large to list.
constexpr std::int32_t paired_limit = 512;
using Pair_slot = std::array<char, 16>;
std::vector<Pair_slot> pair_text;
std::array<std::size_t, paired_limit + 1> pair_start;

void spell_numbers(std::int32_t total) {
  for (std::int32_t n = 0; n <= std::min(total, spelled_limit); ++n) {
    char *end = put_digits(summand_text[n].data(), n);
    *end++ = '+';
    summand_text[n].back() = static_cast<char>(end - summand_text[n].data());
    end = put_line_end(put_digits(last_text[n].data(), n));
    last_text[n].back() = static_cast<char>(end - last_text[n].data());
  }
  for (std::int32_t rest = 0; rest <= std::min(total, paired_limit); ++rest) {
    pair_start[static_cast<std::size_t>(rest)] = pair_text.size();
    for (std::int32_t v = (rest - 1) / 2; v >= std::max(1, rest / 3); --v) {
      std::array<char, 2 * slot_size> spelled{};
      char *const end = put_last(put_summand(spelled.data(), v), rest - v);
      Pair_slot pair{};
      std::copy(spelled.data(), end, pair.begin());
      pair.back() = static_cast<char>(end - spelled.data());
      pair_text.push_back(pair);
    }
  }
}

// Puts the lines prefix v+w for v from `largest` down to `smallest`, with
// w = remaining - v, except where v is one of the two excluded values. With
// `paired`, the caller knows that the pairs of `remaining` are in pair_text.
template <bool paired, bool one_block>
char *put_pairs(char *out, std::size_t prefix_size, std::int32_t remaining, std::int32_t largest,
                std::int32_t smallest, std::int32_t excluded, std::int32_t excluded_pair) {
  const char *const prefix = text.data();
  if constexpr (paired) {
    // Pair i is v = largest - i: largest is always (remaining - 1) / 2.
    const Pair_slot *const pairs =
        pair_text.data() + pair_start[static_cast<std::size_t>(remaining)];
    const std::int32_t count = largest - smallest + 1;
    const std::int32_t skipped = largest - excluded;
    const std::int32_t skipped_pair = largest - excluded_pair;
    for (std::int32_t i = 0; i < count; ++i) {
      // An excluded pair is written too, and then not kept: the next line goes
      // over it. Skipping it instead would split the loop's one straight path.
      char *const line = put_prefix<one_block>(out, prefix, prefix_size);
      std::memcpy(line, pairs[i].data(), sizeof(Pair_slot));
      const bool kept = (i != skipped) & (i != skipped_pair);
      out = next_line(kept ? line + pairs[i].back() : out);
    }
  } else {
    for (std::int32_t v = largest; v >= smallest; --v) {
      // The same, one summand at a time.
      char *const line = out;
      out = put_last(put_summand(put_prefix(out, prefix, prefix_size), v), remaining - v);
      const bool kept = (v != excluded) & (v != excluded_pair);
      out = next_line(kept ? out : line);
    }
  }
  return out;
}

// Puts the completions of the prefix text[0, prefix_size) by at most two
// summands, largest first: the one summand `remaining`, then the pairs v,
// remaining - v for v from (remaining - 1) / 2, the largest that leaves a
// larger summand after it, down to `smallest`. The summand after the prefix
// may not be `excluded`, which would repeat the last step, nor may the pair
// start with `excluded_pair`, which would make its step repeat the one before
// (0 excludes nothing).
//
// Inlined into both callers: the call alone cost a tenth of the run.
[[gnu::always_inline]] inline char *
put_short_completions(char *out, std::size_t prefix_size, std::int32_t remaining,
                      std::int32_t smallest, std::int32_t excluded, std::int32_t excluded_pair) {
  const char *const prefix = text.data();
  if (remaining != excluded) {
    out = next_line(put_last(put_prefix(out, prefix, prefix_size), remaining));
  }
  const std::int32_t largest = (remaining - 1) / 2;
  // Rests beyond the table come only with totals far too large to list.
  if (remaining > paired_limit) {
    return put_pairs<false, false>(out, prefix_size, remaining, largest, smallest, excluded,
                                   excluded_pair);
  }
  if (prefix_size > copy_block) {
    return put_pairs<true, false>(out, prefix_size, remaining, largest, smallest, excluded,
                                  excluded_pair);
  }
  return put_pairs<true, true>(out, prefix_size, remaining, largest, smallest, excluded,
                               excluded_pair);
}

// Places the summand v at depth `at`: stores it in the working sequence and
// spells it after the prefix of that depth; returns where the prefix that
// ends with v ends.
std::size_t place(std::size_t at, std::int32_t v) {
  a[at] = v;
  return static_cast<std::size_t>(put_summand(text.data() + text_end[at], v) - text.data());
}

// On entry: a[0] < ... < a[depth - 1], all positive, with no two equal
// consecutive steps, and they add up to the total less `remaining`, which is
// 0 (only for the total 0) or above a[depth - 1]: no caller enters a branch
// that cannot end in a line. Lists every admissible completion, largest next
// summand first.
void gen(std::int32_t remaining, std::int32_t depth) {
  const auto at = static_cast<std::size_t>(depth);
  if (remaining == 0) {
    // Only the total 0 gets here: every other sum is completed by
    // put_short_completions.
    output_end = next_line(put_line_end(put_prefix(output_end, text.data(), text_end[at])));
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

  // A pair v, w must start from v = remaining / 3 up: below it, the rest
  // w = remaining - v is at least 2v + 3, and those sums come below, with v
  // as the summand placed. Nor may w repeat the step to v, which rules out
  // the v with w - v = v - last.
  std::int32_t excluded_pair = 0;
  if (depth >= 1 && (remaining + last) % 3 == 0) {
    excluded_pair = (remaining + last) / 3;
  }
  char *out = put_short_completions(output_end, text_end[at], remaining,
                                    std::max(lowest, remaining / 3), excluded, excluded_pair);

  // The rest: v followed by two or more summands, so remaining - v >= 2v + 3,
  // largest first. First the v after which too little is left for three more
  // summands above v, remaining - v < 3v + 6: their lines end one or two
  // summands after v and are put here without a call of gen, which most calls
  // would be. For them (remaining - v) / 3 is at most v + 1, so their pairs
  // start right above v, and the pair that would repeat the step to v starts
  // at (remaining - v + v) / 3, whatever v is. v is at most a third of the
  // total, so 2v fits.
  const std::int32_t deepest = (remaining - 6) / 4; // the largest v with three more above it
  const std::int32_t next_excluded_pair = remaining % 3 == 0 ? remaining / 3 : 0;
  std::int32_t v = (remaining - 3) / 3;
  for (; v > deepest && v >= lowest; --v) {
    if (v == excluded) {
      continue;
    }
    const std::int32_t next_excluded = depth >= 1 ? 2 * v - last : 0;
    out = put_short_completions(out, place(at, v), remaining - v, v + 1, next_excluded,
                                next_excluded_pair);
  }
  for (; v >= lowest; --v) {
    if (v == excluded) {
      continue;
    }
    text_end[at + 1] = place(at, v);
    output_end = out;
    gen(remaining - v, depth + 1);
    out = output_end;
  }
  output_end = out;
}

// Sizes the working sequence and the buffers for `total`: a sum has at most
// k summands where 1 + 2 + ... + k <= total.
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
  output = decltype(output)(block_size + max_text + number_room + copy_block);
  output_end = output.data();
  block_end = output.data() + block_size;
  spell_numbers(total);
}

// Reads the total by formatted extraction: leading white space skipped, an
// optional sign, digits up to the first other character. No digit gives 0, a
// value out of range gives the nearest limit, and nothing after it is read.
std::int32_t read_total() {
  std::cin >> std::ws;
  if (std::cin.peek() == std::char_traits<char>::eof()) {
    fail("no total given on standard input");
  }
  std::int32_t total = 0;
  std::cin >> total;
  return total;
}

} // namespace

int main() {
#ifdef _WIN32
  // Line ends are written explicitly; text mode would double the "\r".
  _setmode(1, _O_BINARY);
#endif
  const std::int32_t total = read_total();
  if (total < 0) {
    fail("negative total " + std::to_string(total));
  }
  block_size = choose_block_size();
  try {
    allocate(total);
  } catch (const std::exception &) {
    // bad_alloc, or length_error where the size exceeds what a vector can hold.
    fail("cannot allocate the working sequence for total " + std::to_string(total));
  }
  gen(total, 0);
  flush_output();
  return EXIT_SUCCESS;
}
