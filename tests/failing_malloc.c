/* Preloaded into the program under test: once the listing has begun, that
 * is after the first write to standard output, every request for memory of
 * 256 bytes or more fails, as when memory runs out mid-listing. */
#define _GNU_SOURCE
#include <errno.h>
#include <stddef.h>
#include <sys/syscall.h>
#include <unistd.h>

void *__libc_malloc(size_t size);

static int listing_begun;

ssize_t write(int fd, const void *data, size_t size) {
  if (fd == 1) {
    listing_begun = 1;
  }
  return syscall(SYS_write, fd, data, size);
}

void *malloc(size_t size) {
  if (listing_begun && size >= 256) {
    errno = ENOMEM;
    return NULL;
  }
  return __libc_malloc(size);
}
