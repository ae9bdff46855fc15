/* What this host allows the tests: the one place that asks, so that a test
 * that needs what a host may lack skips, or expects what the program then
 * does, for the host's own reason.
 *
 * usage: host_allows QUESTION [BYTES]
 *   processor        prints the first processor that this process may run on
 *   processors       prints how many processors this process may run on
 *   pipe-grows BYTES a new pipe may be grown to hold BYTES
 *   reserve BYTES    one block of BYTES may be had, as the program asks for
 *                    its working sequence (calloc), though never written
 *   chroot           this account may change its root directory: as root,
 *                    or as root of a user namespace of its own
 * Exits 0 where the host allows it; else 77, which the tests count as a
 * skip, with the reason on standard output; 2 for a question it does not
 * know. */
#define _GNU_SOURCE
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#ifdef __linux__
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#endif

enum { allowed = 0, refused = 77, unknown = 2 };

/* Says why, at once: a child that refuses ends by _exit, which leaves
 * stdio's buffers unwritten. */
static int refuse(const char *what, int error) {
  printf("%s: %s\n", what, strerror(error));
  fflush(stdout);
  return refused;
}

#ifdef __linux__
/* Prints the first processor that this process may run on, or, with
 * `how_many`, how many it may run on. */
static int allowed_processors(int how_many) {
  cpu_set_t processors;
  CPU_ZERO(&processors);
  if (sched_getaffinity(0, sizeof processors, &processors) != 0) {
    return refuse("cannot read this process's processors", errno);
  }
  if (how_many) {
    printf("%d\n", CPU_COUNT(&processors));
    return allowed;
  }
  for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
    if (CPU_ISSET(processor, &processors)) {
      printf("%d\n", processor);
      return allowed;
    }
  }
  printf("this process may run on no processor that it can name\n");
  return refused;
}

static int pipe_grows(long bytes) {
  int ends[2];
  if (pipe(ends) != 0) {
    return refuse("cannot make a pipe", errno);
  }
  const int capacity = fcntl(ends[1], F_SETPIPE_SZ, (int)bytes);
  const int error = errno;
  close(ends[0]);
  close(ends[1]);
  if (capacity < 0) {
    char what[64];
    snprintf(what, sizeof what, "a pipe cannot hold %ld bytes", bytes);
    return refuse(what, error);
  }
  return allowed;
}

static int write_file(const char *path, const char *text) {
  FILE *file = fopen(path, "w");
  if (file == NULL) {
    return -1;
  }
  const int written = fputs(text, file) >= 0;
  return fclose(file) == 0 && written ? 0 : -1;
}

/* Tried in a child, so that the namespace and the new root stay there. */
static int may_chroot(void) {
  const pid_t child = fork();
  if (child < 0) {
    return refuse("cannot start a child", errno);
  }
  if (child == 0) {
    const uid_t user = geteuid();
    const gid_t group = getegid();
    if (user != 0) {
      char map[64];
      if (unshare(CLONE_NEWUSER) != 0) {
        _exit(refuse("cannot make a user namespace", errno));
      }
      snprintf(map, sizeof map, "0 %u 1\n", (unsigned)user);
      if (write_file("/proc/self/uid_map", map) != 0) {
        _exit(refuse("cannot map this account to root in a user namespace", errno));
      }
      snprintf(map, sizeof map, "0 %u 1\n", (unsigned)group);
      if (write_file("/proc/self/setgroups", "deny") != 0 ||
          write_file("/proc/self/gid_map", map) != 0) {
        _exit(refuse("cannot map this account's group in a user namespace", errno));
      }
    }
    _exit(chroot("/") == 0 ? allowed : refuse("cannot change the root directory", errno));
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    printf("the child that tried it did not end by itself\n");
    return refused;
  }
  return WEXITSTATUS(status);
}
#endif

static int reserve(long long bytes) {
  void *const block =
      bytes > 0 && (unsigned long long)bytes <= SIZE_MAX ? calloc(1, (size_t)bytes) : NULL;
  if (block == NULL) {
    char what[64];
    snprintf(what, sizeof what, "cannot reserve %lld bytes in one block", bytes);
    return refuse(what, ENOMEM);
  }
  free(block);
  return allowed;
}

int main(int argc, char **argv) {
  const char *const question = argc > 1 ? argv[1] : "";
  const long long bytes = argc > 2 ? atoll(argv[2]) : 0;
  if (strcmp(question, "reserve") == 0 && argc == 3) {
    return reserve(bytes);
  }
#ifdef __linux__
  if (strcmp(question, "processor") == 0 && argc == 2) {
    return allowed_processors(0);
  }
  if (strcmp(question, "processors") == 0 && argc == 2) {
    return allowed_processors(1);
  }
  if (strcmp(question, "pipe-grows") == 0 && argc == 3 && bytes > 0 && bytes <= 1 << 30) {
    return pipe_grows((long)bytes);
  }
  if (strcmp(question, "chroot") == 0 && argc == 2) {
    return may_chroot();
  }
#else
  if (strcmp(question, "processor") == 0 || strcmp(question, "processors") == 0 ||
      strcmp(question, "pipe-grows") == 0 || strcmp(question, "chroot") == 0) {
    printf("the tests ask this only of Linux\n");
    return refused;
  }
#endif
  fprintf(stderr, "usage: host_allows processor | processors | pipe-grows BYTES | "
                  "reserve BYTES | chroot\n");
  return unknown;
}
