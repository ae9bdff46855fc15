// Checks the program's listings against an enumerator built another way, and
// checks large listings line by line.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using Sum = std::vector<int>;

struct Result {
  std::string output;
  int status = -1;
};

// Runs `command` through the shell with `input` as standard input.
Result run_command(const std::string &command, const std::string &input) {
  const std::string line = "printf '%s' '" + input + "' | " + command;
  Result run;
  FILE *pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << line;
    return run;
  }
  char block[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, pipe)) > 0) {
    run.output.append(block, got);
  }
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The built programs, quoted for the shell, each after the emulator that
// runs it where the build is for another machine. D_AS_BACK_PROGRAM in the
// environment names another build of the program to test.
constexpr auto emulator = std::string_view(D_AS_BACK_EMULATOR);
std::string quoted_program(const char *path) {
  return std::string(emulator) + (emulator.empty() ? "'" : " '") + path + "'";
}
std::string program_under_test() {
  const char *const chosen = std::getenv("D_AS_BACK_PROGRAM");
  return quoted_program(chosen != nullptr ? chosen : D_AS_BACK_PROGRAM);
}
const std::string program = program_under_test();
const std::string baseline = quoted_program(D_AS_BACK_BASELINE);
// The program as a build that loads shared libraries, and so the shims: a
// static program takes its write and malloc from within itself.
const std::string preloadable = quoted_program(D_AS_BACK_PRELOADABLE);
// How the program's message begins where standard output fails; the reason
// follows.
constexpr const char *write_error = "d_as_back: write error: ";

// `program` with the shims preloaded, as a shell command. AddressSanitizer
// would otherwise refuse a library loaded before its own.
std::string with_shims(const std::string &shims, const std::string &program) {
  return "env LD_PRELOAD='" + shims + "' ASAN_OPTIONS=verify_asan_link_order=0 " + program;
}

// Whether a shim preloaded into the build that loads them reaches it: the
// one that reports each write's size says so. A build whose C library links
// every program statically, as musl's may, loads none.
bool preloaded_shims_load() {
  static const bool load = [] {
    const Result run = run_command(
        "{ " + with_shims(D_AS_BACK_WRITE_SIZES, preloadable) + " 2>&3 >/dev/null; } 3>&1", "1");
    return run.status == 0 && !run.output.empty();
  }();
  return load;
}

// Why `shims` cannot be preloaded into the program here, if they cannot: they
// are preloaded into what the shell starts, which under an emulator is the
// emulator; a shim that this system does not build is named by "".
std::string why_shims_cannot_reach_the_program(std::initializer_list<std::string_view> shims) {
  if (!emulator.empty()) {
    return "the preloaded shims would reach " + std::string(emulator) + ", not the program";
  }
  if (std::find(shims.begin(), shims.end(), "") != shims.end() ||
      std::string_view(D_AS_BACK_WRITE_SIZES).empty()) {
    return "a shim that it preloads is not built for this system: they are built for Linux, "
           "and the one that makes memory run out for glibc";
  }
  // The loader ends a path of LD_PRELOAD at a space or a colon; the shims
  // are all in one folder of the build.
  if (const std::string_view shim = D_AS_BACK_WRITE_SIZES;
      shim.find_first_of(" :") != std::string_view::npos) {
    return "the shims' folder holds a space or a colon, which LD_PRELOAD takes for the end of a "
           "path: " +
           std::string(shim);
  }
  if (!preloaded_shims_load()) {
    return "a preloaded shim does not reach the program: it is linked statically";
  }
  return {};
}
#define SKIP_UNLESS_PRELOADABLE(...)                                                               \
  if (const std::string why = why_shims_cannot_reach_the_program({__VA_ARGS__}); !why.empty())     \
  GTEST_SKIP() << why

Result run_program(int total) { return run_command(program, std::to_string(total)); }

