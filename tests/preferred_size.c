/* Preloaded into the program under test: standard output says that its
 * file system prefers writes of D_AS_BACK_PREFERRED_SIZE bytes, as some
 * file systems do (NFS, XFS with large I/O, some FUSE ones), where this
 * host's may not. Every other file is as it is. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <sys/stat.h>

static void prefer(int fd, blksize_t *preferred) {
  const char *const size = getenv("D_AS_BACK_PREFERRED_SIZE");
  if (fd == 1 && size != NULL) {
    *preferred = (blksize_t)atol(size);
  }
}

int fstat(int fd, struct stat *status) {
  int (*const real)(int, struct stat *) = (int (*)(int, struct stat *))dlsym(RTLD_NEXT, "fstat");
  const int result = real(fd, status);
  if (result == 0) {
    prefer(fd, &status->st_blksize);
  }
  return result;
}

#ifdef __GLIBC__
/* The same under the name that 64-bit file offsets select, which glibc
 * has and musl does not. */
int fstat64(int fd, struct stat64 *status) {
  int (*const real)(int, struct stat64 *) =
      (int (*)(int, struct stat64 *))dlsym(RTLD_NEXT, "fstat64");
  const int result = real(fd, status);
  if (result == 0) {
    prefer(fd, &status->st_blksize);
  }
  return result;
}
#endif
