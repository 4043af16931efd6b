/*
 * Reads planning options by trying one name after another at a single cursor, CommandArgs::at_. A
 * take_ function that returns false has moved nothing, so a caller can try the next one on the
 * same argument; one that returns true has consumed the option and its value. What no take_
 * function claims is left for operand(), and check_output_options belongs after the whole line is
 * read.
 */
#include "tools/plan/command_options.h"

#include <utility>

#include "tools/set/tool_errors.h"

namespace larder::tool {

bool CommandArgs::option(const std::string& name) {
  if (done()) return false;
  const std::string& arg = args_[at_];
  if (arg == name) {
    name_ = name;
    inline_value_.reset();
    ++at_;
    return true;
  }
  // The '=' must follow the name at once: "--printer-mode=raw" is not taken for "--printer",
  // because the byte after that prefix is '-'. "--printer=" does match, with an empty value.
  if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=') {
    name_ = name;
    inline_value_ = arg.substr(name.size() + 1);
    ++at_;
    return true;
  }
  return false;
}

std::string CommandArgs::value() {
  // An inline value is handed out once; a second call would take the next argument.
  if (inline_value_) return *std::exchange(inline_value_, std::nullopt);
  if (done()) throw UsageError(name_ + " needs a value");
  return args_[at_++];
}

std::string CommandArgs::operand() {
  // Callers check done() first, as there is no end test here. "-" and "-5" pass as operands, "-x"
  // does not.
  const std::string& arg = args_[at_++];
  if (arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9')) throw UsageError("unknown option " + arg);
  return arg;
}

bool take_to_option(CommandArgs& args, bool& json) {
  if (!args.option("--to")) return false;
  const std::string to = args.value();
  if (to != "text" && to != "json") throw UsageError("--to wants text or json, not '" + to + "'");
  json = to == "json";
  return true;
}

bool take_kitchen_file_option(CommandArgs& args, KitchenFileNames& names) {
  for (auto [option, name] : {std::pair{"--pantry", &names.pantry}, std::pair{"--aisles", &names.aisles},
                              std::pair{"--synonyms", &names.synonyms}, std::pair{"--density", &names.densities}})
    if (args.option(option)) {
      *name = args.value();
      return true;
    }
  return false;
}

bool take_output_option(CommandArgs& args, OutputOptions& options) {
  if (args.option("--units")) {
    const std::string v = args.value();
    if (v == "as-written")
      options.units = UnitSystem::as_written;
    else if (v == "us")
      options.units = UnitSystem::us;
    else if (v == "metric")
      options.units = UnitSystem::metric;
    else if (v == "both")
      options.units = UnitSystem::both;
    else
      throw UsageError("--units wants as-written, us, metric or both, not '" + v + "'");
    return true;
  }
  if (args.option("--printer")) {
    const std::string v = args.value();
    if (v.empty()) throw UsageError("--printer needs a file, a device or '|COMMAND'");
    if (v == "|") throw UsageError("--printer '|' names no command");
    options.printer = v;
    return true;
  }
  if (args.option("--printer-mode")) {
    const std::string v = args.value();
    if (v == "raw")
      options.printer_mode = PrinterMode::raw;
    else if (v == "text")
      options.printer_mode = PrinterMode::text;
    else
      throw UsageError("--printer-mode wants raw or text");
    return true;
  }
  return false;
}

void check_output_options(const OutputOptions& options) {
  // --printer-mode may stand before --printer, so this cannot be judged while the options are
  // being read.
  if (options.printer_mode && !options.printer) throw UsageError("--printer-mode goes with --printer");
}

}  // namespace larder::tool