// A new empty file of this test's own, named after `name`: two builds'
// tests may run at once.
std::string temporary_file(const std::string &name) {
  std::string path = testing::TempDir() + name + ".XXXXXX";
  const int descriptor = mkstemp(path.data());
  EXPECT_NE(descriptor, -1) << path;
  close(descriptor);
  return path;
}

// Asks tests/host_allows.c what this host allows: its status is 0 where
// it does, and its output the answer, or the reason why not.
Result host_allows(const std::string &question) {
  Result answer = run_command(quoted_program(D_AS_BACK_HOST_ALLOWS) + " " + question, "");
  EXPECT_TRUE(answer.status == 0 || answer.status == 77) << "host_allows " << question;
  if (!answer.output.empty() && answer.output.back() == '\n') {
    answer.output.pop_back();
  }
  return answer;
}

// `program` allowed the first processor that this test may run on, and no
// other: a container's set of processors need not hold processor 0.
std::string on_one_processor(const std::string &program) {
  const Result processor = host_allows("processor");
  EXPECT_EQ(processor.status, 0) << processor.output;
  return "taskset -c " + processor.output + " " + program;
}

// The oracle: every set of distinct parts, chosen largest part first, then
// the ones with two equal consecutive steps thrown out, then sorted.
void strict_partitions(int remaining, int largest, Sum &parts, std::vector<Sum> &found) {
  if (remaining == 0) {
    found.emplace_back(parts.rbegin(), parts.rend());
    return;
  }
  for (int part = std::min(remaining, largest); part >= 1; --part) {
    parts.push_back(part);
    strict_partitions(remaining - part, part - 1, parts, found);
    parts.pop_back();
  }
}

bool has_equal_steps(const Sum &sum) {
  for (std::size_t i = 2; i < sum.size(); ++i) {
    if (sum[i] - sum[i - 1] == sum[i - 1] - sum[i - 2]) {
      return true;
    }
  }
  return false;
}

std::string oracle_listing(int total) {
  std::vector<Sum> sums;
  Sum parts;
  strict_partitions(total, total, parts, sums);
  sums.erase(std::remove_if(sums.begin(), sums.end(), has_equal_steps), sums.end());
  std::sort(sums.begin(), sums.end(), std::greater<>());
  std::string listing;
  for (const Sum &sum : sums) {
    for (std::size_t i = 0; i < sum.size(); ++i) {
      listing += (i > 0 ? "+" : "") + std::to_string(sum[i]);
    }
    listing += '\n';
  }
  return listing;
}

// Completions of a sum whose last summand is `last`, reached by a step of
// `step` (0 when there is only one summand so far), with `remaining` left.
std::int64_t count_completions(int remaining, int last, int step,
                               std::map<std::tuple<int, int, int>, std::int64_t> &memo) {
  if (remaining == 0) {
    return 1;
  }
  const auto key = std::make_tuple(remaining, last, step);
  if (const auto found = memo.find(key); found != memo.end()) {
    return found->second;
  }
  std::int64_t count = 0;
  for (int next = last + 1; next <= remaining; ++next) {
    if (step == 0 || next - last != step) {
      count += count_completions(remaining - next, next, last == 0 ? 0 : next - last, memo);
    }
  }
  memo[key] = count;
  return count;
}

std::int64_t count_sums(int total) {
  std::map<std::tuple<int, int, int>, std::int64_t> memo;
  return count_completions(total, 0, 0, memo);
}

// Reads the summands of a line; check_lines compares the line with the sum
// written out again, which catches any stray character.
Sum parse_line(const std::string &line) {
  Sum sum;
  std::istringstream in(line);
  int summand = 0;
  char plus = 0;
  while (in >> summand) {
    sum.push_back(summand);
    if (!(in >> plus) || plus != '+') {
      break;
    }
  }
  return sum;
}

