/* Preloaded into the program under test: the size of every write to
 * standard output is written to standard error, one line each. */
#define _GNU_SOURCE
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

ssize_t write(int fd, const void *data, size_t size) {
  if (fd == 1) {
    char line[32];
    const int length = snprintf(line, sizeof line, "%zu\n", size);
    syscall(SYS_write, 2, line, (size_t)length);
  }
  return syscall(SYS_write, fd, data, size);
}
