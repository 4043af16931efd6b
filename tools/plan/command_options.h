#pragma once
// The options the planning commands share, read from their command line:
// --units, --printer and --printer-mode (as the programs take them), each
// as "--name VALUE" or "--name=VALUE".
#include <optional>
#include <string>
#include <vector>

#include "kitchen/units.h"
#include "platform/printer.h"
#include "tools/plan/kitchen_setup.h"

namespace larder::tool {

// Walks a command line: options with their values, and the operands.
class CommandArgs {
 public:
  explicit CommandArgs(std::vector<std::string> args) : args_(std::move(args)) {}
  bool done() const { return at_ >= args_.size(); }
  // The next argument is the option `name`; its value is then value().
  bool option(const std::string& name);
  // The option's value; throws UsageError when it has none.
  std::string value();
  // The next argument, as an operand; throws UsageError for an unknown option.
  std::string operand();

 private:
  std::vector<std::string> args_;
  std::size_t at_ = 0;
  std::string name_;
  std::optional<std::string> inline_value_;
};

struct OutputOptions {
  UnitSystem units = UnitSystem::as_written;
  std::optional<std::string> printer;
  std::optional<PrinterMode> printer_mode;
};

// Takes the next argument when it is one of the shared options.
bool take_output_option(CommandArgs& args, OutputOptions& options);
// Takes --to text|json, setting json.
bool take_to_option(CommandArgs& args, bool& json);
// Takes --pantry, --aisles, --synonyms or --density FILE.
bool take_kitchen_file_option(CommandArgs& args, KitchenFileNames& names);
// Throws UsageError for --printer-mode without --printer.
void check_output_options(const OutputOptions& options);

}  // namespace larder::tool
