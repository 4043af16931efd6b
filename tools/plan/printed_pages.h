#pragma once
// Lines printed as the programs print their lists on continuous paper of
// 66 lines: five empty lines open the job and every page, and a line that
// leaves fewer than six on its page is followed by empty lines to the top
// of the next. Each line ends with the line end of the recipe file's
// printer setup, so the bytes are those the programs send.
#include <optional>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "store/recipe_file.h"

namespace larder::tool {

inline constexpr int kPrintedPageLines = 66;

// Prints the lines (code page 437) as one job on the printer.
void print_pages(Printer& printer, const std::vector<std::string>& lines, const RecipeHeader& header);

// The same on the printer that --printer DEST and --printer-mode name, as
// the programs open it; a printer that fails throws DeviceError 24, 25 or
// 27.
void print_pages_to(const std::string& destination, std::optional<PrinterMode> mode,
                    const std::vector<std::string>& lines, const RecipeHeader& header);

}  // namespace larder::tool
