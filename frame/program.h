#pragma once
// The program as a whole: command line, terminal, and the run from start-up
// to the exit screen (restarting with a fresh session when asked).
#include "state/session.h"

namespace larder {

int run_program(Edition edition, const char* program_name, int argc, char** argv);

}  // namespace larder
