#pragma once
// Failures of the platform layer. An operation that fails throws a
// DeviceError carrying its number; the screen sequence that is running
// catches it where it resumes.
#include <stdexcept>
#include <string>

namespace larder {

namespace error {
inline constexpr int printer_timeout = 24;  // the printer is off
inline constexpr int device_fault = 25;     // the printer reports a fault
inline constexpr int out_of_paper = 27;
inline constexpr int file_not_found = 53;
inline constexpr int device_io = 57;  // a read or write failed
inline constexpr int disk_full = 61;
inline constexpr int input_past_end = 62;
inline constexpr int bad_file_name = 64;
inline constexpr int permission_denied = 70;
inline constexpr int disk_not_ready = 71;  // the file or its directory went away
inline constexpr int path_access = 75;
}  // namespace error

class DeviceError : public std::runtime_error {
 public:
  DeviceError(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// The printer is off, out of paper or faulty: a printer screen, not a disk
// recovery, answers it.
inline bool is_printer_error(const DeviceError& e) {
  return e.number() == error::printer_timeout || e.number() == error::device_fault || e.number() == error::out_of_paper;
}

// Thrown from a key wait when the program has been asked to end (Ctrl-C,
// SIGTERM, SIGHUP, or a test script that ran out of keys). main() catches
// it, restores the terminal and ends.
struct ProgramEnd {
  int status = 0;
  bool hangup = false;  // the terminal is gone: write nothing more to it
};

}  // namespace larder
