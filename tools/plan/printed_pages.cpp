/*
 * Prints lines as one printer job on 66-line pages, counting each line to know when to feed blank
 * lines to the next page.
 */
#include "tools/plan/printed_pages.h"

namespace larder::tool {

namespace {

constexpr int kTopMargin = 5;
constexpr int kLeastLinesLeft = 6;

}  // namespace

void print_pages(Printer& printer, const std::vector<std::string>& lines, const RecipeHeader& header) {
  const std::string line_end = header.auto_line_feed == 'N' ? "\n" : "";
  auto end_line = [&] { printer.print_text(line_end, true); };
  PrinterJob job(printer);
  for (int k = 0; k < kTopMargin; ++k) end_line();
  int on_page = kTopMargin;
  for (const std::string& line : lines) {
    printer.print_text(line);
    end_line();
    // 56 lines fit on a page: after the 56th on_page is 61 and 5 are left, so 5 empty lines fill
    // the page and 5 more open the next. This happens even when no line follows.
    if (kPrintedPageLines - ++on_page < kLeastLinesLeft) {
      for (; on_page < kPrintedPageLines; ++on_page) end_line();
      for (int k = 0; k < kTopMargin; ++k) end_line();
      on_page = kTopMargin;
    }
  }
  job.finish();
}

void print_pages_to(const std::string& destination, std::optional<PrinterMode> mode,
                    const std::vector<std::string>& lines, const RecipeHeader& header) {
  const std::unique_ptr<Printer> printer = make_printer(destination, mode);
  print_pages(*printer, lines, header);
}

}  // namespace larder::tool
