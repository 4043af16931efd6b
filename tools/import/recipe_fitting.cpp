#include "tools/import/recipe_fitting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "format/record_format.h"
#include "platform/cp437.h"

namespace larder::tool {

namespace {

// ---- words the categories are matched against ----

struct Word {
  const char* spelling;
  const char* value;  // a choice code ("4") or the field's text
};

constexpr Word kMeals[] = {{"BREAKFAST", "1"}, {"BRUNCH", "2"}, {"LUNCH", "3"},   {"DINNER", "4"},
                           {"SNACK", "5"},     {"SNACKS", "5"}, {"PARTY", "6"},   {"PARTIES", "6"},
                           {"PICNIC", "7"},    {"PICNICS", "7"}};
constexpr Word kCourses[] = {{"HORS D'OEUVRE", "1"}, {"HORS D'OEUVRES", "1"}, {"APPETIZER", "2"},
                             {"APPETIZERS", "2"},    {"MAIN", "3"},           {"MAIN DISH", "3"},
                             {"MAIN DISHES", "3"},   {"MAIN COURSE", "3"},    {"MAIN COURSES", "3"},
                             {"SALAD", "4"},         {"SALADS", "4"},         {"SIDE", "5"},
                             {"SIDES", "5"},         {"SIDE DISH", "5"},      {"SIDE DISHES", "5"},
                             {"SOUP", "6"},          {"SOUPS", "6"},          {"DESSERT", "7"},
                             {"DESSERTS", "7"}};
constexpr Word kTemperatures[] = {{"HOT", "1"}, {"COLD", "2"}, {"ROOM", "3"}, {"ROOM TEMPERATURE", "3"}, {"FROZEN", "4"}};
constexpr Word kEfforts[] = {{"EASY", "1"}, {"AVERAGE", "2"}, {"DIFFICULT", "3"}};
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

constexpr std::array<const char*, 11> kChoiceWords7 = {"", "BREAKFAST", "BRUNCH", "LUNCH", "DINNER", "SNACK", "PARTY", "PICNIC"};
constexpr std::array<const char*, 11> kChoiceWords8 = {"", "HORS D'OEUVRE", "APPETIZER", "MAIN", "SALAD", "SIDE", "SOUP", "DESSERT"};
constexpr std::array<const char*, 11> kChoiceWords9 = {"", "HOT", "COLD", "ROOM", "FROZEN"};
constexpr std::array<const char*, 11> kChoiceWords10 = {"", "EASY", "AVERAGE", "DIFFICULT"};

const std::array<const char*, 11>& choice_table(int field) {
  switch (field) {
    case 7: return kChoiceWords7;
    case 8: return kChoiceWords8;
    case 9: return kChoiceWords9;
    default: return kChoiceWords10;
  }
}

int choice_count(int field) { return field == 9 ? 4 : field == 10 ? 3 : 7; }

// ---- units ----

struct Unit {
  const char* spellings;  // lower case, '|' between them
  const char* singular;
  const char* plural;
};

constexpr Unit kUnits[] = {
    {"ts|tsp|tsps|teaspoon|teaspoons", "TSP", "TSP"},
    {"tb|tbs|tbsp|tbsps|tbl|tablespoon|tablespoons", "TBSP", "TBSP"},
    {"c|cup|cups", "CUP", "CUPS"},
    {"fl|fl oz|fluid ounce|fluid ounces", "FL OZ", "FL OZ"},
    {"oz|ounce|ounces", "OZ", "OZ"},
    {"lb|lbs|pound|pounds", "LB", "LB"},
    {"pt|pint|pints", "PT", "PT"},
    {"qt|quart|quarts", "QT", "QT"},
    {"ga|gal|gallon|gallons", "GAL", "GAL"},
    {"ml|milliliter|milliliters|millilitre|millilitres", "ML", "ML"},
    {"cl|centiliter|centiliters|centilitre|centilitres", "CL", "CL"},
    {"dl|deciliter|deciliters|decilitre|decilitres", "DL", "DL"},
    {"l|liter|liters|litre|litres", "L", "L"},
    {"mg|milligram|milligrams", "MG", "MG"},
    {"cg|centigram|centigrams", "CG", "CG"},
    {"dg|decigram|decigrams", "DG", "DG"},
    {"g|gram|grams", "G", "G"},
    {"kg|kilogram|kilograms", "KG", "KG"},
    {"cb|cc", "CC", "CC"},
    {"pn|pinch|pinches", "PINCH", "PINCH"},
    {"ds|dash|dashes", "DASH", "DASH"},
    {"dr|drop|drops", "DROP", "DROPS"},
    {"cn|can|cans", "CAN", "CANS"},
    {"pk|pkg|pkgs|package|packages", "PKG", "PKG"},
    {"ct|carton|cartons", "CTN", "CTN"},
    {"bn|bunch|bunches", "BUNCH", "BUNCH"},
    {"sl|slice|slices", "SLICE", "SLICES"},
    {"ea|each", "EACH", "EACH"},
    {"sm|small", "SM", "SM"},
    {"md|med|medium", "MED", "MED"},
    {"lg|large", "LG", "LG"},
    {"clove|cloves", "CLOVE", "CLOVES"},
    {"stick|sticks", "STICK", "STICKS"},
    {"sprig|sprigs", "SPRIG", "SPRIGS"},
    {"x", "X", "X"},
};

// The two-letter codes in the order an export prefers them.
constexpr const char* kMealMasterCodes[] = {"ts", "tb", "c",  "fl", "oz", "lb", "pt", "qt", "ga", "ml", "cl", "dl",
                                            "l",  "mg", "cg", "dg", "g",  "kg", "cb", "pn", "ds", "dr", "cn", "pk",
                                            "ct", "bn", "sl", "ea", "sm", "md", "lg", "x"};

const Unit* unit_of(std::string_view spelling) {
  const std::string want = lower_ascii(spelling);
  for (const Unit& u : kUnits) {
    std::string_view all = u.spellings;
    while (!all.empty()) {
      const std::size_t bar = all.find('|');
      if (all.substr(0, bar) == want) return &u;
      if (bar == std::string_view::npos) break;
      all.remove_prefix(bar + 1);
    }
  }
  return nullptr;
}

bool is_letter(char c) { return c >= 'A' && c <= 'Z'; }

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
    std::string title = key(up(r_.title, "Name"), 30, true, "Name");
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

