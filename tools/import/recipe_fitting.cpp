#include "tools/import/recipe_fitting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "format/choice_words.h"
#include "format/record_format.h"
#include "platform/cp437.h"
#include "tools/import/ascii_text.h"
#include "tools/import/imported.h"
#include "tools/import/ingredient_measures.h"
#include "tools/import/refill.h"
#include "tools/set/field_rules.h"

namespace larder::tool {

namespace {

// ---- words the categories are matched against ----

struct Word {
  const char* spelling;
  const char* value;  // the field's text
};

// Spellings other than the choice words themselves (format/choice_words.h)
// that sources use among their categories, each with the word it means.
struct Spelling {
  int field;
  const char* spelling;
  const char* word;
};
constexpr Spelling kChoiceSpellings[] = {
    {7, "SNACKS", "SNACK"},         {7, "PARTIES", "PARTY"},          {7, "PICNICS", "PICNIC"},
    {8, "HORS D'OEUVRES", "HORS D'OEUVRE"}, {8, "APPETIZERS", "APPETIZER"}, {8, "MAIN DISH", "MAIN"},
    {8, "MAIN DISHES", "MAIN"},     {8, "MAIN COURSE", "MAIN"},       {8, "MAIN COURSES", "MAIN"},
    {8, "SALADS", "SALAD"},         {8, "SIDES", "SIDE"},             {8, "SIDE DISH", "SIDE"},
    {8, "SIDE DISHES", "SIDE"},     {8, "SOUPS", "SOUP"},             {8, "DESSERTS", "DESSERT"},
    {9, "ROOM TEMPERATURE", "ROOM"}};

// The code a category word stands for in choice field 7-10, 0 for none.
char category_code(int field, const std::string& word) {
  if (const char code = choice_code(field, word)) return code;
  for (const Spelling& s : kChoiceSpellings)
    if (s.field == field && word == s.spelling) return choice_code(field, s.word);
  return 0;
}

constexpr Word kFoodGroups[] = {{"MEAT", "MEAT"},       {"MEATS", "MEAT"},          {"POULTRY", "POULTRY"},
                                {"FISH", "FISH"},       {"SEAFOOD", "SEAFOOD"},     {"VEGETABLE", "VEGETABLE"},
                                {"VEGETABLES", "VEGETABLE"}, {"PASTA", "PASTA"},    {"GRAIN", "GRAIN"},
                                {"GRAINS", "GRAIN"},    {"LEGUME", "LEGUME"},       {"LEGUMES", "LEGUME"},
                                {"FRUIT", "FRUIT"},     {"FRUITS", "FRUIT"},        {"DAIRY", "DAIRY"},
                                {"EGG", "EGG"},         {"EGGS", "EGG"}};
constexpr const char* kCuisines[] = {
    "AFRICAN",   "AMERICAN",  "ASIAN",     "AUSTRALIAN", "BRAZILIAN",  "BRITISH",   "CAJUN",
    "CANADIAN",  "CARIBBEAN", "CHINESE",   "CONTEMPORARY", "CREOLE",   "CUBAN",     "ENGLISH",
    "ETHIOPIAN", "EUROPEAN",  "FRENCH",    "GERMAN",    "GREEK",      "HUNGARIAN", "INDIAN",
    "IRISH",     "ITALIAN",   "JAPANESE",  "JEWISH",    "KOREAN",     "LEBANESE",  "MEXICAN",
    "MOROCCAN",  "NOUVELLE",  "PERUVIAN",  "POLISH",    "PORTUGUESE", "RUSSIAN",   "SCANDINAVIAN",
    "SCOTTISH",  "SOUTHERN",  "SPANISH",   "SWEDISH",   "TEX-MEX",    "THAI",      "TURKISH",
    "VEGAN",     "VEGETARIAN", "VIETNAMESE"};
constexpr const char* kMethods[] = {"BAKED",   "BARBECUED", "BLENDED",  "BOILED",   "BRAISED", "BROILED",
                                    "CHILLED", "FRIED",     "GRILLED",  "MARINATED", "MICROWAVED",
                                    "POACHED", "ROASTED",   "SAUTEED",  "SIMMERED", "SMOKED",  "STEAMED",
                                    "STEWED",  "STIR-FRIED", "TOASTED", "UNCOOKED"};
constexpr const char* kOccasions[] = {
    "ANNIVERSARY", "AUTUMN",   "BIRTHDAY",  "CHRISTMAS", "DIWALI",    "EASTER",   "EID",
    "FALL",        "HALLOWEEN", "HANUKKAH", "HOLIDAY",   "HOLIDAYS",  "KWANZAA",  "NEW YEAR",
    "NEW YEARS",   "PASSOVER", "POTLUCK",   "RAMADAN",   "SPRING",    "SUMMER",   "THANKSGIVING",
    "VALENTINES",  "WEDDING",  "WINTER"};

// Words of the directions that tell the method, for a Key Word.
constexpr Word kMethodVerbs[] = {
    {"BAKE", "BAKED"},       {"BAKED", "BAKED"},        {"BAKING", "BAKED"},     {"BROIL", "BROILED"},
    {"BROILING", "BROILED"}, {"FRY", "FRIED"},          {"FRYING", "FRIED"},     {"FRIED", "FRIED"},
    {"POACH", "POACHED"},    {"POACHING", "POACHED"},   {"SAUTE", "SAUTEED"},    {"SAUTEING", "SAUTEED"},
    {"GRILL", "GRILLED"},    {"GRILLING", "GRILLED"},   {"ROAST", "ROASTED"},    {"ROASTING", "ROASTED"},
    {"STEAM", "STEAMED"},    {"STEAMING", "STEAMED"},   {"BOIL", "BOILED"},      {"BOILING", "BOILED"},
    {"BRAISE", "BRAISED"},   {"BRAISING", "BRAISED"},   {"SIMMER", "SIMMERED"},  {"SIMMERING", "SIMMERED"},
    {"STEW", "STEWED"},      {"MICROWAVE", "MICROWAVED"}, {"BLEND", "BLENDED"},  {"TOAST", "TOASTED"},
    {"CHILL", "CHILLED"},    {"REFRIGERATE", "CHILLED"}, {"MARINATE", "MARINATED"}, {"SMOKE", "SMOKED"}};

template <std::size_t N>
const char* find_word(const Word (&table)[N], const std::string& word) {
  for (const Word& w : table)
    if (word == w.spelling) return w.value;
  return nullptr;
}

template <std::size_t N>
bool in_list(const char* const (&list)[N], const std::string& word) {
  return std::any_of(std::begin(list), std::end(list), [&](const char* w) { return word == w; });
}

bool is_letter(char c) { return c >= 'A' && c <= 'Z'; }

// What line 1-14 holds; the Name keeps its last stored column free.
std::size_t width_of(int line) { return static_cast<std::size_t>(field_entry_width(line)); }

std::string strip_non_letters_front(std::string text) {
  std::size_t at = 0;
  while (at < text.size() && !is_letter(text[at])) ++at;
  return text.substr(at);
}

// Cut at the last blank that leaves at most width characters.
std::string cut_at_word(const std::string& text, std::size_t width) {
  if (text.size() <= width) return text;
  std::size_t blank = text.rfind(' ', width);
  std::string out = blank == std::string::npos || blank == 0 ? text.substr(0, width) : text.substr(0, blank);
  return trim(out);
}

std::string cut_with_marker(const std::string& text, std::size_t width) {
  if (text.size() <= width) return text;
  return text.substr(0, width - 1) + kCutMarker;
}

std::string printable(const std::string& cp437) { return cp437_to_utf8(cp437); }

// ---- the fitting itself ----

class Fitter {
 public:
  Fitter(const ImportedRecipe& r, bool full, const std::string& source_name)
      : r_(r), full_(full), source_name_(source_name) {}

