// The baseline for the benchmark: the same search as d_as_back, written the
// plain way, with iostreams, a std::string per line, and every candidate
// summand tried. The tests compare its output with the program's.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

std::vector<int> a;

void gen(int remaining, int depth) {
  if (remaining == 0) {
    std::string line;
    for (int d = 0; d < depth; ++d) {
      if (d > 0) {
        line += '+';
      }
      line += std::to_string(a[d]);
    }
    line += '\n';
    std::cout << line;
    return;
  }
  const int lowest = depth == 0 ? 1 : a[depth - 1] + 1;
  if (remaining < lowest) {
    return;
  }
  for (int v = remaining; v >= lowest; --v) {
    if (depth >= 2 && v - a[depth - 1] == a[depth - 1] - a[depth - 2]) {
      continue;
    }
    a[depth] = v;
    gen(remaining - v, depth + 1);
  }
}

int main() {
  std::ios::sync_with_stdio(false);
  int total = 0;
  std::cin >> total;
  if (total < 0) {
    return EXIT_FAILURE;
  }
  a.assign(static_cast<std::size_t>(total), 0);
  gen(total, 0);
  std::cout.flush();
  return std::cout ? EXIT_SUCCESS : EXIT_FAILURE;
}
