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

/* Reads standard input (0) or writes standard output (1) by the system
 * call NUMBER, counted. */
static long counted(long number, int fd, void *data, size_t size) {
  if (stream[fd].must_wait) {
    ++stream[fd].unwaited;
  }
  const long result = syscall(number, fd, data, size);
  if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
    ++stream[fd].not_ready;
    stream[fd].must_wait = 1;
  }
  return result;
}

ssize_t read(int fd, void *data, size_t size) {
  return fd == 0 ? counted(SYS_read, 0, data, size) : syscall(SYS_read, fd, data, size);
}

ssize_t write(int fd, const void *data, size_t size) {
  return fd == 1 ? counted(SYS_write, 1, (void *)data, size) : syscall(SYS_write, fd, data, size);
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
