#pragma once
// The line printer. Lines end with a carriage return alone; a line feed is
// the caller's business. A printer that cannot take output raises error 24
// (off), 25 (fault) or 27 (out of paper).
//
// Two modes: raw sends the bytes as a printer of the code page takes them
// (CP437, the printer setup's line ends); text sends the same lines as
// UTF-8 with one LF per line end, for files and spoolers.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace larder {

// Where a printer command's error output goes, in the current directory.
inline constexpr const char* default_printer_log = "printer-errors.log";

enum class PrinterMode { raw, text };

class Printer {
 public:
  virtual ~Printer() = default;
  // Bytes as the print formats make them: their own line ends go out
  // as given in raw mode.
  void print_text(std::string_view text, bool end_line = false);
  // Text that came from a file (a recipe, the header, a help text): a
  // control byte in it (0x00-0x1F, 0x7F) goes out as a blank in raw mode
  // and as its glyph in text mode, so that nothing stored can move the
  // head, end a line, start a page or send a printer command.
  void print_stored_text(std::string_view text);
  void tab_to(int column);  // blanks up to the column; past it, nothing
  int column() const { return column_; }

  PrinterMode mode() const { return mode_; }
  void set_mode(PrinterMode mode) { mode_ = mode; }

  // The end of one print job: what it printed is complete at the
  // destination (a command has read it all and ended). Throws the printer
  // errors when the destination failed, a command included.
  void end_job();
  // The end of a job cut short by a failure; never throws.
  void abandon_job() noexcept;

 protected:
  virtual void send(std::string_view bytes) = 0;
  virtual void finish_job() {}
  virtual void drop_job() noexcept {}

 private:
  std::string as_text(std::string_view bytes);

  int column_ = 1;
  PrinterMode mode_ = PrinterMode::raw;
  char line_end_ = 0;  // CR or LF that ended the last line, if it did
};

// One print job, for a scope that prints: finish() ends it (and may
// throw); leaving the scope otherwise abandons it.
class PrinterJob {
 public:
  explicit PrinterJob(Printer& printer) : printer_(printer) {}
  ~PrinterJob() {
    if (!done_) printer_.abandon_job();
  }
  PrinterJob(const PrinterJob&) = delete;
  PrinterJob& operator=(const PrinterJob&) = delete;
  void finish() {
    done_ = true;
    printer_.end_job();
  }

 private:
  Printer& printer_;
  bool done_ = false;
};

// "FILE" appends to a file or device, "|COMMAND" runs the command once per
// job with the job on its standard input and its error output appended to
// error_log. Without a mode: raw for a character device, text otherwise.
std::unique_ptr<Printer> make_printer(const std::string& destination, std::optional<PrinterMode> mode = std::nullopt,
                                      std::string error_log = default_printer_log);

// Keeps every byte, for tests; can be told to fail, and counts its jobs.
class ScriptedPrinter : public Printer {
 public:
  const std::string& output() const { return bytes_; }
  void fail_with(int error_number) { fail_ = error_number; }
  // The next job's end fails, as a command exiting with an error does.
  void fail_at_end_of_job(int error_number) { fail_at_end_ = error_number; }
  int jobs_ended() const { return jobs_ended_; }
  int jobs_abandoned() const { return jobs_abandoned_; }

 protected:
  void send(std::string_view bytes) override;
  void finish_job() override;
  void drop_job() noexcept override { jobs_abandoned_++; }

 private:
  std::string bytes_;
  int fail_ = 0;
  int fail_at_end_ = 0;
  int jobs_ended_ = 0;
  int jobs_abandoned_ = 0;
};

}  // namespace larder