// Checks that every line of `output` is an admissible sum of `total` written
// without stray characters, and that the lines strictly descend; returns the
// number of lines.
std::int64_t check_lines(int total, const std::string &output) {
  std::istringstream lines(output);
  std::string line;
  Sum previous;
  std::int64_t count = 0;
  while (std::getline(lines, line)) {
    const Sum sum = parse_line(line);
    std::string rebuilt;
    int sum_of_summands = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
      rebuilt += (i > 0 ? "+" : "") + std::to_string(sum[i]);
      sum_of_summands += sum[i];
      if (i > 0 && sum[i] <= sum[i - 1]) {
        ADD_FAILURE() << "not increasing: " << line;
      }
    }
    if (sum.empty() || rebuilt != line || sum_of_summands != total || sum.front() < 1 ||
        has_equal_steps(sum) || (count > 0 && !(sum < previous))) {
      ADD_FAILURE() << "line " << count + 1 << ": '" << line << "'";
      return count;
    }
    previous = sum;
    ++count;
  }
  return count;
}

// Whether two listings are the same; if not, the first line where they part.
// GoogleTest's own message for two strings that differ is a diff that takes
// memory in the product of their line counts: gigabytes for the listing of
// 100.
testing::AssertionResult same_listing(const std::string &actual, const std::string &expected) {
  if (actual == expected) {
    return testing::AssertionSuccess();
  }
  const auto parting =
      std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  const auto offset = static_cast<std::size_t>(parting.first - actual.begin());
  // The line around `offset`; rfind gives npos, and so 0, on the first line.
  const auto line_at = [offset](const std::string &listing) {
    const std::size_t start = offset == 0 ? 0 : listing.rfind('\n', offset - 1) + 1;
    return listing.substr(start, listing.find('\n', start) - start);
  };
  return testing::AssertionFailure()
         << "line " << std::count(actual.begin(), parting.first, '\n') + 1 << " is '"
         << line_at(actual) << "', not '" << line_at(expected) << "' (" << actual.size()
         << " bytes in all, not " << expected.size() << ")";
}

TEST(Oracle, CountsAgreeWithKnownValues) {
  EXPECT_EQ(count_sums(7), 5);
  EXPECT_EQ(count_sums(40), 676);
  EXPECT_EQ(count_sums(100), 180551);
  EXPECT_EQ(oracle_listing(7), "7\n3+4\n2+5\n1+6\n1+2+4\n");
  EXPECT_EQ(oracle_listing(0), "\n");
}

TEST(Listing, MatchesOracleForEveryTotalUpTo60) {
  for (int total = 0; total <= 60; ++total) {
    const Result run = run_program(total);
    ASSERT_EQ(run.status, 0) << "total " << total;
    ASSERT_TRUE(same_listing(run.output, oracle_listing(total))) << "total " << total;
  }
}

TEST(Listing, LargeTotalsAreWellFormedAndComplete) {
  for (const int total : {100, 120}) {
    const Result run = run_program(total);
    ASSERT_EQ(run.status, 0) << "total " << total;
    EXPECT_EQ(check_lines(total, run.output), count_sums(total)) << "total " << total;
  }
}

// The plain search in bench/ lists the same bytes.
TEST(Listing, MatchesThePlainSearch) {
  for (const int total : {1, 2, 11, 64, 97, 100}) {
    const Result run = run_program(total);
    ASSERT_EQ(run.status, 0) << "total " << total;
    const Result plain = run_command(baseline, std::to_string(total));
    ASSERT_EQ(plain.status, 0) << "total " << total;
    EXPECT_TRUE(same_listing(run.output, plain.output)) << "total " << total;
  }
}

// Totals beyond the preformatted numbers: the start of the listing is well
// formed, and its first lines are those of the plain search.
TEST(Listing, HugeTotalsStartRight) {
  const int total = 200001;
  const std::string head = " | head -n ";
  const Result run = run_command(program + head + "100000", std::to_string(total));
  EXPECT_EQ(check_lines(total, run.output), 100000);
  const Result plain = run_command(baseline + head + "2000", std::to_string(total));
  EXPECT_TRUE(same_listing(run.output.substr(0, plain.output.size()), plain.output));
  EXPECT_EQ(std::count(plain.output.begin(), plain.output.end(), '\n'), 2000);
}