  Fitted run() {
    for (const auto& [line, value] : r_.fields) explicit_[line] = upper_ascii(cp(value, label(line)));
    for (const auto& [line, value] : r_.exact_lines) exact_[line] = cp(value, exact_line_label(line));
    name();
    categories();
    key_ingredient();
    key_word();
    cuisine();
    source();
    single_fields();
    time();
    serves();
    comments();
    ingredients();
    directions();
    exact_lines();
    return std::move(out_);
  }

 private:
  void problem(const std::string& what) { out_.problems.push_back(what); }
  std::string& line(int n) { return out_.lines[static_cast<std::size_t>(n)]; }
  static std::string label(int n) { return std::string(larder_field_label(n)); }

  // UTF-8 to code page 437; a character without a form becomes "?".
  std::string cp(const std::string& text, const std::string& where) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
      const unsigned char lead = static_cast<unsigned char>(text[i]);
      const std::size_t len = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : 4;
      const std::string one = text.substr(i, len);
      i += len;
      if (std::optional<std::string> b = utf8_to_cp437(one)) {
        out += *b;
        continue;
      }
      if (one == "\t") {
        out += ' ';
        continue;
      }
      problem(where + ": the character " + one + " has no code page 437 form; written as ?");
      out += '?';
    }
    return out;
  }

