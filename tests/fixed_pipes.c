/* Preloaded into the program under test: pipes cannot be resized, as when
 * the per-user pipe quota is used up. Every other fcntl is passed on. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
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
  return (int)syscall(SYS_fcntl, fd, command, argument);
}

/* The same function under the name that 64-bit file offsets select. */
int fcntl64(int fd, int command, ...) __attribute__((alias("fcntl")));
