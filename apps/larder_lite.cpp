/*
 * Starts the shared program as its reduced edition and returns its status.
 */
#include "frame/program.h"

int main(int argc, char** argv) { return larder::run_program(larder::Edition::reduced, "larder-lite", argc, argv); }
