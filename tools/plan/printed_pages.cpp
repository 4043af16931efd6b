#include "printed_pages.h"

#include "tools/set/tool_errors.h"

namespace larder::tool {

namespace {

constexpr int kTopMargin = 5;
// A counted line that leaves fewer than this on the page ends the page.
constexpr int kBottomMargin = 6;

class Pages {
 public:
  Pages(Printer& printer, const RecipeHeader& header, int page_length)
      : printer_(printer), terminator_(header.auto_line_feed == 'N' ? "\n" : ""), length_(page_length) {}

  void top_of_page() {
    empty_lines(kTopMargin);
    on_page_ = kTopMargin;
  }
  // Fills the page and begins the next.
  void page_break() {
    if (length_ > on_page_) empty_lines(length_ - on_page_);
    top_of_page();
  }
  void counted_line(const std::string& text) {
    printer_.print_text(text);
    printer_.print_text(terminator_, true);
    if (length_ - ++on_page_ < kBottomMargin) page_break();
  }
  bool at_top() const { return on_page_ == kTopMargin; }

 private:
  void empty_lines(int n) {
    for (int i = 0; i < n; ++i) printer_.print_text(terminator_, true);
  }

  Printer& printer_;
  std::string terminator_;
  int length_;
  int on_page_ = 0;
};

}  // namespace

bool PrintOptions::take(const std::vector<std::string>& args, std::size_t& k) {
  const std::string& a = args[k];
  if (a != "--printer" && a != "--printer-mode") return false;
  if (k + 1 >= args.size()) throw UsageError(a + " needs a value");
  const std::string& v = args[++k];
  if (a == "--printer") {
    if (v.empty()) throw UsageError("--printer needs a file or |COMMAND");
    destination = v;
  } else {
    if (v != "raw" && v != "text") throw UsageError("--printer-mode wants raw or text");
    mode = v == "raw" ? PrinterMode::raw : PrinterMode::text;
  }
  return true;
}

const char* PrintOptions::help() {
  return "  --printer DEST   prints instead, as the programs print their lists: FILE\n"
         "                   appends to a file or a device, '|COMMAND' runs a command\n"
         "                   such as lp with the job on its standard input\n"
         "  --printer-mode M raw: code page 437 and the recipe file's line ends (the\n"
         "                   default for a device); text: UTF-8 with LF (otherwise)\n";
}

void print_pages(const PrintOptions& options, const RecipeHeader& header,
                 const std::vector<std::vector<std::string>>& pages) {
  const std::unique_ptr<Printer> printer = make_printer(*options.destination, options.mode);
  PrinterJob job(*printer);
  Pages paper(*printer, header, kPrintedPageLines);
  paper.top_of_page();
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0 && !paper.at_top()) paper.page_break();
    for (const std::string& line : pages[p]) paper.counted_line(line);
  }
  job.finish();
}

}  // namespace larder::tool
