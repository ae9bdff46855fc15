// d_as_back: reads a total from standard input and lists, one per line, every
// strictly increasing sum of positive integers equal to it in which no three
// consecutive summands are equally spaced, in descending lexicographic order.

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

// Lines are gathered here and written in large blocks; a write per line would
// cost far more than the search itself.
constexpr std::size_t output_capacity = 1 << 17;
char output[output_capacity];
std::size_t output_size = 0;

void flush_output() {
  write_all(output, output_size);
  output_size = 0;
}

void put(const std::string &text) {
  if (output_size + text.size() > output_capacity) {
    flush_output();
  }
  if (text.size() > output_capacity) {
    write_all(text.data(), text.size());
    return;
  }
  std::memcpy(output + output_size, text.data(), text.size());
  output_size += text.size();
}

// Writes a[0], ..., a[depth - 1] joined by "+" as one line.
void write_line(std::int32_t depth) {
  std::string line;
  char digits[16];
  for (std::int32_t d = 0; d < depth; ++d) {
    if (d > 0) {
      line += '+';
    }
    const auto result = std::to_chars(std::begin(digits), std::end(digits), a[d]);
    line.append(digits, result.ptr);
  }
  line += line_end;
  put(line);
}

// On entry: a[0] < ... < a[depth - 1], all positive, with no two equal
// consecutive steps, and they add up to the total less `remaining`.
// Lists every admissible completion, largest next summand first.
void gen(std::int32_t remaining, std::int32_t depth) {
  if (remaining == 0) {
    write_line(depth);
    return;
  }
  const std::int32_t lowest = depth == 0 ? 1 : a[depth - 1] + 1;
  if (remaining < lowest) {
    return;
  }
  for (std::int32_t v = remaining; v >= lowest; --v) {
    // Equal steps would make the last three summands equally spaced.
    if (depth >= 2 && v - a[depth - 1] == a[depth - 1] - a[depth - 2]) {
      continue;
    }
    a[depth] = v;
    gen(remaining - v, depth + 1);
  }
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
    a.assign(static_cast<std::size_t>(total), 0);
  } catch (const std::exception &) {
    // bad_alloc, or length_error where the size exceeds what a vector can hold.
    fail("cannot allocate the working sequence for total " + std::to_string(total));
  }
  gen(total, 0);
  flush_output();
  return EXIT_SUCCESS;
}
