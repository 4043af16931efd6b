#include "frame/program.h"

int main(int argc, char** argv) {
  // The reduced edition shares every screen with the full one; the switch
  // is read wherever the two differ.
  return larder::run_program(larder::Edition::full, "larder-lite", argc, argv);
}