// Where standard output goes decides the block size: a pipe that grows, a pipe
// that cannot (its quota used up), a file. Each gets the whole listing, with
// lines across many block ends, also when every write is taken only in part.
// The pipe that cannot grow is written where the program may run on one
// processor only, so that its blocks are a quarter of that pipe.
TEST(Listing, EverySinkGetsTheWholeListing) {
  SKIP_UNLESS_PRELOADABLE(D_AS_BACK_FIXED_PIPES, D_AS_BACK_SHORT_WRITES);
  const int total = 100;
  const std::string expected = oracle_listing(total);
  const std::string file = temporary_file("d_as_back_listing");
  struct Sink {
    const char *name;
    std::string preload;
    std::string program;
    bool into_file;
  };
  for (const Sink &sink : {Sink{"a pipe", "", preloadable, false},
                           Sink{"a pipe that cannot grow", D_AS_BACK_FIXED_PIPES,
                                on_one_processor(preloadable), false},
                           Sink{"a file", "", preloadable, true}}) {
    for (const bool short_writing : {false, true}) {
      const std::string preload = sink.preload + (short_writing ? " " D_AS_BACK_SHORT_WRITES : "");
      // Standard error goes with the listing: a library that the loader
      // could not preload says so there, and the listing then differs.
      std::string command = with_shims(preload, sink.program);
      command += sink.into_file ? " > '" + file + "' 2>&1" : " 2>&1";
      Result run = run_command(command, std::to_string(total));
      if (sink.into_file) {
        std::ifstream written(file, std::ios::binary);
        run.output.assign(std::istreambuf_iterator<char>(written), {});
      }
      const std::string what = std::string(sink.name) + (short_writing ? ", short writes" : "");
      ASSERT_EQ(run.status, 0) << what;
      EXPECT_TRUE(same_listing(run.output, expected)) << what;
    }
  }
  std::remove(file.c_str());
}

// The peak resident memory of the process `pid` since it last started a
// program, in KiB. Its rusage would count what it was before: a child
// starts as a copy of the test process, which may by then be large.
long peak_resident_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::stol(line.substr(6));
    }
  }
  return -1;
}

