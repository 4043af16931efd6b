#pragma once
// Pages of the planning commands on the printer, as the programs print
// their lists: a print job of its own to the --printer destination, each
// line ending with the recipe file's line terminator and the printer's
// carriage return, five empty lines at the top of a page, and a page fed
// out with empty lines to the paper's length before the next.
#include <optional>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "store/recipe_file.h"

namespace larder::tool {

// Continuous paper of 66 lines: 11 inches at 6 lines an inch.
inline constexpr int kPrintedPageLines = 66;

struct PrintOptions {
  std::optional<std::string> destination;  // --printer: none, the standard output
  std::optional<PrinterMode> mode;         // --printer-mode

  // Takes --printer DEST or --printer-mode raw|text at args[k] (and its
  // value, moving k on); false for another argument. Throws UsageError for
  // a bad value.
  bool take(const std::vector<std::string>& args, std::size_t& k);
  // For the --help of the commands that print.
  static const char* help();
};

// Each page (lines in code page 437) begins a new sheet. Throws
// DeviceError for a printer that fails.
void print_pages(const PrintOptions& options, const RecipeHeader& header,
                 const std::vector<std::vector<std::string>>& pages);

}  // namespace larder::tool
