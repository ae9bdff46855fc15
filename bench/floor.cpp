// The floor of a sink, for the benchmark: writes the bytes of a file made in
// advance to standard output, in the blocks that d_as_back uses for that
// sink and through a pipe grown as d_as_back grows it, and computes nothing.
// The file is mapped from the page cache, so each byte is copied once, as
// the program copies the bytes it makes.
//
// With --first-block it writes the file's first block over and over, to the
// file's size: what the sink's own copy costs, with every byte it copies
// from in the cache.
//
// usage: floor [--first-block] FILE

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
  const bool first_block_only = argc == 3 && std::strcmp(argv[1], "--first-block") == 0;
  if (argc != 2 && !first_block_only) {
    std::fprintf(stderr, "usage: floor [--first-block] FILE\n");
    return 2;
  }
  const char *const path = argv[argc - 1];
  const int file = open(path, O_RDONLY);
  struct stat status {};
  if (file < 0 || fstat(file, &status) != 0) {
    fail(path);
  }
  const auto size = static_cast<std::size_t>(status.st_size);
  const char *bytes = nullptr;
  if (size > 0) {
    void *const mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file, 0);
    if (mapped == MAP_FAILED) {
      fail(path);
    }
    bytes = static_cast<const char *>(mapped);
  }
  const std::size_t block_size = choose_block_size();
  for (std::size_t done = 0; done < size;) {
    // Within the first block, from where the last write left off.
    const std::size_t at = first_block_only ? done % block_size : done;
    const ssize_t written = write(
        1, bytes + at, std::min(first_block_only ? block_size - at : block_size, size - done));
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