// The working sequence of the largest total, 8 GiB, is reserved but never
// written: the first lines come at once, and the run stays small while its
// reader takes them.
TEST(Listing, LargestTotalStartsAtOnceInLittleMemory) {
  if (sizeof(void *) < 8) {
    GTEST_SKIP() << "the working sequence of the largest total needs a 64-bit address space; "
                    "e2e.failure checks that it fails here";
  }
  if (const Result refusal = host_allows("reserve 8589934588"); refusal.status != 0) {
    GTEST_SKIP() << refusal.output << "; e2e.failure checks that the program says so";
  }
  int input[2];
  int output[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(output), 0);
  const std::string command = "exec " + program;
  const pid_t child = fork();
  if (child == 0) {
    dup2(input[0], 0);
    dup2(output[1], 1);
    for (const int descriptor : {input[0], input[1], output[0], output[1]}) {
      close(descriptor);
    }
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  ASSERT_GT(child, 0);
  close(input[0]);
  close(output[1]);
  const std::string total = "2147483647";
  EXPECT_EQ(write(input[1], total.data(), total.size()), static_cast<ssize_t>(total.size()));
  close(input[1]);
  // The first lines, while the program waits for its reader to take more.
  std::string start;
  char block[1 << 12];
  ssize_t got = 0;
  while (std::count(start.begin(), start.end(), '\n') < 3 &&
         (got = read(output[0], block, sizeof block)) > 0) {
    start.append(block, static_cast<std::size_t>(got));
  }
  [[maybe_unused]] const long peak_kib = peak_resident_kib(child);
  close(output[0]);
  waitpid(child, nullptr, 0);
  start.resize(std::min(start.size(), std::size_t{55}));
  EXPECT_EQ(start, "2147483647\n1073741823+1073741824\n1073741822+1073741825\n");
#ifndef D_AS_BACK_SANITIZED // the sanitizers' own memory would be measured too
  if (!emulator.empty()) {
    return; // the emulator's own memory would be measured too
  }
#ifndef __linux__
  GTEST_SKIP() << "the start is right; its peak memory is read from /proc, as only Linux has it";
#endif
  EXPECT_GT(peak_kib, 0) << "no peak in /proc/" << child << "/status";
  EXPECT_LT(peak_kib, 8 * 1024) << "peak resident memory in KiB";
#endif
}

// A system that takes each write only in part, or not at all when interrupted,
// must still receive every byte: at the end of the run (60) and block after
// block (100).
TEST(Listing, ShortAndInterruptedWritesLoseNothing) {
  SKIP_UNLESS_PRELOADABLE(D_AS_BACK_SHORT_WRITES);
  for (const int total : {60, 100}) {
    const Result run =
        run_command(with_shims(D_AS_BACK_SHORT_WRITES, preloadable), std::to_string(total));
    ASSERT_EQ(run.status, 0) << "total " << total;
    EXPECT_TRUE(same_listing(run.output, oracle_listing(total))) << "total " << total;
  }
}

// A wait for a full output, or an empty input, that fails ends the run and
// says why; one that is interrupted is waited out.
TEST(Listing, AFailedWaitForOutputOrInputEndsTheRun) {
  SKIP_UNLESS_PRELOADABLE(D_AS_BACK_FAILING_POLL);
  const struct {
    const char *setting;
    const char *message;
  } waits[] = {{"", write_error},
               {"D_AS_BACK_FAILING_POLL_INPUT=1 ", "d_as_back: cannot read standard input: "}};
  for (const auto &wait : waits) {
    const Result run = run_command(
        with_shims(D_AS_BACK_FAILING_POLL, wait.setting + preloadable) + " 2>&1", "100");
    EXPECT_EQ(run.status, 1) << wait.message;
    // Where the failure is not seen, the output is the whole listing.
    EXPECT_TRUE(same_listing(run.output, wait.message + std::string(std::strerror(ENOMEM)) + "\n"));
  }
}

// A non-blocking output whose reader is late, and a non-blocking input whose
// writer is late, are waited for: each read or write that finds its stream
// not ready is followed by a wait for that stream before it is tried again.
// The shim counts the tries that no such wait came before, as a program
// that spins would make however little of a busy processor it gets: the
// verdict is a count, whatever the machine's load.
TEST(Listing, ANonBlockingStreamThatIsNotReadyIsWaitedFor) {
  SKIP_UNLESS_PRELOADABLE(D_AS_BACK_COUNTED_WAITS);
  const std::string non_blocking =
      "perl -e 'use Fcntl; my $handle = $ARGV[0] eq \"in\" ? \\*STDIN : \\*STDOUT; shift; "
      "fcntl($handle, F_SETFL, fcntl($handle, F_GETFL, 0) | O_NONBLOCK) or die \"fcntl: $!\"; "
      "exec @ARGV or die \"exec: $!\"' ";
  // Standard error, where the shim reports, is a file: a wait for the wrong
  // descriptor, always ready there, then makes the program spin, not hang.
  const std::string report = temporary_file("d_as_back_waits");
  const std::string counted =
      with_shims(D_AS_BACK_COUNTED_WAITS, preloadable) + " 2>'" + report + "'";
  const struct {
    const char *name;
    std::string command;
  } streams[] = {
      {"output", non_blocking + "out " + counted + " | { sleep 1; cat >/dev/null; }"},
      {"input", "{ sleep 1; echo 100; } | " + non_blocking + "in " + counted + " >/dev/null"}};
  for (const auto &stream : streams) {
    const Result run = run_command(stream.command + "; cat '" + report + "'", "100");
    EXPECT_EQ(run.status, 0) << stream.name;
    // The shim's line: "input N not ready, N waits, N unwaited; output ...".
    const std::size_t counts = run.output.find(std::string(stream.name) + " ");
    unsigned long not_ready = 0;
    unsigned long waits = 0;
    unsigned long unwaited = 0;
    ASSERT_TRUE(counts != std::string::npos &&
                std::sscanf(run.output.c_str() + counts + std::strlen(stream.name),
                            " %lu not ready, %lu waits, %lu unwaited", &not_ready, &waits,
                            &unwaited) == 3)
        << stream.name << ": " << run.output;
    EXPECT_GT(not_ready, 0U) << stream.name << " was never found not ready: nothing was waited for";
    EXPECT_GT(waits, 0U) << stream.name;
    EXPECT_EQ(unwaited, 0U) << stream.name << " tried again without a wait, " << unwaited
                            << " times, of " << not_ready << " found not ready";
  }
  std::remove(report.c_str());
}

// Standard output that fails only when it is closed, as on NFS with a full
// quota: the listing is not complete, and the run says so.
TEST(Listing, AFailedCloseOfTheOutputEndsTheRun) {
  SKIP_UNLESS_PRELOADABLE(D_AS_BACK_FAILING_CLOSE);
  const Result run =
      run_command(with_shims(D_AS_BACK_FAILING_CLOSE, preloadable) + " 2>&1 >/dev/null", "100");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, write_error + std::string(std::strerror(EIO)) + "\n");
}