  void add_code(int field, const char* code, std::size_t room, const std::string& word) {
    std::string& codes = chosen_[field];
    if (codes.find(code[0]) != std::string::npos) return;  // said twice
    if (codes.size() < room)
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
      if (c.size() <= 12 && !c.empty() && is_letter(c[0]) && (c.size() < 2 || is_letter(c[1]) || c[1] == ' '))
        singles_[4] = c;
      else
        words.push_back(c);
    }
    for (const std::string& c : r_.categories) words.push_back(up(trim(c), "Categories"));
    for (const std::string& w : words) {
      if (w.empty() || explicit_word(w)) continue;
      if (const char* code = find_word(kMeals, w); code && !is_explicit(7)) {
        add_code(7, code, 3, w);
      } else if (const char* c8 = find_word(kCourses, w); c8 && !is_explicit(8)) {
        add_code(8, c8, 2, w);
      } else if (const char* c9 = find_word(kTemperatures, w); c9 && !is_explicit(9)) {
        add_code(9, c9, 4, w);
      } else if (const char* c10 = find_word(kEfforts, w); c10 && !is_explicit(10)) {
        add_code(10, c10, 1, w);
      } else if (const char* group = find_word(kFoodGroups, w); group && !is_explicit(6)) {
        set_single(6, group, w);
      } else if (in_list(kCuisines, w) && !is_explicit(4)) {
        set_single(4, w, w);
      } else if (in_list(kMethods, w) && !is_explicit(3)) {
        set_single(3, w, w);
      } else if (in_list(kOccasions, w) && !is_explicit(12)) {
        std::string& occasion = singles_[12];
        const std::string joined = occasion.empty() ? w : occasion + ", " + w;
        if (joined.size() <= 22)
          occasion = joined;
        else
          leftovers_.push_back(w);
      } else {
        leftovers_.push_back(w);
      }
    }
  }

  void explicit_key(int n, std::size_t width) { line(n) = key(explicit_.at(n), width, true, label(n)); }

  void key_ingredient() {
    if (is_explicit(2)) return explicit_key(2, 20);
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
    text = key(text, 20, false, "Key Ingredient");
    line(2) = text.empty() ? "UNKNOWN" : text;
  }

  void key_word() {
    if (is_explicit(3)) return explicit_key(3, 15);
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
    if (is_explicit(4)) return explicit_key(4, 12);
    line(4) = singles_[4].empty() ? "UNKNOWN" : singles_[4];
  }

