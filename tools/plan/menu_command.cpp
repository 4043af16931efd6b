// larder-file menu: a menu file laid out a week to a page, on the standard
// output, the printer or as JSON.
#include <iostream>

#include "tools/plan/json_text.h"
#include "tools/plan/menu.h"
#include "tools/plan/plan_commands.h"
#include "tools/plan/plan_io.h"
#include "platform/cp437.h"
#include "tools/plan/command_options.h"
#include "tools/plan/printed_pages.h"
#include "tools/set/tool_errors.h"

namespace larder::tool {

namespace {

constexpr const char* kMenuHelp =
    "usage: larder-file menu [--dates FROM..TO] [--to text|json]\n"
    "                        [--printer DEST [--printer-mode raw|text]]\n"
    "                        MENU DIR/NAME\n"
    "\n"
    "Lays out the menu file MENU, whose recipes are those of DIR/NAME, a week to a\n"
    "page (Monday first): each day's meals with the recipe's number, name and\n"
    "servings. A menu file holds one meal a line,\n"
    "\n"
    "    2027-01-04 DINNER 12 6\n"
    "    2027-01-05 LUNCH \"TOMATO SOUP\"\n"
    "\n"
    "the date, the meal, the recipe by its number or its name in double quotes,\n"
    "and the servings when not the recipe's own; # begins a comment. A bad line\n"
    "is reported as MENU:LINE: reason, every one of them, and nothing is shown.\n"
    "\n"
    "  --dates FROM..TO the meals of those days only (either end may be left out)\n"
    "  --to json        {\"days\": [{\"date\", \"meals\": [{\"meal\", \"number\", \"name\",\n"
    "                   \"servings\"}]}]} for scripts\n"
    "  --printer DEST   prints it instead, as the programs print, each week on a\n"
    "                   sheet of its own (FILE, a device or '|COMMAND');\n"
    "                   --printer-mode raw or text as theirs\n";

}  // namespace

// Returns 0 once the menu or the help is written and 1 when the menu has bad lines; wrong usage
// and an unreadable menu leave as exceptions.
int menu_command(const std::vector<std::string>& arguments) {
  CommandArgs args(arguments);
  OutputOptions output;
  std::optional<DateRange> dates;
  bool json = false;
  std::vector<std::string> operands;
  while (!args.done()) {
    // The shared options are tried first, and whichever function takes the argument ends this turn
    // of the loop.
    if (take_output_option(args, output) || take_to_option(args, json)) continue;
    if (args.option("--dates")) {
      dates = dates_option(args.value());
    } else if (args.option("--help")) {
      // Answered at once: later arguments and the checks below the loop are not looked at.
      write_stdout(kMenuHelp);
      return 0;
    } else {
      operands.push_back(args.operand());
    }
  }
  check_output_options(output);
  // The shared output options include units, so they are refused here and not silently ignored.
  if (output.units != UnitSystem::as_written) throw UsageError("menu shows no amounts: --units is for shop and show");
  if (json && output.printer) throw UsageError("--printer prints the menu's pages; --to json goes to standard output");
  if (operands.size() != 2) throw UsageError("menu needs the menu file and DIR/NAME");

  // set has to live as long as recipes, which is taken from it and used until the output is done.
  const ReadSet set(parse_set_name(operands[1]), false);
  const SetView& recipes = set.view();
  std::vector<Meal> meals;
  try {
    meals = read_menu_file(operands[0], recipes, dates);
  } catch (const MenuError& e) {
    // The lines already carry the file name and line number. They go to standard error, so a
    // script reading standard output gets nothing from a bad menu.
    for (const std::string& line : e.lines) std::cerr << line << "\n";
    return 1;
  }
  // The JSON is made from the meals themselves, so no pages need to be laid out for it.
  if (json) {
    write_stdout(json_text(menu_json(meals, recipes)));
    return 0;
  }
  const std::vector<std::vector<std::string>> pages = menu_pages(meals, recipes);
  if (output.printer) {
    // The printer gets the pages in code page 437, as menu_pages made them; the standard output
    // below is converted to UTF-8.
    print_sheets_to(*output.printer, output.printer_mode, pages, recipes.header);
    return 0;
  }
  std::string out;
  // A blank line parts two pages, with none before the first. When no meals are left after
  // --dates, the text is empty.
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) out += "\n";
    for (const std::string& line : pages[p]) out += cp437_to_utf8(line) + "\n";
  }
  write_stdout(out);
  return 0;
}

}  // namespace larder::tool