// The writes to standard output of `program` listing `total`, as the shim
// reports them, with standard output going into `sink` and the shims
// `others` preloaded too: their sizes, and what a pipe held as the program
// left it, or 0 where standard output is no pipe.
struct Writes {
  long pipe_capacity = 0;
  std::vector<std::size_t> sizes;
};
Writes write_sizes(const std::string &program, int total, const std::string &sink,
                   const std::string &others = "") {
  const Result run = run_command("{ " + with_shims(others + " " D_AS_BACK_WRITE_SIZES, program) +
                                     " 2>&3 " + sink + "; } 3>&1",
                                 std::to_string(total));
  EXPECT_EQ(run.status, 0) << program << " " << sink;
  std::istringstream reported(run.output);
  Writes writes;
  if (std::string word; reported >> word && word == "pipe") {
    reported >> writes.pipe_capacity;
  } else {
    reported.seekg(0);
  }
  writes.sizes.assign(std::istream_iterator<std::size_t>(reported), {});
  return writes;
}

// Whether `writes` are blocks of `block` bytes, at least `blocks` of them,
// but for the last, which is no larger.
testing::AssertionResult written_in_blocks(const std::vector<std::size_t> &writes,
                                           std::size_t block, std::size_t blocks) {
  if (writes.size() <= blocks) {
    return testing::AssertionFailure() << writes.size() << " writes, not over " << blocks;
  }
  for (std::size_t i = 0; i < writes.size(); ++i) {
    if (i + 1 < writes.size() ? writes[i] != block : writes[i] > block) {
      return testing::AssertionFailure() << "write " << i + 1 << " of " << writes.size() << " took "
                                         << writes[i] << " bytes, not a block of " << block;
    }
  }
  return testing::AssertionSuccess();
}

// The sizes that the program chooses its blocks by, as the build reads
// them from its source.
constexpr std::size_t pipe_block = D_AS_BACK_SIZE_PIPE_BLOCK;
constexpr std::size_t large_block = D_AS_BACK_SIZE_LARGE_BLOCK;
constexpr std::size_t smallest_pipe_block = D_AS_BACK_SIZE_SMALLEST_PIPE_BLOCK;
constexpr std::size_t largest_preferred_block = D_AS_BACK_SIZE_LARGEST_PREFERRED_BLOCK;
constexpr long wanted_capacity = D_AS_BACK_SIZE_WANTED_CAPACITY;