  void source() {
    if (is_explicit(5)) return explicit_key(5, 30);
    std::string given = key(up(r_.source, "Source"), 30, true, "Source");
    if (given.empty()) given = key(source_name_, 30, false, "Source");
    line(5) = given.empty() ? "IMPORTED" : given;
  }

  void sized(int n, std::string value, std::size_t width) {
    if (value.size() > width) {
      problem(label(n) + " is longer than " + std::to_string(width) + " characters: " + printable(value));
      value = cut_with_marker(value, width);
    }
    line(n) = value;
  }

  void single_fields() {
    for (int n : {6, 12}) sized(n, is_explicit(n) ? explicit_.at(n) : singles_[n], n == 6 ? 9 : 22);
    for (int n = 7; n <= 10; ++n) {
      const std::size_t width = n == 7 ? 3 : n == 8 ? 2 : n == 9 ? 4 : 1;
      if (!is_explicit(n)) {
        line(n) = chosen_[n];
        continue;
      }
      std::string codes;
      for (const std::string& word : split_list(explicit_.at(n))) {
        char code = 0;
        for (int k = 1; k <= choice_count(n); ++k)
          if (word == choice_table(n)[static_cast<std::size_t>(k)]) code = static_cast<char>('0' + k);
        if (!code) {
          problem(label(n) + ": " + printable(word) + " is not one of its words; put into the comments");
          leftovers_.push_back(word);
        } else if (codes.size() < width) {
          codes += code;
        } else {
          problem(label(n) + " holds at most " + std::to_string(width) + " words; " + printable(word) + " left out");
        }
      }
      line(n) = codes;
    }
  }

  void time() {
    if (is_explicit(11)) return sized(11, explicit_.at(11), 5);
    if (!r_.minutes || *r_.minutes <= 0) return;
    const int hours = *r_.minutes / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", hours, *r_.minutes % 60);
    if (hours > 99) {
      problem(std::string("Time ") + text + " is longer than 5 characters; left out");
      return;
    }
    line(11) = text;
  }

  void serves() {
    const std::string yield = up(trim(r_.yield), "Serves");
    if (yield.empty()) return;
    std::size_t digits = 0;
    while (digits < yield.size() && yield[digits] >= '0' && yield[digits] <= '9') ++digits;
    if (digits == 0 || yield[0] == '0') {
      leftovers_.push_back("YIELD: " + yield);
      return;
    }
    if (yield.size() <= 3) {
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
    if (value.size() > 3) {
      problem("Serves " + value + " is longer than 3 characters");
      line(15) = value.substr(0, 3);
      return;
    }
    line(15) = value;
  }

  void comments() {
    if (is_explicit(13) || is_explicit(14)) {
      for (int n : {13, 14}) sized(n, is_explicit(n) ? explicit_.at(n) : "", 32);
      for (const std::string& w : leftovers_) problem("no room in the comments for " + printable(w));
      return;
    }
    int at = 13;
    for (std::string w : leftovers_) {
      if (w.size() > 32) {
        problem("the comment " + printable(w) + " is longer than 32 characters");
        w = cut_with_marker(w, 32);
      }
      while (at <= 14) {
        std::string& l = line(at);
        const std::string joined = l.empty() ? w : l + ", " + w;
        if (joined.size() <= 32) {
          l = joined;
          break;
        }
        ++at;
      }
      if (at > 14) problem("no room in the comments for " + printable(w));
    }
  }

  void ingredients() {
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
    place(lines, 16, 16, "ingredient");
  }

  std::string fit_text(const std::string& text, const std::string& where) {
    if (text.size() <= kIngredientTextWidth) return text;
    problem(where + ": the text is longer than 28 columns: " + printable(text));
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
      const std::size_t width = first == 16 ? 35 : kInstructionWidth;
      if (last.size() >= width) last = cut_with_marker(last, width);
      else last += kCutMarker;
    }
    for (std::size_t k = 0; k < lines.size(); ++k) line(first + static_cast<int>(k)) = lines[k];
  }

  void directions() {
    std::vector<std::string> lines;
    for (const std::string& p : r_.paragraphs) {
      if (p.empty()) {
        lines.emplace_back();
        continue;
      }
      const std::string where = "instruction " + std::to_string(lines.size() + 1);
      for (std::string l : refill(cp(p, where))) {
        while (l.size() > static_cast<std::size_t>(kInstructionWidth)) {
          problem(where + ": a word longer than 47 characters is split");
          lines.push_back(l.substr(0, kInstructionWidth - 1) + kCutMarker);
          l = l.substr(kInstructionWidth - 1);
        }
        lines.push_back(l);
      }
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    place(lines, 32, 19, "instruction");
  }

  const ImportedRecipe& r_;
  bool full_;
  std::string source_name_;
  Fitted out_;
  std::map<int, std::string> explicit_;
  std::map<int, std::string> chosen_;   // choice codes from the categories
  std::map<int, std::string> singles_;  // single fields from the categories
  std::vector<std::string> leftovers_;
};

}  // namespace

