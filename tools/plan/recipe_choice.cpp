/*
 * Turns the recipe part of a command line into values the planning commands can use: ranges with
 * optional servings, and search criteria. The criteria are built by filling in a blank search form
 * line by line, checking each text by the form's own field rules, and passing the whole form to
 * criteria_from_form. Whatever is wrong throws UsageError; no recipe file is opened here, so
 * whether a record exists is left to the caller.
 */
#include "tools/plan/recipe_choice.h"

#include "format/choice_words.h"
#include "format/record_format.h"
#include "tools/set/field_rules.h"
#include "tools/set/tool_errors.h"

namespace larder::tool {

namespace {

// An empty string is refused and so is a sign, which std::stoi would otherwise accept or throw on.
bool all_digits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

int record_number(const std::string& text, const std::string& whole) {
  // The tests run in this order so that std::stoi only sees one to four digits and cannot throw; 1
  // to 9999 pass, and 0 does not.
  if (!all_digits(text) || text.size() > 4 || std::stoi(text) < 1)
    throw UsageError("a recipe is a record number, a range such as 3-7 or NUMBER:SERVINGS, not '" + whole + "'");
  return std::stoi(text);
}

// Only a to z change, whatever the locale; bytes above ASCII stay as they are.
std::string capitals(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// "DINNER,LUNCH", "4 3" or "43": the codes.
std::string choice_codes(int field, const std::string& text) {
  std::string codes, word;
  // Ends one word: trailing blanks go, an empty word (as between two commas) is skipped, and a
  // known choice word is tried before plain digits, which are added as they stand.
  auto take_word = [&] {
    while (!word.empty() && word.back() == ' ') word.pop_back();
    if (word.empty()) return;
    if (const char code = choice_code(field, word); code != 0)
      codes += code;
    else if (all_digits(word))
      codes += word;
    else
      throw UsageError(std::string("--where ") + form_field_key(field) + ": '" + word + "' is none of " +
                       choice_words_text(field, "1234567"));
    word.clear();
  };
  for (char c : text) {
    if (c == ',') {
      // Only a comma ends a word. A blank inside one is kept, so a choice of two words stays
      // whole, and blanks before it are dropped.
      take_word();
    } else if (!(c == ' ' && word.empty())) {
      word += c;
    }
  }
  // The last word has no comma after it.
  take_word();
  return codes;
}

}  // namespace

int parse_servings(const std::string& text, const std::string& what) {
  if (!all_digits(text) || text.size() > 3 || std::stoi(text) < 1)
    throw UsageError(what + " must be a whole number of servings from 1 to 999, not '" + text + "'");
  return std::stoi(text);
}

// "3-7:8" splits at the colon into "3-7" and 8 servings, then at the dash into 3 and 7; "12" gives
// first and last 12. "3-" and "3-5-7" fail, as what follows the first dash must be all digits.
RecipeRange parse_recipe_range(const std::string& text) {
  RecipeRange range;
  const std::size_t colon = text.find(':');
  const std::string numbers = text.substr(0, colon);
  if (colon != std::string::npos)
    range.servings = parse_servings(text.substr(colon + 1), "the servings in '" + text + "'");
  const std::size_t dash = numbers.find('-');
  range.first = record_number(numbers.substr(0, dash), text);
  range.last = dash == std::string::npos ? range.first : record_number(numbers.substr(dash + 1), text);
  if (range.last < range.first) throw UsageError("the range " + numbers + " runs backwards");
  return range;
}

Criteria where_criteria(const std::vector<std::string>& wheres, bool full_layout) {
  // Indexed by form line; an empty entry means that no criterion was given for it, which is also
  // how a field given twice is noticed.
  RecipeLines form{};
  int ingredient_line = kFirstIngredientLine;
  for (const std::string& where : wheres) {
    // Split at the first equals sign, so the text may hold others. Only the text is put in
    // capitals; the field must be typed as its key.
    const std::size_t equals = where.find('=');
    if (equals == std::string::npos || equals == 0) throw UsageError("--where takes FIELD=TEXT, not '" + where + "'");
    const std::string field = where.substr(0, equals);
    std::string text = capitals(where.substr(equals + 1));
    if (text.empty()) throw UsageError("--where " + field + "= gives no text");
    if (field == "ingredient") {
      if (!full_layout) throw UsageError("--where ingredient=: a short-layout file holds no ingredient lines");
      if (ingredient_line > kLastIngredientLine) throw UsageError("--where takes at most 16 ingredients");
      // The quantity's width and one blank come off the line's width, since a criterion holds the
      // name alone.
      if (static_cast<int>(text.size()) > kIngredientWidth - kQuantityMaxLength - 1)
        throw UsageError("--where ingredient=" + text + ": longer than an ingredient's 28 characters");
      // As the form stores an additional ingredient: a blank, then the text.
      form[static_cast<std::size_t>(ingredient_line++)] = " " + text;
      continue;
    }
    int line = 0;
    for (int l = kFirstFieldLine; l <= kLastFieldLine && line == 0; ++l)
      if (field == form_field_key(l)) line = l;
    if (line == 0)
      throw UsageError("--where: no field '" + field +
                       "' (name, key-ingredient, key-word, cuisine, source, food-group, meals, courses, "
                       "temperatures, effort, time, occasion, comments, ingredient)");
    // A second comments= is the second comments line.
    if (line == 13 && !form[13].empty()) line = 14;
    if (!form[static_cast<std::size_t>(line)].empty())
      throw UsageError(line == 14 ? std::string("--where comments= at most twice, once for each comments line")
                                  : "--where " + field + "= is given twice");
    // Words become codes before the field check, which therefore judges what the form would hold:
    // DINNER is tested as 4.
    if (is_choice_field(line)) text = choice_codes(line, text);
    if (const Fault fault = form_field_fault(line, text))
      throw UsageError("--where " + field + "=" + text + ": " + *fault);
    form[static_cast<std::size_t>(line)] = text;
  }
  const bool ingredients = ingredient_line > kFirstIngredientLine;
  return criteria_from_form(form, full_layout ? kLastIngredientLine : kLastFieldLine, ingredients);
}

}  // namespace larder::tool
