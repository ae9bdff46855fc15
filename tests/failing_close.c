/* Preloaded into the program under test: closing standard output fails
 * with an I/O error, as on a file system that reports a failed write only
 * when the file is closed. */
#define _GNU_SOURCE
#include <errno.h>
#include <sys/syscall.h>
#include <unistd.h>

int close(int fd) {
  if (fd == 1) {
    errno = EIO;
    return -1;
  }
  return (int)syscall(SYS_close, fd);
}