std::string upper_ascii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> split_list(std::string_view text, char separator) {
  std::vector<std::string> out;
  while (true) {
    const std::size_t at = text.find(separator);
    std::string part = trim(text.substr(0, at));
    if (!part.empty()) out.push_back(std::move(part));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return out;
}

std::optional<std::string> larder_quantity(std::string_view raw) {
  std::string text = trim(raw);
  // Unicode fractions as a source may write them.
  static const std::pair<const char*, const char*> kVulgar[] = {
      {"\u00BD", " 1/2"}, {"\u2153", " 1/3"}, {"\u2154", " 2/3"}, {"\u00BC", " 1/4"}, {"\u00BE", " 3/4"},
      {"\u215B", " 1/8"}, {"\u215C", " 3/8"}, {"\u215D", " 5/8"}, {"\u215E", " 7/8"}, {"\xAB", " 1/2"}};
  for (const auto& [from, to] : kVulgar)
    for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, std::string_view(from).size(), to);
  text = trim(text);
  if (text.empty()) return std::nullopt;
  auto digits = [](std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  std::string out;
  const std::size_t dot = text.find('.');
  if (dot != std::string::npos) {
    const std::string whole = text.substr(0, dot);
    const std::string part = text.substr(dot + 1);
    if ((!whole.empty() && !digits(whole)) || (!part.empty() && !digits(part)) || (whole.empty() && part.empty()))
      return std::nullopt;
    if (part.size() > 6) return std::nullopt;
    const long w = whole.empty() ? 0 : std::stol(whole.substr(0, 6));
    long sixteenths = 0;
    long scale = 1;
    long frac = 0;
    for (char c : part) {
      frac = frac * 10 + (c - '0');
      scale *= 10;
    }
    if (frac * 16 % scale != 0) return std::nullopt;  // no exact kitchen fraction
    sixteenths = frac * 16 / scale;
    long den = 16;
    while (sixteenths != 0 && sixteenths % 2 == 0) {
      sixteenths /= 2;
      den /= 2;
    }
    if (sixteenths == 0) out = std::to_string(w);
    else if (w == 0) out = std::to_string(sixteenths) + "/" + std::to_string(den);
    else out = std::to_string(w) + "-" + std::to_string(sixteenths) + "/" + std::to_string(den);
  } else {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) {
      if (!digits(text)) return std::nullopt;
      out = text;
    } else {
      const std::size_t split = text.find_last_of(" -", slash);
      const std::string whole = split == std::string::npos ? "" : trim(text.substr(0, split));
      const std::string num = trim(text.substr(split == std::string::npos ? 0 : split + 1, slash - (split == std::string::npos ? 0 : split + 1)));
      const std::string den = trim(text.substr(slash + 1));
      if (!digits(num) || !digits(den) || (split != std::string::npos && !digits(whole))) return std::nullopt;
      out = whole.empty() ? num + "/" + den : whole + "-" + num + "/" + den;
    }
  }
  if (out.size() > 6 || !check_quantity_text(out)) return std::nullopt;
  return out;
}

double quantity_value(std::string_view raw) {
  const std::string text = trim(raw);
  double value = 0;
  std::size_t i = 0;
  auto number = [&](double& n) {
    const std::size_t start = i;
    n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') n = n * 10 + (text[i++] - '0');
    if (i < text.size() && text[i] == '.') {
      double scale = 0.1;
      for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) n += (text[i] - '0') * scale;
    }
    return i > start;
  };
  double first = 0;
  if (!number(first)) return 0;
  value = first;
  if (i < text.size() && text[i] == '/') {
    ++i;
    double den = 0;
    if (number(den) && den > 0) return first / den;
    return first;
  }
  if (i < text.size() && (text[i] == ' ' || text[i] == '-')) {
    const std::size_t save = i++;
    double num = 0, den = 0;
    if (number(num) && i < text.size() && text[i] == '/' && (++i, number(den)) && den > 0) return value + num / den;
    i = save;
  }
  return value;
}