  std::string up(const std::string& text, const std::string& where) { return upper_ascii(cp(text, where)); }

  // Key fields 1-5 must start with a letter, then a letter or a blank.
  std::string key(std::string value, std::size_t width, bool given, const std::string& where) {
    value = trim(value);
    std::string letters = strip_non_letters_front(value);
    if (given && letters.size() != value.size() && !letters.empty())
      problem(where + " does not begin with a letter: " + printable(value) + " became " + printable(letters));
    if (letters.size() >= 2 && !is_letter(letters[1]) && letters[1] != ' ') letters.insert(1, " ");
    if (letters.size() > width) {
      if (given) {
        problem(where + " is longer than " + std::to_string(width) + " characters: " + printable(letters));
        letters = cut_with_marker(letters, width);
      } else {
        letters = cut_at_word(letters, width);
      }
    }
    return letters;
  }

  void name() {
    std::string title = key(up(r_.title, "Name"), width_of(1), true, "Name");
    if (title.empty()) {
      problem("the recipe has no title; named UNTITLED");
      title = "UNTITLED";
    }
    line(1) = title;
  }

  // Words of the fields the source names explicitly: categories that
  // repeat them are passed over.
  bool explicit_word(const std::string& word) const {
    for (const auto& [n, value] : explicit_) {
      if (value == word) return true;
      for (const std::string& part : split_list(value))
        if (part == word) return true;
    }
    return false;
  }

  bool is_explicit(int n) const { return explicit_.count(n) != 0; }

  void add_code(int field, char code, const std::string& word) {
    std::string& codes = chosen_[field];
    if (codes.find(code) != std::string::npos) return;  // said twice
    if (codes.size() < width_of(field))
      codes += code;
    else
      leftovers_.push_back(word);
  }

  void set_single(int field, const std::string& value, const std::string& word) {
    std::string& slot = singles_[field];
    if (slot.empty())
      slot = value;
    else if (slot != value)
      leftovers_.push_back(word);
  }

