/* Preloaded into the program under test: standard output is full at the
 * first write, as a non-blocking pipe is while its reader is late, or, where
 * D_AS_BACK_FAILING_POLL_INPUT is set, standard input is empty at the first
 * read, as a non-blocking pipe is while its writer is late; and the wait for
 * it fails: first interrupted, which is to be waited out, then for want of
 * memory, which is not. */
#define _GNU_SOURCE
#include <errno.h>
#include <poll.h>
#include <stddef.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

/* The descriptor that must be waited for: 0 or 1. */
static int waited_for(void) { return getenv("D_AS_BACK_FAILING_POLL_INPUT") != NULL ? 0 : 1; }

ssize_t read(int fd, void *data, size_t size) {
  static unsigned calls;
  if (fd == 0 && waited_for() == 0 && calls++ == 0) {
    errno = EAGAIN;
    return -1;
  }
  return syscall(SYS_read, fd, data, size);
}

ssize_t write(int fd, const void *data, size_t size) {
  static unsigned calls;
  if (fd == 1 && waited_for() == 1 && calls++ == 0) {
    errno = EAGAIN;
    return -1;
  }
  return syscall(SYS_write, fd, data, size);
}

int poll(struct pollfd *descriptors, nfds_t count, int timeout_ms) {
  static unsigned calls;
  switch (calls++) {
  case 0:
    errno = EINTR;
    return -1;
  case 1:
    errno = ENOMEM;
    return -1;
  default: {
    const struct timespec timeout = {timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
    return ppoll(descriptors, count, timeout_ms < 0 ? NULL : &timeout, NULL);
  }
  }
}
