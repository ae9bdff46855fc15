/* Preloaded into the program under test: pipes cannot be resized, as when
 * the per-user pipe quota is used up. Where D_AS_BACK_PIPE_CAPACITY is set,
 * a pipe says that it holds that many bytes, as one that another process
 * sized would: the program's choice is then seen for any size, whatever
 * sizes this host lets a pipe have. Every other fcntl is passed on. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

int fcntl(int fd, int command, ...) {
  if (command == F_SETPIPE_SZ) {
    errno = EPERM;
    return -1;
  }
  va_list arguments;
  va_start(arguments, command);
  const long argument = va_arg(arguments, long);
  va_end(arguments);
  const long result = syscall(SYS_fcntl, fd, command, argument);
  const char *capacity = getenv("D_AS_BACK_PIPE_CAPACITY");
  if (command == F_GETPIPE_SZ && result > 0 && capacity != NULL) {
    return (int)strtol(capacity, NULL, 10);
  }
  return (int)result;
}

/* The same function under the name that 64-bit file offsets select. */
int fcntl64(int fd, int command, ...) __attribute__((alias("fcntl")));
