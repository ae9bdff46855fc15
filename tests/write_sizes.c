/* Preloaded into the program under test: the size of every write to
 * standard output is written to standard error, one line each, after a
 * first line "pipe N" where standard output is a pipe that holds N bytes
 * as the program left it, when it first writes. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

ssize_t write(int fd, const void *data, size_t size) {
  static int writes;
  if (fd == 1) {
    char line[32];
    if (writes++ == 0) {
      const long capacity = syscall(SYS_fcntl, 1, F_GETPIPE_SZ);
      if (capacity > 0) {
        const int length = snprintf(line, sizeof line, "pipe %ld\n", capacity);
        syscall(SYS_write, 2, line, (size_t)length);
      }
    }
    const int length = snprintf(line, sizeof line, "%zu\n", size);
    syscall(SYS_write, 2, line, (size_t)length);
  }
  return syscall(SYS_write, fd, data, size);
}
