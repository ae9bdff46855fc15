/* Preloaded into the program under test: counts, for standard input and
 * standard output, the reads or writes that found them not ready (EAGAIN),
 * the waits for them that ended ready, and the reads or writes tried again
 * after EAGAIN with no such wait between: a program that spins rather than
 * waits makes those, however little of a busy processor it gets. At exit
 * it writes one line to standard error:
 *   input N not ready, N waits, N unwaited; output N not ready, N waits, N unwaited */
#define _GNU_SOURCE
#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static struct {
  unsigned long not_ready, waits, unwaited;
  int must_wait;
} stream[2];

/* Before a read of standard input (0) or a write of standard output (1). */
static void trying(int fd) {
  if (stream[fd].must_wait) {
    ++stream[fd].unwaited;
  }
}

static void tried(int fd, long result, int error) {
  if (result < 0 && (error == EAGAIN || error == EWOULDBLOCK)) {
    ++stream[fd].not_ready;
    stream[fd].must_wait = 1;
  }
}

ssize_t read(int fd, void *data, size_t size) {
  if (fd != 0) {
    return syscall(SYS_read, fd, data, size);
  }
  trying(0);
  const long got = syscall(SYS_read, fd, data, size);
  tried(0, got, errno);
  return got;
}

ssize_t write(int fd, const void *data, size_t size) {
  if (fd != 1) {
    return syscall(SYS_write, fd, data, size);
  }
  trying(1);
  const long written = syscall(SYS_write, fd, data, size);
  tried(1, written, errno);
  return written;
}

int poll(struct pollfd *descriptors, nfds_t count, int timeout_ms) {
  const struct timespec timeout = {timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
  const int ready = ppoll(descriptors, count, timeout_ms < 0 ? NULL : &timeout, NULL);
  for (nfds_t i = 0; ready > 0 && i < count; ++i) {
    const int fd = descriptors[i].fd;
    if ((fd == 0 || fd == 1) && descriptors[i].revents != 0) {
      ++stream[fd].waits;
      stream[fd].must_wait = 0;
    }
  }
  return ready;
}

__attribute__((destructor)) static void report(void) {
  char line[160];
  const int length =
      snprintf(line, sizeof line,
               "input %lu not ready, %lu waits, %lu unwaited; output %lu not ready, %lu waits, "
               "%lu unwaited\n",
               stream[0].not_ready, stream[0].waits, stream[0].unwaited, stream[1].not_ready,
               stream[1].waits, stream[1].unwaited);
  syscall(SYS_write, 2, line, (size_t)length);
}
