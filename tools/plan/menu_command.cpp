// larder-file menu: a menu file laid out a week to a page, on the standard
// output, the printer or as JSON.
#include <iostream>

#include "json_text.h"
#include "menu.h"
#include "plan_commands.h"
#include "plan_io.h"
#include "platform/cp437.h"
#include "printed_pages.h"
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
    "                   \"servings\"}]}]} for scripts\n";

}  // namespace

int menu_command(const std::vector<std::string>& args) {
  std::optional<DateRange> dates;
  PrintOptions print;
  bool json = false;
  std::vector<std::string> operands;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    auto value = [&]() -> const std::string& {
      if (k + 1 >= args.size()) throw UsageError(a + " needs a value");
      return args[++k];
    };
    if (a == "--help" || a == "-h") {
      write_stdout(std::string(kMenuHelp) + PrintOptions::help());
      return 0;
    } else if (a == "--dates") {
      dates = dates_option(value());
    } else if (a == "--to") {
      const std::string& to = value();
      if (to != "json" && to != "text") throw UsageError("menu writes --to text or json");
      json = to == "json";
    } else if (print.take(args, k)) {
    } else if (a.size() > 1 && a[0] == '-') {
      throw UsageError("unknown option " + a + " for menu");
    } else {
      operands.push_back(a);
    }
  }
  if (operands.size() != 2) throw UsageError("menu needs the menu file and DIR/NAME");
  if (json && print.destination) throw UsageError("menu prints text: --to json and --printer do not go together");
  if (!print.destination && print.mode) throw UsageError("--printer-mode goes with --printer");

  const ReadSet set(parse_set_name(operands[1]));
  const SetView& recipes = set.view();
  std::vector<Meal> meals;
  try {
    meals = read_menu_file(operands[0], recipes, dates);
  } catch (const MenuError& e) {
    for (const std::string& line : e.lines) std::cerr << line << "\n";
    return 1;
  }
  if (json) {
    write_stdout(json_text(menu_json(meals, recipes)));
    return 0;
  }
  const std::vector<std::vector<std::string>> pages = menu_pages(meals, recipes);
  if (print.destination) {
    print_pages(print, recipes.header, pages);
    return 0;
  }
  std::string out;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) out += "\n";
    for (const std::string& line : pages[p]) out += cp437_to_utf8(line) + "\n";
  }
  write_stdout(out);
  return 0;
}

}  // namespace larder::tool