// Through a pipe, the program writes a quarter of what the pipe holds once
// it has asked it to grow, within bounds, and no more than its pipe block
// where its reader may run beside it: each run is checked against the pipe
// it actually had, which the quota of pipes may keep small. The pipe must
// have grown where this host lets a new pipe grow. The pipes that cannot
// grow say that they hold eight pipe blocks, whatever the block is, so that
// the two rules ask for blocks of two sizes on any host: in a pipe of the
// usual 64 KiB, a pipe block of 16 KiB or more would be the quarter too. A
// size that no longer fits shows only as time lost.
TEST(Listing, PipeBlocksFitThePipeAndTheProcessorsAllowed) {
  SKIP_UNLESS_PRELOADABLE(D_AS_BACK_WRITE_SIZES, D_AS_BACK_FIXED_PIPES);
  const std::string into_pipe = "| cat >/dev/null";
  const Result processors = host_allows("processors");
  ASSERT_EQ(processors.status, 0) << processors.output;
  const bool may_run_beside = std::stoi(processors.output) > 1;
  const bool pipes_grow = host_allows("pipe-grows " + std::to_string(wanted_capacity)).status == 0;
  const auto quarter_of = [](std::size_t capacity) {
    return std::clamp(capacity / 4, smallest_pipe_block, large_block);
  };
  const std::size_t fixed_capacity = 8 * pipe_block;
  ASSERT_NE(std::min(pipe_block, quarter_of(fixed_capacity)), quarter_of(fixed_capacity))
      << "in a pipe of " << fixed_capacity << " bytes, the pipe block " << pipe_block
      << " is the quarter too: the rule for one processor is not told apart";
  const std::string fixed_pipe = "D_AS_BACK_PIPE_CAPACITY=" + std::to_string(fixed_capacity) + " ";
  bool grown_pipe_seen = true;
  const struct {
    const char *name;
    bool one_processor;
    bool fixed;
  } runs[] = {{"a pipe", false, false},
              {"a pipe of eight pipe blocks that cannot grow", false, true},
              {"a pipe, on one processor", true, false},
              {"a pipe of eight pipe blocks that cannot grow, on one processor", true, true}};
  for (const auto &run : runs) {
    const std::string program = run.one_processor ? on_one_processor(preloadable) : preloadable;
    const Writes writes = write_sizes(run.fixed ? fixed_pipe + program : program, 130, into_pipe,
                                      run.fixed ? D_AS_BACK_FIXED_PIPES : "");
    ASSERT_GT(writes.pipe_capacity, 0) << run.name << ": the shim saw no pipe";
    const std::size_t capacity =
        run.fixed ? fixed_capacity : static_cast<std::size_t>(writes.pipe_capacity);
    const bool beside = may_run_beside && !run.one_processor;
    const std::size_t block =
        beside ? std::min(pipe_block, quarter_of(capacity)) : quarter_of(capacity);
    EXPECT_TRUE(written_in_blocks(writes.sizes, block, 10))
        << run.name << ", which held " << capacity << " bytes";
    if (!run.fixed && writes.pipe_capacity < wanted_capacity) {
      EXPECT_FALSE(pipes_grow) << run.name << " held " << writes.pipe_capacity
                               << " bytes, where a new pipe may grow to " << wanted_capacity;
      grown_pipe_seen = false;
    }
  }
  // What this host cannot show, said as a skip once the rest has passed.
  std::string not_seen;
  if (!may_run_beside) {
    not_seen = "this test may run on one processor only: the blocks for a reader beside the "
               "program are not seen here";
  }
  if (!grown_pipe_seen) {
    not_seen += (not_seen.empty() ? "" : "; ") + std::string("a new pipe cannot grow to ") +
                std::to_string(wanted_capacity) +
                " bytes here: the blocks of a grown pipe are not seen";
  }
  if (!not_seen.empty()) {
    GTEST_SKIP() << not_seen;
  }
}

