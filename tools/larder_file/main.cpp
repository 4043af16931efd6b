#include <cstdio>

int main() {
  std::fputs("larder-file: not built yet\n", stderr);
  return 2;
}
