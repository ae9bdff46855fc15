/* Linked into every program of the sanitized build. An allocation that
 * cannot be had returns null there, as it does in every other build, so
 * that the program and the tests' probe answer a refusal as they would:
 * AddressSanitizer would otherwise end the process with a report of its
 * own, and with the status 1 that both give to other failures. A flag
 * that ASAN_OPTIONS names is still taken from there. */
const char *__asan_default_options(void);
const char *__asan_default_options(void) { return "allocator_may_return_null=1"; }
