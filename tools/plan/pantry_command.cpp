// larder-file pantry: what can I make with what I have. Every recipe in use
// ranked by what it needs that the pantry lacks, those missing at most N
// shown, or the shopping list of what they miss.
#include <iostream>

#include "format/record_bytes.h"
#include "platform/cp437.h"
#include "tools/plan/command_options.h"
#include "tools/plan/json_text.h"
#include "tools/plan/kitchen_setup.h"
#include "tools/plan/pantry_needs.h"
#include "tools/plan/plan_commands.h"
#include "tools/plan/plan_io.h"
#include "tools/plan/printed_pages.h"
#include "tools/plan/recipe_records.h"
#include "tools/plan/shop_output.h"

namespace larder::tool {

namespace {

constexpr const char* kPantryHelp =
    "usage: larder-file pantry --pantry FILE [--missing N] [--to text|json]\n"
    "           [--synonyms FILE] [--density FILE]\n"
    "           [--shop [--aisles FILE] [--units M]]\n"
    "           [--printer DEST [--printer-mode raw|text]] DIR/NAME\n"
    "\n"
    "What can I make with what I have: every recipe in use ranked by what it needs\n"
    "that the pantry file does not hold, fewest missing first, then those that use\n"
    "the most of the pantry, then in record order. A recipe needs its ingredient\n"
    "lines with a quantity, in their amounts, and its key ingredient; too little at\n"
    "hand is missing. The pantry file is the shopping list's: SALT alone is always at\n"
    "hand, FLOUR 5 CUPS is an amount at hand.\n"
    "\n"
    "  --missing N     the recipes missing at most N (default 2)\n"
    "  --to json       [{\"number\", \"name\", \"missing\": [...], \"used\": [...]}]\n"
    "  --shop          the shopping list of what the recipes shown miss instead, as\n"
    "                  larder-file shop makes it (--aisles, --units as there)\n"
    "  --synonyms FILE names listed as another (SCALLION = GREEN ONION)\n"
    "  --density FILE  volumes that may be weighed (FLOUR 1 CUP = 120 G)\n"
    "  --printer DEST  prints instead, as the programs print (FILE, a device or\n"
    "                  '|COMMAND'); --printer-mode raw or text as theirs\n";

// Two digits at most keep the value within 0 to 99 and stoi from overflowing. A sign is no digit,
// so "-1" is refused like "100" and an empty value.
int missing_option(const std::string& text) {
  const bool digits = !text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string::npos;
  if (!digits) throw UsageError("--missing takes a number of ingredients from 0 to 99, not '" + text + "'");
  return std::stoi(text);
}

}  // namespace

// Checks the whole command line before it opens any file, then ranks the recipes, drops those that
// miss too much, and gives the rest as a ranking or a shopping list. Both forms end in the same
// lines for the printer or the standard output, unless JSON was asked for.
int pantry_command(const std::vector<std::string>& arguments) {
  CommandArgs args(arguments);
  OutputOptions output;
  KitchenFileNames names;
  int most_missing = 2;
  bool json = false, shop = false;
  std::vector<std::string> operands;
  while (!args.done()) {
    // A kitchen file option only records its name here; the files are read after the checks.
    if (take_output_option(args, output) || take_to_option(args, json) || take_kitchen_file_option(args, names))
      continue;
    if (args.option("--missing")) {
      most_missing = missing_option(args.value());
    } else if (args.option("--shop")) {
      shop = true;
    } else if (args.option("--help")) {
      std::cout << kPantryHelp;
      return 0;
    } else {
      operands.push_back(args.operand());
    }
  }
  check_output_options(output);
  if (json && output.printer) throw UsageError("--printer prints the text list; --to json goes to standard output");
  if (!names.pantry) throw UsageError("pantry needs --pantry FILE: what is at hand");
  if (operands.size() != 1) throw UsageError("pantry needs DIR/NAME");
  // Without --shop these options would change nothing in the ranking, so they are refused.
  if (!shop && (names.aisles || output.units != UnitSystem::as_written))
    throw UsageError("--aisles and --units are for the shopping list of --shop");

  // Read before the recipe set is opened, so a bad line in a kitchen file is reported first.
  const KitchenFiles files = read_kitchen_files(names);
  const SetName name = parse_set_name(operands[0]);
  const ReadSet set(name, false);
  const SetView& view = set.view();
  // Needs are worked out from the ingredient lines, so a set without them cannot be ranked.
  if (!view.full()) throw ToolError(name.name + " has the short layout: its recipes hold no ingredient lines");

  std::vector<PantryRecipe> recipes;
  for (int n = 1; n <= view.record_count(); ++n)
    if (in_use(view, n)) recipes.push_back({n, view.record(n)});
  // One object serves all the recipes, because it remembers the lines and names it has worked out.
  // The lambda below holds it by reference, so that this memory is kept from recipe to recipe and
  // not copied.
  PantryNeeds needs(files);
  std::vector<Makeable> ranked =
      rank_by_pantry(recipes, [&needs](std::string_view record, std::vector<Need>& of) { needs(record, of); });
  // Dropping recipes after the ranking leaves the others in their order. With --missing 2 a recipe
  // that misses two ingredients stays and one that misses three goes.
  std::erase_if(
      ranked, [most_missing](const Makeable& m) { return m.missing.size() > static_cast<std::size_t>(most_missing); });
  // Only a note on standard error: the run goes on with an empty ranking and still returns 0, so
  // JSON output is written all the same.
  if (ranked.empty())
    std::cerr << "larder-file: every recipe of " << name.name << " misses more than " << most_missing
              << " of what it needs; --missing N shows more\n";

  std::vector<std::string> lines;
  if (shop) {
    // Follows the order of the ranking and takes only the recipes that passed the limit, so
    // --missing also decides what the shopping list covers.
    std::vector<ChosenRecipe> made;
    for (const Makeable& m : ranked) made.push_back(chosen_recipe(view, m.number));
    // Made with the same kitchen files as the ranking, so pantry, synonyms and densities agree
    // between the two.
    const ShoppingList list = shopping_list(made, output.units, files);
    // --shop with --to json gives the shopping list's own JSON, not the ranking's.
    if (json) {
      write_stdout(shop_json(made, list, output.units));
      return 0;
    }
    lines = shop_text(view.header, name.name, made, list, output.units);
  } else if (json) {
    write_stdout(json_text(makeable_json(ranked)));
    return 0;
  } else {
    lines = makeable_lines(ranked);
  }
  // The lines are still in code page 437 here, as the printer takes them; the conversion to UTF-8
  // is for the standard output alone.
  if (output.printer) {
    print_pages_to(*output.printer, output.printer_mode, lines, view.header);
    return 0;
  }
  std::string text;
  for (const std::string& line : lines) text += cp437_to_utf8(line) + "\n";
  write_stdout(text);
  return 0;
}

}  // namespace larder::tool