// Into a file or a device, the program writes large blocks, or what the
// file system prefers where that is larger, up to a bound: this host's file
// systems, and one that says it prefers more, which the shim makes of any.
TEST(Listing, FileBlocksFitWhatTheFileSystemPrefers) {
  SKIP_UNLESS_PRELOADABLE(D_AS_BACK_WRITE_SIZES, D_AS_BACK_PREFERRED_SIZE);
  const std::string file = temporary_file("d_as_back_blocks");
  const auto preferred_by = [](const std::string &path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return static_cast<std::size_t>(status.st_blksize);
  };
  const auto block_for = [](std::size_t preferred) {
    return preferred > large_block && preferred <= largest_preferred_block ? preferred
                                                                           : large_block;
  };
  const struct {
    const char *name;
    std::string path;
    std::size_t said_preferred; // 0: as the file system says
  } sinks[] = {{"a file", file, 0},
               {"/dev/null", "/dev/null", 0},
               {"a file whose file system prefers twice the large block", file, 2 * large_block},
               {"/dev/null, said to prefer twice the large block", "/dev/null", 2 * large_block},
               {"a file whose file system prefers more than the largest block", file,
                4 * largest_preferred_block}};
  for (const auto &sink : sinks) {
    const std::size_t preferred =
        sink.said_preferred != 0 ? sink.said_preferred : preferred_by(sink.path);
    // The shim's setting goes to env, before the program.
    const std::string setting =
        sink.said_preferred == 0
            ? ""
            : "D_AS_BACK_PREFERRED_SIZE=" + std::to_string(sink.said_preferred) + " ";
    const Writes writes = write_sizes(setting + preloadable, 130, "> '" + sink.path + "'",
                                      sink.said_preferred == 0 ? "" : D_AS_BACK_PREFERRED_SIZE);
    EXPECT_EQ(writes.pipe_capacity, 0) << sink.name;
    EXPECT_TRUE(written_in_blocks(writes.sizes, block_for(preferred), 10))
        << sink.name << ", which prefers " << preferred << " bytes";
  }
  std::remove(file.c_str());
}

// The builds with small blocks write blocks of their own size, whatever the
// sink, or they no longer cross a block's end where the program's blocks
// would not; the shorter ones than a line, several for one line.
TEST(TestBuilds, SmallBlocksAreWrittenWhole) {
  SKIP_UNLESS_PRELOADABLE(D_AS_BACK_WRITE_SIZES);
  const struct {
    const char *program;
    std::size_t block;
  } builds[] = {{D_AS_BACK_TINY_BLOCKS, D_AS_BACK_TINY_BLOCK_SIZE},
                {D_AS_BACK_SHORT_BLOCKS, D_AS_BACK_SHORT_BLOCK_SIZE}};
  for (const auto &build : builds) {
    for (const char *sink : {">/dev/null", "| cat >/dev/null"}) {
      EXPECT_TRUE(written_in_blocks(write_sizes(quoted_program(build.program), 60, sink).sizes,
                                    build.block, 100))
          << build.program << ' ' << sink;
    }
  }
}

// Memory that runs out once the listing has begun, where the endings of a
// rest are spelled the first time a node needs them: the run ends, and says
// why.
TEST(Listing, MemoryThatRunsOutMidListingEndsTheRun) {
  SKIP_UNLESS_PRELOADABLE(D_AS_BACK_FAILING_MALLOC);
#ifdef D_AS_BACK_SANITIZED
  GTEST_SKIP() << "the sanitizers' allocator would be handed memory that it did not give";
#endif
  const Result run =
      run_command(with_shims(D_AS_BACK_FAILING_MALLOC, preloadable) + " 2>&1 >/dev/null", "256");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "d_as_back: cannot allocate the table of endings\n");
}

} // namespace
