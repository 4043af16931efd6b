#pragma once
// The line printer. Lines end with a carriage return alone; a line feed is
// the caller's business. A printer that cannot take output raises error 24
// (off), 25 (fault) or 27 (out of paper).
#include <memory>
#include <string>
#include <string_view>

namespace larder {

class Printer {
 public:
  virtual ~Printer() = default;
  void print_text(std::string_view text, bool end_line = false);
  void tab_to(int column);  // blanks up to the column; past it, nothing
  int column() const { return column_; }

 protected:
  virtual void send(std::string_view bytes) = 0;

 private:
  int column_ = 1;
};

// "FILE" appends to a file or device, "|COMMAND" pipes to a command.
std::unique_ptr<Printer> make_printer(const std::string& destination);

// Keeps every byte, for tests; can be told to fail.
class ScriptedPrinter : public Printer {
 public:
  const std::string& output() const { return bytes_; }
  void fail_with(int error_number) { fail_ = error_number; }

 protected:
  void send(std::string_view bytes) override;

 private:
  std::string bytes_;
  int fail_ = 0;
};

}  // namespace larder
