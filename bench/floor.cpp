// The floor of a sink, for the benchmark: writes the bytes of a file made in
// advance to standard output in blocks of the size that it is given, through
// a pipe grown as d_as_back grows it, and computes nothing. The file is
// mapped from the page cache, so each byte is copied once, as the program
// copies the bytes it makes. The block size is the caller's, not a copy of
// the program's choice, so that the floor can show whether that choice is
// right.
//
// With --first-block it writes the file's first block over and over, to the
// file's size: what the sink's own copy costs, with every byte it copies
// from in the cache.
//
// usage: floor [--first-block] BLOCK_BYTES FILE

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

// A pipe is asked to grow to 1 MiB, as d_as_back asks, where pipes can be
// sized (Linux).
void grow_pipe() {
#if defined(F_SETPIPE_SZ) && defined(F_GETPIPE_SZ)
  struct stat status {};
  if (fstat(1, &status) == 0 && S_ISFIFO(status.st_mode)) {
    constexpr int wanted_capacity = 1 << 20;
    if (fcntl(1, F_GETPIPE_SZ) < wanted_capacity) {
      fcntl(1, F_SETPIPE_SZ, wanted_capacity);
    }
  }
#endif
}

// The mapping is read in at once where the system can be asked to (Linux),
// so that no page fault is timed.
#ifdef MAP_POPULATE
constexpr int read_in_at_once = MAP_POPULATE;
#else
constexpr int read_in_at_once = 0;
#endif

[[noreturn]] void fail(const char *what) {
  std::fprintf(stderr, "floor: %s: %s\n", what, std::strerror(errno));
  std::exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char **argv) {
  const bool first_block_only = argc == 4 && std::strcmp(argv[1], "--first-block") == 0;
  const std::size_t block_size = argc >= 3 ? std::strtoul(argv[argc - 2], nullptr, 10) : 0;
  if ((argc != 3 && !first_block_only) || block_size == 0) {
    std::fprintf(stderr, "usage: floor [--first-block] BLOCK_BYTES FILE\n");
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
    void *const mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | read_in_at_once, file, 0);
    if (mapped == MAP_FAILED) {
      fail(path);
    }
    bytes = static_cast<const char *>(mapped);
  }
  grow_pipe();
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
