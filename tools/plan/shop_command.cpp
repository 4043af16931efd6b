/*
 * Builds a shopping list from recipes named by number, found by a search, or served by a menu, and
 * writes it as text, JSON or a print job. shop_command reads the whole command line first, then
 * goes one of two ways: shop_menu reads through a ReadSet, the rest through a RecipeReader. Both
 * collect ChosenRecipe values inside a block that holds the set's lock, and end in write_list
 * after the block has released it. Wrong usage throws before the recipe set is opened.
 */
#include "tools/plan/shop_command.h"

#include <iostream>
#include <set>

#include "platform/cp437.h"
#include "tools/plan/command_options.h"
#include "tools/plan/kitchen_setup.h"
#include "tools/plan/menu.h"
#include "tools/plan/plan_io.h"
#include "tools/plan/printed_pages.h"
#include "tools/plan/recipe_choice.h"
#include "tools/plan/recipe_reader.h"
#include "tools/plan/recipe_records.h"
#include "tools/plan/shop_output.h"

namespace larder::tool {

const char* const kShopUsage =
    "usage: larder-file shop [--where FIELD=TEXT]... [--units M] [--to text|json]\n"
    "           [--pantry FILE] [--aisles FILE] [--synonyms FILE] [--density FILE]\n"
    "           [--printer DEST [--printer-mode raw|text]]\n"
    "           DIR/NAME [RECIPE]...\n"
    "       larder-file shop --menu MENU [--dates FROM..TO] [as above] DIR/NAME\n"
    "\n"
    "The shopping list of the recipes chosen, every amount summed exactly and written\n"
    "in kitchen measures. RECIPE is a record number, a range (3-7) or NUMBER:SERVINGS\n"
    "(12:8 is recipe 12 made for 8; without it, for the servings it is written for).\n"
    "--where FIELD=TEXT adds the recipes the programs' search finds for the criteria\n"
    "(FIELD: name, key-ingredient, key-word, cuisine, source, food-group, meals,\n"
    "courses, temperatures, effort, time, occasion, comments, or ingredient for an\n"
    "additional ingredient); several criteria must all hold.\n"
    "--menu MENU makes the list of the meals of a menu file (larder-menu(5)), each\n"
    "recipe at the servings its meal gives; --dates FROM..TO those of those days.\n"
    "\n"
    "  --units M       as-written (default: each family as the recipes write it), us\n"
    "                  or metric (every volume, every weight in one system), both (US\n"
    "                  with metric beside it)\n"
    "  --pantry FILE   what is at hand (SALT, FLOUR 5 CUPS): taken off, listed apart\n"
    "  --aisles FILE   the aisles in shop order (PRODUCE: ONION, CARROT)\n"
    "  --synonyms FILE names listed as another (SCALLION = GREEN ONION)\n"
    "  --density FILE  volumes that may be weighed (FLOUR 1 CUP = 120 G)\n"
    "  --to json       for scripts, instead of the text list\n"
    "  --printer DEST  prints the list instead, as the programs print (FILE, a device\n"
    "                  or '|COMMAND'); --printer-mode raw or text as theirs\n"
    "\n"
    "Without an option the aisle, synonym and density files of ~/.config/larder/ are\n"
    "read, else those installed with Larder. larder-file(1) describes the files.\n";

namespace {

// The reader has already emptied a marked line, so only the padding is left to remove.
std::string recipe_name(const RecipeLines& lines) {
  std::string name = lines[1];
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// The list as the options ask: JSON, the printer or the text lines.
int write_list(const RecipeHeader& header, const std::string& set_name, const std::vector<ChosenRecipe>& chosen,
               const KitchenFiles& files, const OutputOptions& output, bool json) {
  const ShoppingList list = shopping_list(chosen, output.units, files);
  if (json) {
    std::cout << shop_json(chosen, list, output.units);
  } else {
    const std::vector<std::string> lines = shop_text(header, set_name, chosen, list, output.units);
    if (output.printer) {
      // The printer gets the lines in code page 437 as they are; only standard output is converted
      // to UTF-8. Nothing was written there, so the check below is skipped.
      print_pages_to(*output.printer, output.printer_mode, lines, header);
      return 0;
    }
    for (const std::string& line : lines) std::cout << cp437_to_utf8(line) << "\n";
  }
  // Flushing first brings out a full disk or a closed pipe, which would otherwise pass for
  // success.
  std::cout.flush();
  if (!std::cout) throw ToolError("cannot write the standard output");
  return 0;
}

// shop --menu: each meal's recipe at the meal's servings, the same recipe
// as often as the menu serves it.
int shop_menu(const std::string& menu, const std::optional<DateRange>& dates, const SetName& set,
              const KitchenFiles& files, const OutputOptions& output, bool json) {
  std::vector<ChosenRecipe> chosen;
  RecipeHeader header;
  {
    // Opened without the instruction file, which a shopping list does not use. The block ends the
    // lock before the list is worked out and printed, so a slow printer does not hold up a save.
    const ReadSet reading(set, false);
    const SetView& view = reading.view();
    // Copied, because the view goes with the block and write_list still needs the header.
    header = view.header;
    if (!view.full()) throw ToolError(set.name + " has the short layout: its recipes hold no ingredient lines");
    std::vector<Meal> meals;
    try {
      meals = read_menu_file(menu, view, dates);
    } catch (const MenuError& e) {
      // A bad menu has all its errors printed, not just the first, and ends with status 1 instead
      // of an exception.
      for (const std::string& line : e.lines) std::cerr << line << "\n";
      return 1;
    }
    if (meals.empty()) throw ToolError("the menu " + menu + " has no meals" + (dates ? " on those days" : ""));
    for (const Meal& m : meals) {
      try {
        chosen.push_back(chosen_recipe(view, m.recipe, m.servings));
      } catch (const ToolError& e) {
        // A recipe without a servings number is reported at the menu's own line, as in "MENU:12:
        // record 7 gives no servings...", so that the user knows which meal to change.
        std::cerr << menu << ":" << m.line << ": " << e.what() << "\n";
        return 1;
      }
    }
  }
  return write_list(header, set.name, chosen, files, output, json);
}

}  // namespace

int shop_command(const std::vector<std::string>& arguments) {
  CommandArgs args(arguments);
  OutputOptions output;
  KitchenFileNames names;
  std::vector<std::string> wheres;
  std::optional<std::string> menu;
  std::optional<DateRange> dates;
  bool json = false;
  std::vector<std::string> operands;
  while (!args.done()) {
    // Each of these takes its option and says so, or leaves the arguments alone for the next; only
    // what none of them knows reaches the tests below.
    if (take_output_option(args, output) || take_to_option(args, json) || take_kitchen_file_option(args, names))
      continue;
    if (args.option("--where")) {
      wheres.push_back(args.value());
    } else if (args.option("--menu")) {
      menu = args.value();
    } else if (args.option("--dates")) {
      dates = dates_option(args.value());
    } else if (args.option("--help")) {
      // Ends at once: later arguments are not read and the checks after the loop do not run.
      std::cout << kShopUsage;
      return 0;
    } else {
      // The first operand is the set, DIR/NAME, and the others are recipes; options may stand
      // between them.
      operands.push_back(args.operand());
    }
  }
  // The checks on combinations wait until here because options may come in any order, --dates
  // before --menu for instance.
  check_output_options(output);
  if (json && output.printer) throw UsageError("--printer prints the text list; --to json goes to standard output");
  if (dates && !menu) throw UsageError("--dates picks the days of a --menu");
  if (menu) {
    if (operands.size() != 1 || !wheres.empty())
      throw UsageError("shop --menu takes its recipes from the menu: DIR/NAME and no RECIPE or --where");
    return shop_menu(*menu, dates, parse_set_name(operands[0]), read_kitchen_files(names), output, json);
  }
  if (operands.empty()) throw UsageError("shop needs DIR/NAME and the recipes: record numbers, ranges or --where");
  // A set alone is enough only when --where chooses the recipes.
  if (operands.size() == 1 && wheres.empty())
    throw UsageError("shop needs the recipes: record numbers, ranges (3-7), NUMBER:SERVINGS or --where");
  std::vector<RecipeRange> ranges;
  // Every number named, ranges written out: "3-7 5" is refused at 5, since its servings could be
  // given two ways. The search further down uses the set as well.
  std::set<int> named;
  for (std::size_t k = 1; k < operands.size(); ++k) {
    ranges.push_back(parse_recipe_range(operands[k]));
    for (int n = ranges.back().first; n <= ranges.back().last; ++n)
      if (!named.insert(n).second) throw UsageError("recipe " + std::to_string(n) + " is named twice");
  }
  // Worked out before the set is opened, so a mistyped field is reported first. The full layout is
  // taken for granted here and checked once the header is read.
  const Criteria criteria = where_criteria(wheres, true);
  const SetName set = parse_set_name(operands[0]);
  const KitchenFiles files = read_kitchen_files(names);

  std::vector<ChosenRecipe> chosen;
  RecipeHeader header;
  {
    RecipeReader reader(set, std::cerr);
    header = reader.header();
    if (!reader.full_layout())
      throw ToolError(set.name + " has the short layout: its recipes hold no ingredient lines");
    // Does for unpacked lines what chosen_recipe does for a record's bytes: servings asked for
    // need a number in the recipe's Serves line to scale from, and without them r.servings stays
    // unset.
    auto choose = [&](int n, std::optional<int> servings, const RecipeLines& lines) {
      ChosenRecipe r;
      r.number = n;
      r.name = recipe_name(lines);
      r.serves = servings_of(lines[kServesLine]);
      if (servings) {
        if (!r.serves)
          throw ToolError(set.name + ": record " + std::to_string(n) + " gives no servings to make it for " +
                          std::to_string(*servings) + " from");
        r.servings = Rational(*servings);
      }
      for (int line = kFirstIngredientLine; line <= kLastIngredientLine; ++line)
        r.ingredient_lines.push_back(lines[static_cast<std::size_t>(line)]);
      chosen.push_back(std::move(r));
    };
    // Named recipes keep the order of the command line: "12:8 3-5" gives 12 for 8 servings, then
    // 3, 4 and 5 as written. One number not in use stops the whole list, even inside a range.
    for (const RecipeRange& range : ranges)
      for (int n = range.first; n <= range.last; ++n) {
        const std::optional<RecipeLines> lines = reader.recipe(n);
        if (!lines) throw ToolError(set.name + ": record " + std::to_string(n) + " is not a recipe in use");
        choose(n, range.servings, *lines);
      }
    if (!wheres.empty()) {
      const std::vector<int> found = reader.matching(criteria);
      // An empty search is an error even when recipes were named as well.
      if (found.empty()) throw ToolError("no recipe of " + set.name + " matches the --where criteria");
      // A recipe already named is passed over, so it is not counted twice and keeps the servings
      // asked for: with 4 named and 4 and 9 found, only 9 is added. recipe(n) has a value here,
      // because matching() applies the same range and status tests and the lock is still held.
      for (int n : found)
        if (!named.count(n)) choose(n, std::nullopt, *reader.recipe(n));
    }
  }

  return write_list(header, set.name, chosen, files, output, json);
}

}  // namespace larder::tool
