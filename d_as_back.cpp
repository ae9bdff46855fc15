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
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// The working sequence: a[d] is the summand placed at depth d of the search.
// Elements at and beyond the current depth hold leftovers and are never read.
std::vector<std::int32_t> a;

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
      fail(std::string("write error: ") + std::strerror(errno));
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Lines are assembled in one large buffer and written in big blocks: a write,
// or even a stdio call, per line would cost more than the search itself.
// Past `flush_mark` the buffer has room for the longest line and for the
// fixed-size copies below, which may run past the end of what they copy.
constexpr std::size_t output_capacity = 1 << 17;
std::vector<char> output;
char *flush_mark;

// Where the next line goes, whenever gen is entered or left. Within a call of
// gen a local copy advances instead: the compiler must assume that any byte
// stored into a line may alias a global pointer, so it would reload one.
char *output_end;

void flush_output() {
  write_all(output.data(), static_cast<std::size_t>(output_end - output.data()));
  output_end = output.data();
}

// Ends the line that runs up to `out` and returns where the next one starts.
char *end_line(char *out) {
  std::memcpy(out, line_end, sizeof line_end - 1);
  out += sizeof line_end - 1;
  if (out > flush_mark) {
    output_end = out;
    flush_output();
    return output_end;
  }
  return out;
}

// text[0, text_end[d]) spells a[0], ..., a[d - 1], each followed by '+': the
// prefix shared by every line below depth d. Like `a`, it keeps leftovers
// beyond the current depth.
std::vector<char> text;
std::vector<std::size_t> text_end;

constexpr std::size_t copy_block = 32;

char *put_prefix(char *out, const char *prefix, std::size_t size) {
  for (std::size_t copied = 0; copied < size; copied += copy_block) {
    std::memcpy(out + copied, prefix + copied, copy_block);
  }
  return out + size;
}

// The numbers of a listing are formatted once, into `spelled`: slot n holds
// the digits of n, and its last byte their count. Lines are put together from
// these slots with fixed-size copies. Slots are filled up to the total, the
// largest number a listing holds; beyond the table, which only totals far too
// large to list in full reach, numbers are formatted on the spot.
constexpr std::size_t slot_size = 8;
constexpr std::int32_t spelled_limit = 1 << 16;
std::array<char, slot_size> spelled[spelled_limit + 1];

// Decimal digits of an int32_t, with room to spare: copies of this size may
// overrun what they copy.
constexpr int number_room = 16;

void spell_numbers(std::int32_t total) {
  for (std::int32_t n = 0; n <= std::min(total, spelled_limit); ++n) {
    std::array<char, slot_size> &slot = spelled[n];
    const auto result = std::to_chars(slot.data(), slot.data() + slot_size - 1, n);
    slot[slot_size - 1] = static_cast<char>(result.ptr - slot.data());
  }
}

char *put_number(char *out, std::int32_t value) {
  if (value <= spelled_limit) {
    const std::array<char, slot_size> &slot = spelled[value];
    std::memcpy(out, slot.data(), slot_size);
    return out + slot[slot_size - 1];
  }
  return std::to_chars(out, out + number_room, value).ptr;
}

// On entry: a[0] < ... < a[depth - 1], all positive, with no two equal
// consecutive steps, and they add up to the total less `remaining`.
// Lists every admissible completion, largest next summand first.
void gen(std::int32_t remaining, std::int32_t depth) {
  const char *const prefix = text.data();
  const std::size_t prefix_size = text_end[static_cast<std::size_t>(depth)];
  char *out = output_end;

  if (remaining == 0) {
    // Only the total 0 gets here: every other sum is completed in its
    // parent's loops below.
    output_end = end_line(put_prefix(out, prefix, prefix_size));
    return;
  }
  const std::int32_t lowest = depth == 0 ? 1 : a[depth - 1] + 1;
  if (remaining < lowest) {
    return;
  }
  // The next summand may not repeat the last step; 0 excludes nothing.
  const std::int64_t excluded = depth >= 2 ? std::int64_t{2} * a[depth - 1] - a[depth - 2] : 0;

  if (remaining != excluded) {
    out = end_line(put_number(put_prefix(out, prefix, prefix_size), remaining));
  }

  // Below v = remaining, v must leave room for a larger summand after it:
  // remaining - v >= v + 1.
  const std::int32_t largest = (remaining - 1) / 2;

  // From v = remaining / 3 up, the rest w = remaining - v is below 2v + 3,
  // too small to split into two summands above v: the one completion is v, w.
  // Most lines end this way. There w may not repeat the step to v either,
  // which rules out at most the v with w - v = v - a[depth - 1], that is
  // 3v = remaining + a[depth - 1].
  const std::int32_t last_pairs = std::max(lowest, remaining / 3);
  std::int64_t excluded_pair = 0;
  if (depth >= 1 && (std::int64_t{remaining} + a[depth - 1]) % 3 == 0) {
    excluded_pair = (std::int64_t{remaining} + a[depth - 1]) / 3;
  }
  for (std::int32_t v = largest; v >= last_pairs; --v) {
    if (v != excluded && v != excluded_pair) {
      out = put_number(put_prefix(out, prefix, prefix_size), v);
      *out++ = '+';
      out = end_line(put_number(out, remaining - v));
    }
  }
  output_end = out;

  // Below that, v is followed by two or more summands.
  char *const spelled_at = text.data() + prefix_size;
  for (std::int32_t v = std::min(largest, last_pairs - 1); v >= lowest; --v) {
    if (v != excluded) {
      a[depth] = v;
      char *const spelled_end = put_number(spelled_at, v);
      *spelled_end = '+';
      text_end[static_cast<std::size_t>(depth) + 1] =
          static_cast<std::size_t>(spelled_end + 1 - text.data());
      gen(remaining - v, depth + 1);
    }
  }
}

// Sizes the working sequence and the buffers for `total`: a sum has at most
// k summands where 1 + 2 + ... + k <= total.
void allocate(std::int32_t total) {
  a.assign(static_cast<std::size_t>(total), 0);
  std::size_t max_summands = 0;
  while ((max_summands + 1) * (max_summands + 2) / 2 <= static_cast<std::size_t>(total)) {
    ++max_summands;
  }
  const std::size_t max_text = max_summands * (number_room + 1);
  text.assign(max_text + copy_block, 0);
  text_end.assign(max_summands + 2, 0);
  output.assign(output_capacity + max_text + number_room + copy_block, 0);
  output_end = output.data();
  flush_mark = output.data() + output_capacity;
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
