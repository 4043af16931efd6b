/*
 * Shows one recipe as plain lines. show_command reads the arguments, copies the header and the
 * recipe's lines out of a short-lived RecipeReader and hands them to recipe_text, which builds the
 * lines in code page 437. They then go to the printer in that form, or to the standard output as
 * UTF-8. recipe_text writes the form's fields first and stops there for a set without the full
 * layout; otherwise it settles the scale from the servings before it writes the ingredients and
 * instructions.
 */
#include "tools/plan/show_command.h"

#include <array>
#include <cstdio>
#include <iostream>

#include "format/choice_words.h"
#include "kitchen/amount_text.h"
#include "kitchen/ingredient_line.h"
#include "kitchen/shopping_list.h"
#include "platform/cp437.h"
#include "tools/plan/command_options.h"
#include "tools/plan/printed_pages.h"
#include "tools/plan/recipe_choice.h"
#include "tools/plan/recipe_reader.h"
#include "tools/plan/shop_output.h"

namespace larder::tool {

const char* const kShowUsage =
    "usage: larder-file show [--servings S] [--units as-written|us|metric|both]\n"
    "           [--printer DEST [--printer-mode raw|text]] DIR/NAME NUMBER\n"
    "\n"
    "One recipe as plain lines: its fields, its ingredients and its instructions,\n"
    "made for S servings (rescaled exactly, in kitchen measures) and in the units\n"
    "asked (both: US with metric beside it). --printer prints it instead, as the\n"
    "programs print.\n";

namespace {

// The form's labels, in field order.
constexpr std::array<const char*, kLastFieldLine + 1> kLabels = {
    "",           "Name:",           "Key Ingred:", "Key Word:", "Cuisine:",  "Source:",   "Food Group:", "Meal(s):",
    "Course(s):", "Temperature(s):", "Effort:",     "Time:",     "Occasion:", "Comments:", "Comments:"};

std::string without_trailing_blanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string field_line(int number, const char* label, const std::string& value) {
  char head[32];
  // Two columns of number, a point, a blank and 16 columns of label put the value at offset 20.
  // Trimming the joined line afterwards keeps an empty value from leaving the label's padding
  // behind.
  std::snprintf(head, sizeof head, "%2d. %-16s", number, label);
  return without_trailing_blanks(head + value);
}

// An ingredient line with its amount rescaled and written in the measures
// asked; a line without an amount stays as it stands.
std::string ingredient_text(const std::string& stored, Rational scale, UnitSystem units) {
  const IngredientLine line = read_ingredient_line(stored);
  if (line.kind == IngredientLine::Kind::empty) return "";
  // Returns before the scale is used, so a line such as a bare "salt" reads the same for any
  // number of servings.
  if (line.kind == IngredientLine::Kind::unquantified) return line.text;
  // The quantity is scaled before a measure is chosen, so the measure suits the amount really
  // needed: 3/2 at scale 2 is handed on as 3.
  Amount amount = amount_of(line.quantity * scale, line.unit);
  amount = converted(amount, shown_family(amount.family, units));
  std::string out = amount_text(amount, units);
  if (!line.rest.empty()) out += " " + line.rest;
  return out;
}

}  // namespace

std::vector<std::string> recipe_text(const RecipeHeader& header, const std::string& set_name, int number,
                                     const RecipeLines& lines, std::optional<int> servings, UnitSystem units) {
  std::vector<std::string> out;
  out.push_back("Recipe " + std::to_string(number) + " of " + header.title + " (" + set_name + ")");
  out.emplace_back();
  for (int f = kFirstFieldLine; f <= kLastFieldLine; ++f) {
    const std::string& value = lines[static_cast<std::size_t>(f)];
    out.push_back(field_line(
        f, kLabels[static_cast<std::size_t>(f)],
        is_choice_field(f) ? choice_words_text(f, without_trailing_blanks(value)) : without_trailing_blanks(value)));
  }
  if (!is_full_layout(header.last_line)) return out;

  // Only serves and servings are filled in, for scale_of and the tests below; the other members
  // are not used here.
  ChosenRecipe recipe;
  recipe.serves = servings_of(lines[kServesLine]);
  if (servings) {
    // Without a written number of servings there is no ratio to scale by, so the request fails
    // rather than giving unscaled amounts.
    if (!recipe.serves)
      throw ToolError(set_name + ": record " + std::to_string(number) + " gives no servings to make it for " +
                      std::to_string(*servings) + " from");
    recipe.servings = Rational(*servings);
  }
  const Rational scale = scale_of(recipe);
  out.emplace_back();
  // The stored text is shown, not the number parsed from it, so its wording survives: a request
  // for 8 of a recipe written for 4 reads "8 (written for 4)".
  std::string serves = without_trailing_blanks(lines[kServesLine]);
  while (!serves.empty() && serves.front() == ' ') serves.erase(0, 1);
  if (recipe.servings) serves = std::to_string(*servings) + " (written for " + serves + ")";
  out.push_back(field_line(kServesLine, "Serves:", serves));
  out.emplace_back();
  out.push_back("Ingredients:");
  // Starting one before the first line makes the writing loop run zero times when there are no
  // ingredients. Empty lines between filled ones are kept and only those after the last are
  // dropped: with the first and third filled, three lines come out.
  int last = kFirstIngredientLine - 1;
  for (int l = kFirstIngredientLine; l <= kLastIngredientLine; ++l)
    if (read_ingredient_line(lines[static_cast<std::size_t>(l)]).kind != IngredientLine::Kind::empty) last = l;
  for (int l = kFirstIngredientLine; l <= last; ++l) {
    const std::string text = ingredient_text(lines[static_cast<std::size_t>(l)], scale, units);
    // wrapped returns one empty string for an empty line, so a gap in the list stays a gap.
    // Carried words go to column offset 6, under an entry that begins at 2.
    for (std::string& w : wrapped(text.empty() ? "" : "  " + text, 6)) out.push_back(without_trailing_blanks(w));
  }
  out.emplace_back();
  out.push_back("Instructions:");
  // Found as for the ingredients: blank lines between steps stay, those at the end go. Steps are
  // not wrapped.
  int last_step = kFirstInstructionLine - 1;
  for (int l = kFirstInstructionLine; l <= kLastInstructionLine; ++l)
    if (!without_trailing_blanks(lines[static_cast<std::size_t>(l)]).empty()) last_step = l;
  for (int l = kFirstInstructionLine; l <= last_step; ++l) {
    const std::string step = without_trailing_blanks(lines[static_cast<std::size_t>(l)]);
    out.push_back(step.empty() ? "" : "  " + step);
  }
  return out;
}

int show_command(const std::vector<std::string>& arguments) {
  CommandArgs args(arguments);
  OutputOptions output;
  std::optional<int> servings;
  std::vector<std::string> operands;
  while (!args.done()) {
    // The shared output options are tried first; what they do not take falls through to this
    // command's own options and then to the operands.
    if (take_output_option(args, output)) continue;
    if (args.option("--servings")) {
      servings = parse_servings(args.value(), "--servings");
    } else if (args.option("--help")) {
      std::cout << kShowUsage;
      return 0;
    } else {
      operands.push_back(args.operand());
    }
  }
  // Checked once the whole command line is read, so the options can come in any order.
  check_output_options(output);
  if (operands.size() != 2) throw UsageError("show needs DIR/NAME and one record number");
  const RecipeRange one = parse_recipe_range(operands[1]);
  if (one.first != one.last) throw UsageError("show shows one recipe, not the range " + operands[1]);
  // The servings can come with the record number or from --servings. Giving both is refused even
  // when they agree.
  if (one.servings) {
    if (servings) throw UsageError("the servings are given twice");
    servings = one.servings;
  }
  const SetName set = parse_set_name(operands[0]);
  RecipeHeader header;
  RecipeLines lines;
  {
    // The header and the lines are copied into the variables outside this block, so the reader is
    // gone before any output begins.
    RecipeReader reader(set, std::cerr);
    header = reader.header();
    const std::optional<RecipeLines> read = reader.recipe(one.first);
    if (!read) throw ToolError(set.name + ": record " + std::to_string(one.first) + " is not a recipe in use");
    lines = *read;
  }
  const std::vector<std::string> text = recipe_text(header, set.name, one.first, lines, servings, output.units);
  if (output.printer) {
    print_pages_to(*output.printer, output.printer_mode, text, header);
    return 0;
  }
  for (const std::string& line : text) std::cout << cp437_to_utf8(line) << "\n";
  // Buffered text may fail only when it is written out. Flushing before the test turns such a
  // failure, a full disk for one, into an error instead of an exit status of 0.
  std::cout.flush();
  if (!std::cout) throw ToolError("cannot write the standard output");
  return 0;
}

}  // namespace larder::tool