  void categories() {
    std::vector<std::string> words;
    if (!r_.cuisine.empty() && !is_explicit(4)) {
      const std::string c = up(r_.cuisine, "Cuisine");
      if (c.size() <= width_of(4) && !c.empty() && is_letter(c[0]) && (c.size() < 2 || is_letter(c[1]) || c[1] == ' '))
        singles_[4] = c;
      else
        words.push_back(c);
    }
    for (const std::string& c : r_.categories) words.push_back(up(trim(c), "Categories"));
    for (const std::string& w : words) {
      if (w.empty() || explicit_word(w)) continue;
      if (const char code = category_code(7, w); code && !is_explicit(7)) {
        add_code(7, code, w);
      } else if (const char c8 = category_code(8, w); c8 && !is_explicit(8)) {
        add_code(8, c8, w);
      } else if (const char c9 = category_code(9, w); c9 && !is_explicit(9)) {
        add_code(9, c9, w);
      } else if (const char c10 = category_code(10, w); c10 && !is_explicit(10)) {
        add_code(10, c10, w);
      } else if (const char* group = find_word(kFoodGroups, w); group && !is_explicit(6)) {
        set_single(6, group, w);
      } else if (in_list(kCuisines, w) && !is_explicit(4)) {
        set_single(4, w, w);
      } else if (in_list(kMethods, w) && !is_explicit(3)) {
        set_single(3, w, w);
      } else if (in_list(kOccasions, w) && !is_explicit(12)) {
        std::string& occasion = singles_[12];
        const std::string joined = occasion.empty() ? w : occasion + ", " + w;
        if (joined.size() <= width_of(12))
          occasion = joined;
        else
          leftovers_.push_back(w);
      } else {
        leftovers_.push_back(w);
      }
    }
  }

  void explicit_key(int n) { line(n) = key(explicit_.at(n), width_of(n), true, label(n)); }

  void key_ingredient() {
    if (is_explicit(2)) return explicit_key(2);
    const ImportedIngredient* pick = nullptr;
    for (const ImportedIngredient& i : r_.ingredients) {
      if (i.heading || i.blank || trim(i.text).empty()) continue;
      if (!pick) pick = &i;
      if (!i.quantity.empty()) {
        pick = &i;
        break;
      }
    }
    std::string text;
    if (pick) {
      text = upper_ascii(cp(pick->text, "Key Ingredient"));
      const std::size_t end = text.find_first_of(",;(");
      text = trim(text.substr(0, end));
      // "CUPS FLOUR" when the unit stood in the text
      if (pick->unit.empty())
        for (int words = unit_words_at(text); words > 0; --words) {
          const std::size_t blank = text.find(' ');
          text = blank == std::string::npos ? std::string() : trim(text.substr(blank + 1));
        }
    }
    text = key(text, width_of(2), false, "Key Ingredient");
    line(2) = text.empty() ? "UNKNOWN" : text;
  }

  void key_word() {
    if (is_explicit(3)) return explicit_key(3);
    if (!singles_[3].empty()) {
      line(3) = singles_[3];
      return;
    }
    for (const std::string& p : r_.paragraphs) {
      std::string word;
      const std::string text = upper_ascii(p) + " ";
      for (char c : text) {
        if (is_letter(c)) {
          word += c;
          continue;
        }
        if (const char* method = find_word(kMethodVerbs, word)) {
          line(3) = method;
          return;
        }
        word.clear();
      }
    }
    line(3) = "UNKNOWN";
  }

  void cuisine() {
    if (is_explicit(4)) return explicit_key(4);
    line(4) = singles_[4].empty() ? "UNKNOWN" : singles_[4];
  }

  void source() {
    if (is_explicit(5)) return explicit_key(5);
    std::string given = key(up(r_.source, "Source"), width_of(5), true, "Source");
    if (given.empty()) given = key(source_name_, width_of(5), false, "Source");
    line(5) = given.empty() ? "IMPORTED" : given;
  }

  void sized(int n, std::string value) {
    const std::size_t width = width_of(n);
    if (value.size() > width) {
      problem(label(n) + " is longer than " + std::to_string(width) + " characters: " + printable(value));
      value = cut_with_marker(value, width);
    }
    line(n) = value;
  }

  void single_fields() {
    for (int n : {6, 12}) sized(n, is_explicit(n) ? explicit_.at(n) : singles_[n]);
    for (int n = 7; n <= 10; ++n) {
      if (!is_explicit(n)) {
        line(n) = chosen_[n];
        continue;
      }
      std::string codes;
      for (const std::string& word : split_list(explicit_.at(n))) {
        const char code = choice_code(n, word);
        if (!code) {
          problem(label(n) + ": " + printable(word) + " is not one of its words; put into the comments");
          leftovers_.push_back(word);
        } else if (codes.size() < width_of(n)) {
          codes += code;
        } else {
          problem(label(n) + " holds at most " + std::to_string(width_of(n)) + " words; " + printable(word) + " left out");
        }
      }
      line(n) = codes;
    }
  }