std::optional<std::string> larder_unit(std::string_view unit, double quantity) {
  const std::string written = trim(unit);
  if (written == "t") return "TSP";
  if (written == "T") return "TBSP";
  const std::string upper = upper_ascii(written);
  for (const Unit& u : kUnits)
    if (upper == u.singular || upper == u.plural) return upper;
  const Unit* u = unit_of(written);
  if (!u) return std::nullopt;
  return std::string(quantity > 1 ? u->plural : u->singular);
}

std::optional<std::string> mealmaster_unit_code(std::string_view word, double quantity) {
  for (const char* code : kMealMasterCodes)
    if (larder_unit(code, quantity) == word) return std::string(code);
  return std::nullopt;
}

int unit_words_at(std::string_view text) {
  const std::string t = trim(text);
  const std::size_t first_end = t.find(' ');
  if (first_end != std::string::npos) {
    const std::size_t second_end = t.find(' ', first_end + 1);
    const std::string two = t.substr(0, second_end);
    if (two.find(' ') != std::string::npos && unit_of(two)) return 2;
  }
  const std::string one = t.substr(0, first_end);
  if (one.empty() || lower_ascii(one) == "x") return 0;
  return unit_of(one) ? 1 : 0;
}

std::vector<std::string> refill(std::string_view paragraph, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  const std::size_t w = static_cast<std::size_t>(width);
  while (i < paragraph.size()) {
    const std::size_t word_at = paragraph.find_first_not_of(' ', i);
    if (word_at == std::string_view::npos) break;
    const std::string_view gap = paragraph.substr(i, word_at - i);
    const std::size_t word_end = std::min(paragraph.find(' ', word_at), paragraph.size());
    const std::string_view word = paragraph.substr(word_at, word_end - word_at);
    i = word_end;
    if (line.empty()) {
      line = word;
    } else if (line.size() + gap.size() + word.size() <= w) {
      line += gap;
      line += word;
    } else {
      lines.push_back(std::move(line));
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

IngredientParts split_ingredient(const std::string& line) {
  IngredientParts parts;
  if (line.empty()) return parts;
  if (line[0] == ' ') {
    parts.text = line.substr(1);
    return parts;
  }
  const std::size_t blank = line.find(' ');
  parts.quantity = line.substr(0, blank);
  parts.text = blank == std::string::npos ? "" : line.substr(blank + 1);
  const int words = unit_words_at(parts.text);
  if (words > 0) {
    std::size_t end = parts.text.find(' ');
    if (words == 2) end = parts.text.find(' ', end + 1);
    const std::string unit = parts.text.substr(0, end);
    if (larder_unit(unit, quantity_value(parts.quantity)) == unit) {
      parts.unit = unit;
      parts.text = end == std::string::npos ? "" : parts.text.substr(end + 1);
    }
  }
  return parts;
}

std::vector<std::string> instruction_paragraphs(const RecipeLines& lines) {
  int last = 31;
  for (int n = 32; n <= 50; ++n)
    if (!lines[static_cast<std::size_t>(n)].empty()) last = n;
  std::vector<std::string> out;
  for (int n = 32; n <= last;) {
    const std::string& first = lines[static_cast<std::size_t>(n)];
    if (first.empty()) {
      out.emplace_back();
      ++n;
      continue;
    }
    std::string text = first;
    std::vector<std::string> group = {first};
    int next = n + 1;
    while (next <= last && !lines[static_cast<std::size_t>(next)].empty()) {
      const std::string& l = lines[static_cast<std::size_t>(next)];
      std::vector<std::string> wanted = group;
      wanted.push_back(l);
      const std::string joined = text + " " + l;
      if (refill(joined) != wanted) break;
      text = joined;
      group = std::move(wanted);
      ++next;
    }
    out.push_back(text);
    n = next;
  }
  return out;
}

std::string choice_word(int field, char code) {
  const int k = code - '0';
  if (field < 7 || field > 10 || k < 1 || k > choice_count(field)) return {};
  return choice_table(field)[static_cast<std::size_t>(k)];
}

std::string choice_words_text(int field, const std::string& codes) {
  std::string out;
  for (char c : codes) {
    const std::string w = choice_word(field, c);
    if (w.empty()) continue;
    if (!out.empty()) out += ", ";
    out += w;
  }
  return out;
}

Fitted fit_recipe(const ImportedRecipe& recipe, bool full_layout, const std::string& source_name) {
  return Fitter(recipe, full_layout, source_name).run();
}

}  // namespace larder::tool
