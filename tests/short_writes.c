/* Preloaded into the program under test: every write to standard output
 * takes at most a few bytes, and every third one is interrupted before it
 * transfers anything. */
#define _GNU_SOURCE
#include <errno.h>
#include <sys/syscall.h>
#include <unistd.h>

ssize_t write(int fd, const void *data, size_t size) {
  static unsigned calls;
  if (fd == 1) {
    if (++calls % 3 == 0) {
      errno = EINTR;
      return -1;
    }
    if (size > 7) {
      size = 7;
    }
  }
  return syscall(SYS_write, fd, data, size);
}