  void time() {
    if (is_explicit(11)) return sized(11, explicit_.at(11));
    if (!r_.minutes || *r_.minutes <= 0) return;
    const int hours = *r_.minutes / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", hours, *r_.minutes % 60);
    if (hours > 99) {
      problem(std::string("Time ") + text + " is longer than " + std::to_string(width_of(11)) + " characters; left out");
      return;
    }
    line(11) = text;
  }

  bool has_exact(int first, int last) const { return exact_.lower_bound(first) != exact_.upper_bound(last); }

  // The lines an export carried, over whatever the rest gave: as they
  // stand, with a group (the ingredients, the instructions) whole.
  void exact_lines() {
    for (auto [first, last] : {std::pair{kFirstIngredientLine, kLastIngredientLine},
                               std::pair{kFirstInstructionLine, kLastInstructionLine}})
      if (has_exact(first, last))
        for (int n = first; n <= last; ++n) line(n).clear();
    for (auto [n, value] : exact_) {
      if (n > layout_last_line(full_)) {
        if (!value.empty()) problem("the short layout has no " + exact_line_label(n) + "; left out");
        continue;
      }
      const std::size_t width = static_cast<std::size_t>(n == 1 ? field_entry_width(n) : line_width(n));
      if (value.size() > width) {
        problem(exact_line_label(n) + " is longer than " + std::to_string(width) + " characters: " + printable(value));
        value = cut_with_marker(value, width);
      }
      if (n <= kLastFieldLine)
        if (const Fault fault = form_field_fault(n, value)) problem(exact_line_label(n) + ": " + *fault);
      line(n) = value;
    }
  }

  void serves() {
    if (has_exact(kServesLine, kServesLine)) return;
    const std::string yield = up(trim(r_.yield), "Serves");
    if (yield.empty()) return;
    std::size_t digits = 0;
    while (digits < yield.size() && yield[digits] >= '0' && yield[digits] <= '9') ++digits;
    if (digits == 0 || yield[0] == '0') {
      leftovers_.push_back("YIELD: " + yield);
      return;
    }
    if (yield.size() <= width_of(kServesLine)) {
      serves_line(yield);
      return;
    }
    const std::string rest = trim(yield.substr(digits));
    serves_line(yield.substr(0, digits));
    for (const char* word : {"SERVING", "SERVINGS", "PORTION", "PORTIONS", "PEOPLE", "PERSONS"})
      if (rest == word) return;
    leftovers_.push_back("YIELD: " + yield);
  }

  void serves_line(const std::string& value) {
    if (!full_) {
      problem("the short layout has no Serves; " + printable(value) + " left out");
      return;
    }
    if (value.size() > width_of(kServesLine)) {
      problem("Serves " + value + " is longer than " + std::to_string(width_of(kServesLine)) + " characters");
      line(15) = value.substr(0, width_of(kServesLine));
      return;
    }
    line(15) = value;
  }

  void comments() {
    if (is_explicit(13) || is_explicit(14)) {
      for (int n : {13, 14}) sized(n, is_explicit(n) ? explicit_.at(n) : "");
      for (const std::string& w : leftovers_) problem("no room in the comments for " + printable(w));
      return;
    }
    int at = 13;
    for (std::string w : leftovers_) {
      if (w.size() > width_of(13)) {
        problem("the comment " + printable(w) + " is longer than " + std::to_string(width_of(13)) + " characters");
        w = cut_with_marker(w, width_of(13));
      }
      while (at <= 14) {
        std::string& l = line(at);
        const std::string joined = l.empty() ? w : l + ", " + w;
        if (joined.size() <= width_of(at)) {
          l = joined;
          break;
        }
        ++at;
      }
      if (at > 14) problem("no room in the comments for " + printable(w));
    }
  }

