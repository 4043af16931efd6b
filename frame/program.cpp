#include "frame/program.h"

#include <cstdio>

namespace larder {

int run_program(Edition, const char* program_name, int, char**) {
  std::fprintf(stderr, "%s: not built yet\n", program_name);
  return 2;
}

}  // namespace larder
