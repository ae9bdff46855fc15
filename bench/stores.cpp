// The stores alone, for the benchmark: as many bytes as a listing, in lines
// of its average length, each made by the two 16-byte copies that a line
// needs at the least (its prefix, and its ending at the middle of the line),
// in blocks of 256 KiB written to standard output. No line is computed and
// every line is the same, so nothing cheaper makes a listing of that size.
//
// usage: stores BYTES LINES    (the size and the line count of a listing)

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

[[noreturn]] void fail(const char *what) {
  std::fprintf(stderr, "stores: %s: %s\n", what, std::strerror(errno));
  std::exit(EXIT_FAILURE);
}

void write_all(const char *data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(1, data, size);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      fail("write error");
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: stores BYTES LINES\n");
    return 2;
  }
  const std::size_t bytes = std::strtoull(argv[1], nullptr, 10);
  const std::size_t lines = std::strtoull(argv[2], nullptr, 10);
  if (lines == 0 || bytes < lines) {
    std::fprintf(stderr, "stores: a listing has at least one byte a line\n");
    return 2;
  }
  const std::size_t line_size = (bytes + lines / 2) / lines;
  const std::size_t ending_at = line_size / 2;
  constexpr std::size_t block_size = std::size_t{1} << 18;
  constexpr std::size_t copy = 16;

  std::array<char, copy> prefix{};
  std::array<char, copy> ending{};
  prefix.fill('1');
  ending.fill('2');
  ending[copy - 1] = '\n';
  std::vector<char> buffer(block_size + line_size + copy);
  const char *const block_end = buffer.data() + block_size;
  char *out = buffer.data();
  std::size_t left = bytes;
  while (left > 0) {
    while (out < block_end) {
      std::memcpy(out, prefix.data(), copy);
      std::memcpy(out + ending_at, ending.data(), copy);
      out += line_size;
    }
    const std::size_t size = std::min(block_size, left);
    write_all(buffer.data(), size);
    left -= size;
    const auto carried = static_cast<std::size_t>(out - block_end);
    std::memmove(buffer.data(), block_end, carried);
    out = buffer.data() + carried;
  }
  return EXIT_SUCCESS;
}
