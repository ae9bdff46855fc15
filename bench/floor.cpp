// The floor of a sink, for the benchmark: writes the bytes of a file made in
// advance to standard output, in the blocks that d_as_back uses for that
// sink and through a pipe grown as d_as_back grows it, and computes nothing.
// The file is mapped from the page cache, so each byte is copied once, as
// the program copies the bytes it makes.
//
// usage: floor FILE

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// d_as_back's choice of block size, for Linux.
std::size_t choose_block_size() {
  constexpr std::size_t large_block = std::size_t{1} << 18;
  struct stat status {};
  if (fstat(1, &status) != 0) {
    return large_block;
  }
  if (S_ISFIFO(status.st_mode)) {
    constexpr int wanted_capacity = 1 << 20;
    int actual = fcntl(1, F_GETPIPE_SZ);
    if (actual > 0 && actual < wanted_capacity) {
      actual = std::max(actual, fcntl(1, F_SETPIPE_SZ, wanted_capacity));
    }
    const std::size_t capacity = actual > 0 ? static_cast<std::size_t>(actual) : 1 << 16;
    return std::clamp(capacity / 4, std::size_t{1} << 12, large_block);
  }
  const auto preferred = static_cast<std::size_t>(status.st_blksize);
  return preferred > large_block && preferred <= (std::size_t{1} << 20) ? preferred : large_block;
}

[[noreturn]] void fail(const char *what) {
  std::fprintf(stderr, "floor: %s: %s\n", what, std::strerror(errno));
  std::exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: floor FILE\n");
    return 2;
  }
  const int file = open(argv[1], O_RDONLY);
  struct stat status {};
  if (file < 0 || fstat(file, &status) != 0) {
    fail(argv[1]);
  }
  const auto size = static_cast<std::size_t>(status.st_size);
  const char *bytes = nullptr;
  if (size > 0) {
    void *const mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file, 0);
    if (mapped == MAP_FAILED) {
      fail(argv[1]);
    }
    bytes = static_cast<const char *>(mapped);
  }
  const std::size_t block_size = choose_block_size();
  for (std::size_t done = 0; done < size;) {
    const ssize_t written = write(1, bytes + done, std::min(block_size, size - done));
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      fail("write error");
    }
    done += static_cast<std::size_t>(written);
  }
  return EXIT_SUCCESS;
}