  void ingredients() {
    if (has_exact(kFirstIngredientLine, kLastIngredientLine)) return;
    std::vector<std::string> lines;
    for (const ImportedIngredient& i : r_.ingredients) {
      if (i.blank) {
        lines.emplace_back();
        continue;
      }
      const std::string where = "ingredient " + std::to_string(lines.size() + 1);
      std::string text = up(trim(i.text), where);
      if (i.heading) {
        lines.push_back(" " + fit_text(text, where));
        continue;
      }
      const std::string written = trim(i.quantity);
      const std::optional<std::string> quantity = larder_quantity(written);
      std::string unit = trim(i.unit);
      if (!unit.empty()) {
        const std::optional<std::string> word = larder_unit(unit, quantity_value(written));
        unit = word ? *word : up(unit, where);
      }
      auto join = [](const std::string& a, const std::string& b) { return a.empty() ? b : b.empty() ? a : a + " " + b; };
      text = join(unit, text);
      if (quantity) {
        lines.push_back(*quantity + " " + fit_text(text, where));
      } else {
        text = join(up(written, where), text);
        if (text.empty()) continue;
        lines.push_back(" " + fit_text(text, where));
      }
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    place(lines, kFirstIngredientLine, kIngredientLines, "ingredient");
  }

  std::string fit_text(const std::string& text, const std::string& where) {
    if (text.size() <= kIngredientTextWidth) return text;
    problem(where + ": the text is longer than " + std::to_string(kIngredientTextWidth) + " columns: " + printable(text));
    return cut_with_marker(text, kIngredientTextWidth);
  }

  void place(std::vector<std::string>& lines, int first, std::size_t room, const char* what) {
    if (!full_) {
      if (!lines.empty()) problem(std::string("the short layout has no ") + what + " lines; left out");
      return;
    }
    if (lines.size() > room) {
      problem("more than " + std::to_string(room) + " " + what + " lines (" + std::to_string(lines.size()) +
              "); the lines after " + std::to_string(room) + " left out");
      lines.resize(room);
      std::string& last = lines.back();
      const std::size_t width = first == kFirstIngredientLine ? kIngredientWidth : kInstructionWidth;
      if (last.size() >= width) last = cut_with_marker(last, width);
      else last += kCutMarker;
    }
    for (std::size_t k = 0; k < lines.size(); ++k) line(first + static_cast<int>(k)) = lines[k];
  }

  void directions() {
    if (has_exact(kFirstInstructionLine, kLastInstructionLine)) return;
    std::vector<std::string> lines;
    for (const std::string& p : r_.paragraphs) {
      if (p.empty()) {
        lines.emplace_back();
        continue;
      }
      const std::string where = "instruction " + std::to_string(lines.size() + 1);
      for (std::string l : refill(cp(p, where))) {
        while (l.size() > static_cast<std::size_t>(kInstructionWidth)) {
          problem(where + ": a word longer than " + std::to_string(kInstructionWidth) + " characters is split");
          lines.push_back(l.substr(0, kInstructionWidth - 1) + kCutMarker);
          l = l.substr(kInstructionWidth - 1);
        }
        lines.push_back(l);
      }
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    place(lines, kFirstInstructionLine, kInstructionLines, "instruction");
  }

  const ImportedRecipe& r_;
  bool full_;
  std::string source_name_;
  Fitted out_;
  std::map<int, std::string> explicit_;
  std::map<int, std::string> exact_;    // lines as an export carried them
  std::map<int, std::string> chosen_;   // choice codes from the categories
  std::map<int, std::string> singles_;  // single fields from the categories
  std::vector<std::string> leftovers_;
};

}  // namespace

Fitted fit_recipe(const ImportedRecipe& recipe, bool full_layout, const std::string& source_name) {
  return Fitter(recipe, full_layout, source_name).run();
}

}  // namespace larder::tool
