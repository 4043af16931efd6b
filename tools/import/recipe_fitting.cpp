/*
 * Fits an imported recipe into the numbered lines of a Larder record and reports what had to
 * change. fit_recipe runs one Fitter, which takes in the named fields, the carried lines and the
 * notes, then fills the lines step by step. Text without a place moves on through shared lists:
 * leftovers_ to the comments, overflow_ from there to the end of the instructions, lead_ to their
 * start. So comments() must follow the steps that add leftovers, and directions() must follow
 * comments() and ingredients(). Carried lines are laid over the result afterwards, and directions
 * too long for one record continue in further ones.
 */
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
#include "tools/import/cp437_text.h"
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
// The word in the third column has to be one that choice_code knows for that field; otherwise the
// spelling matches and the category still gets no code. "SNACKS" in field 7 is looked up again as
// "SNACK".
constexpr Spelling kChoiceSpellings[] = {{7, "SNACKS", "SNACK"},         {7, "PARTIES", "PARTY"},
                                         {7, "PICNICS", "PICNIC"},       {8, "HORS D'OEUVRES", "HORS D'OEUVRE"},
                                         {8, "APPETIZERS", "APPETIZER"}, {8, "MAIN DISH", "MAIN"},
                                         {8, "MAIN DISHES", "MAIN"},     {8, "MAIN COURSE", "MAIN"},
                                         {8, "MAIN COURSES", "MAIN"},    {8, "SALADS", "SALAD"},
                                         {8, "SIDES", "SIDE"},           {8, "SIDE DISH", "SIDE"},
                                         {8, "SIDE DISHES", "SIDE"},     {8, "SOUPS", "SOUP"},
                                         {8, "DESSERTS", "DESSERT"},     {9, "ROOM TEMPERATURE", "ROOM"}};

// The code a category word stands for in choice field 7-10, 0 for none.
char category_code(int field, const std::string& word) {
  // The field's own words are tried before the spellings, so an entry in the table cannot override
  // one of them.
  if (const char code = choice_code(field, word)) return code;
  for (const Spelling& s : kChoiceSpellings)
    if (s.field == field && word == s.spelling) return choice_code(field, s.word);
  return 0;
}

// The stored value is the singular, so "EGGS" and "EGG" among the categories agree and
// set_single() drops the second one. SEAFOOD stays a group of its own beside FISH.
constexpr Word kFoodGroups[] = {
    {"MEAT", "MEAT"},       {"MEATS", "MEAT"},          {"POULTRY", "POULTRY"},      {"FISH", "FISH"},
    {"SEAFOOD", "SEAFOOD"}, {"VEGETABLE", "VEGETABLE"}, {"VEGETABLES", "VEGETABLE"}, {"PASTA", "PASTA"},
    {"GRAIN", "GRAIN"},     {"GRAINS", "GRAIN"},        {"LEGUME", "LEGUME"},        {"LEGUMES", "LEGUME"},
    {"FRUIT", "FRUIT"},     {"FRUITS", "FRUIT"},        {"DAIRY", "DAIRY"},          {"EGG", "EGG"},
    {"EGGS", "EGG"}};
// A match is stored in field 4 as it is spelled here, without passing through key(). A new entry
// must therefore fit the field and begin with a letter followed by a letter or a blank.
constexpr const char* kCuisines[] = {
    "AFRICAN",    "AMERICAN", "ASIAN",        "AUSTRALIAN", "BRAZILIAN", "BRITISH",  "CAJUN",     "CANADIAN",
    "CARIBBEAN",  "CHINESE",  "CONTEMPORARY", "CREOLE",     "CUBAN",     "ENGLISH",  "ETHIOPIAN", "EUROPEAN",
    "FRENCH",     "GERMAN",   "GREEK",        "HUNGARIAN",  "INDIAN",    "IRISH",    "ITALIAN",   "JAPANESE",
    "JEWISH",     "KOREAN",   "LEBANESE",     "MEXICAN",    "MOROCCAN",  "NOUVELLE", "PERUVIAN",  "POLISH",
    "PORTUGUESE", "RUSSIAN",  "SCANDINAVIAN", "SCOTTISH",   "SOUTHERN",  "SPANISH",  "SWEDISH",   "TEX-MEX",
    "THAI",       "TURKISH",  "VEGAN",        "VEGETARIAN", "VIETNAMESE"};
// These are compared with a whole category, so "STIR-FRIED" can match here. They go into key field
// 3 without key(), so the rule for the first two characters holds for them too.
constexpr const char* kMethods[] = {"BAKED",      "BARBECUED", "BLENDED",  "BOILED",    "BRAISED",    "BROILED",
                                    "CHILLED",    "FRIED",     "GRILLED",  "MARINATED", "MICROWAVED", "POACHED",
                                    "ROASTED",    "SAUTEED",   "SIMMERED", "SMOKED",    "STEAMED",    "STEWED",
                                    "STIR-FRIED", "TOASTED",   "UNCOOKED"};
// Compared with the whole category: "NEW YEAR" matches, "NEW YEAR PARTY" does not. Several
// occasions may share field 12, separated by commas.
constexpr const char* kOccasions[] = {"ANNIVERSARY", "AUTUMN",   "BIRTHDAY",     "CHRISTMAS",  "DIWALI",  "EASTER",
                                      "EID",         "FALL",     "HALLOWEEN",    "HANUKKAH",   "HOLIDAY", "HOLIDAYS",
                                      "KWANZAA",     "NEW YEAR", "NEW YEARS",    "PASSOVER",   "POTLUCK", "RAMADAN",
                                      "SPRING",      "SUMMER",   "THANKSGIVING", "VALENTINES", "WEDDING", "WINTER"};

// Words of the directions that tell the method, for a Key Word.
constexpr Word kMethodVerbs[] = {{"BAKE", "BAKED"},         {"BAKED", "BAKED"},          {"BAKING", "BAKED"},
                                 {"BROIL", "BROILED"},      {"BROILING", "BROILED"},     {"FRY", "FRIED"},
                                 {"FRYING", "FRIED"},       {"FRIED", "FRIED"},          {"POACH", "POACHED"},
                                 {"POACHING", "POACHED"},   {"SAUTE", "SAUTEED"},        {"SAUTEING", "SAUTEED"},
                                 {"GRILL", "GRILLED"},      {"GRILLING", "GRILLED"},     {"ROAST", "ROASTED"},
                                 {"ROASTING", "ROASTED"},   {"STEAM", "STEAMED"},        {"STEAMING", "STEAMED"},
                                 {"BOIL", "BOILED"},        {"BOILING", "BOILED"},       {"BRAISE", "BRAISED"},
                                 {"BRAISING", "BRAISED"},   {"SIMMER", "SIMMERED"},      {"SIMMERING", "SIMMERED"},
                                 {"STEW", "STEWED"},        {"MICROWAVE", "MICROWAVED"}, {"BLEND", "BLENDED"},
                                 {"TOAST", "TOASTED"},      {"CHILL", "CHILLED"},        {"REFRIGERATE", "CHILLED"},
                                 {"MARINATE", "MARINATED"}, {"SMOKE", "SMOKED"}};

template <std::size_t N>
const char* find_word(const Word (&table)[N], const std::string& word) {
  // Exact comparison in table order, so the word must already be in capitals.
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

// The text up to the last blank that leaves at most width characters, and
// the rest; a word longer than the width is split.
std::pair<std::string, std::string> split_at_word(const std::string& text, std::size_t width) {
  // The search for a blank starts at index width itself, so a word that ends exactly at the limit
  // stays whole: "AB CD EF" at width 5 finds the blank at index 5 and gives "AB CD" and "EF".
  // Without a usable blank the text is split at the width.
  if (text.size() <= width) return {text, ""};
  const std::size_t blank = text.rfind(' ', width);
  if (blank == std::string::npos || blank == 0) return {text.substr(0, width), trim(text.substr(width))};
  return {trim(text.substr(0, blank)), trim(text.substr(blank + 1))};
}

std::string cut_at_word(const std::string& text, std::size_t width) { return split_at_word(text, width).first; }

std::string cut_with_marker(const std::string& text, std::size_t width) {
  // One character less than the width is kept, which leaves the last column to the marker that
  // shows the cut.
  if (text.size() <= width) return text;
  return text.substr(0, width - 1) + kCutMarker;
}

// Stored text is CP437, while the messages are UTF-8; a stored value goes through here before it
// is put into a report.
std::string printable(const std::string& cp437) { return cp437_to_utf8(cp437); }

std::string joined(const std::vector<std::string>& parts, const char* between) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : between) + p;
  return out;
}

// Parts of a recipe too long for one record: NAME (2) ... NAME (99).
constexpr std::size_t kMostParts = 99;

// ---- the fitting itself ----

class Fitter {
 public:
  Fitter(const ImportedRecipe& r, bool full, const std::string& source_name)
      : r_(r), full_(full), source_name_(source_name) {}

  Fitted run() {
    // Named fields are put into capitals, while the carried lines below keep their letter case, as
    // they are to be stored the way they stand.
    for (const auto& [line, value] : r_.fields) explicit_[line] = up(value, label(line));
    for (const auto& [line, value] : r_.exact_lines) {
      exact_[line] = cp(value, exact_line_label(line));
      // A field carried as it is stands for whatever else names it.
      explicit_.erase(line);
    }
    // The notes enter the list first, so they come before leftover categories in the comments. A
    // shortened name is later put in front of them.
    for (const std::string& n : r_.notes) leftovers_.push_back(up(n, "Comments"));
    name();
    categories();
    key_ingredient();
    key_word();
    cuisine();
    source();
    single_fields();
    time();
    serves();
    ingredients();
    comments();
    directions();
    exact_lines();
    no_empty_markers();
    // The result is moved out, so a Fitter is good for one run.
    return std::move(out_);
  }

 private:
  // Problems and notes are two separate lists of the result: changes that cost the recipe
  // something mostly go here, milder remarks go to note().
  void problem(const std::string& what) { out_.problems.push_back(what); }
  void note(const std::string& what) { out_.notes.push_back(what); }
  // Indexed by the form's own line number, 1 being the Name, so the constants and the literal
  // numbers in this class mean the same lines.
  std::string& line(int n) { return out_.lines[static_cast<std::size_t>(n)]; }
  static std::string label(int n) { return std::string(larder_field_label(n)); }

  std::string cp(const std::string& text, const std::string& where) {
    return to_cp437(text, LetterCase::keep, where, out_.problems);
  }
  std::string up(const std::string& text, const std::string& where) {
    return to_cp437(text, LetterCase::capitals, where, out_.problems);
  }
  // For values made from text that is stored elsewhere too (the Key
  // Ingredient from an ingredient line): its changes are reported there.
  static std::string quiet_up(const std::string& text) {
    // The list of changes is thrown away on purpose; the same text is converted again in
    // ingredients(), which reports them.
    std::vector<std::string> elsewhere;
    return to_cp437(text, LetterCase::capitals, "", elsewhere);
  }

  struct Key {
    std::string letters;   // "" when the text holds no letter
    bool dropped = false;  // characters before the first letter left out
  };

  // Key fields 1-5 begin with a letter A-Z, then a letter or a blank: the
  // index buckets are made of those two. An accented letter there sorts as
  // its base letter; the text is not cut here.
  Key key(const std::string& raw, bool given, const std::string& where) {
    // With given set, the text is one the source supplied for this field, and leaving out its
    // first characters is reported. For derived text it happens silently, and dropped stays false,
    // so the callers put nothing into the comments.
    Key k;
    const std::string value = trim(raw);
    std::size_t at = 0;
    while (at < value.size() && !(is_letter(value[at]) || !base_letters(value[at]).empty())) ++at;
    // "3 BEAN SALAD" stops at index 2 and gives "BEAN SALAD". A text without a letter runs to its
    // end and gives "", which the callers replace with a default.
    k.letters = value.substr(at);
    if (k.letters.empty()) return k;
    if (at > 0 && given) {
      k.dropped = true;
      problem(where + " does not begin with a letter: " + printable(value) + " became " + printable(k.letters));
    }
    const std::string before = k.letters;
    // The first two characters are what the index sorts by, so accents further on stay. A base of
    // two letters fills both places; n is moved past them so that the second is not looked at
    // again.
    for (std::size_t n = 0; n < 2 && n < k.letters.size(); ++n) {
      const std::string base = base_letters(k.letters[n]);
      if (base.empty()) continue;
      k.letters.replace(n, 1, base);
      n += base.size() - 1;
    }
    if (k.letters != before)
      note(where + " " + printable(before) + " is stored as " + printable(k.letters) +
           ", so that it sorts by its first letters");
    // "A1 SAUCE" becomes "A 1 SAUCE". The text grows by one character here, so the width has to be
    // checked after key(), not before.
    if (k.letters.size() >= 2 && !is_letter(k.letters[1]) && k.letters[1] != ' ') {
      note(where + " " + printable(k.letters) + " gets a blank after its first letter, so that it sorts by it");
      k.letters.insert(1, " ");
    }
    return k;
  }

  void name() {
    const std::string whole = trim(up(r_.title, "Name"));
    // Three cases follow: no letter gives UNTITLED, a long name is cut at a word, and a name that
    // only lost its first characters is stored as it now is. In each case where text was lost, the
    // fuller form is kept through keep_whole_name().
    const Key k = key(whole, true, "Name");
    std::string title = k.letters;
    if (title.empty()) {
      if (whole.empty()) {
        problem("the recipe has no title; named UNTITLED");
      } else {
        problem("the Name " + printable(whole) + " holds no letter; named UNTITLED");
        keep_whole_name(whole);
      }
      title = "UNTITLED";
    } else if (title.size() > width_of(1)) {
      problem("Name is longer than " + std::to_string(width_of(1)) + " characters: " + printable(title));
      // When characters were dropped in front as well, the title is no longer the whole name, so
      // the text before key() is the one to keep.
      keep_whole_name(k.dropped ? whole : title);
      title = cut_at_word(title, width_of(1));
    } else if (k.dropped) {
      keep_whole_name(whole);
    }
    line(1) = title;
  }

  // The name as the source gave it, where a shortened one leaves it: the
  // comments when it fits a line, else the first instruction line.
  void keep_whole_name(const std::string& whole) {
    // The short layout has no instruction lines, so there the name goes to the comments whatever
    // its length. It is put in front of the notes that run() has already listed.
    if (whole.size() <= width_of(13) || !full_)
      leftovers_.insert(leftovers_.begin(), whole);
    else
      lead_.push_back(whole);
  }

  // Words of the fields the source names explicitly: categories that
  // repeat them are passed over.
  bool explicit_word(const std::string& word) const {
    // Both the whole value and its list parts count. With a field named as "QUICK, EASY", the
    // categories "QUICK" and "EASY" are passed over, and so is "QUICK, EASY" itself.
    for (const auto& [n, value] : explicit_) {
      if (value == word) return true;
      for (const std::string& part : split_list(value))
        if (part == word) return true;
    }
    return false;
  }

  bool is_explicit(int n) const { return explicit_.count(n) != 0; }

  // A choice field holds one character per word, so its width is also the number of words it
  // takes. A repeated code is dropped, and a word past the width goes to the comments.
  void add_code(int field, char code, const std::string& word) {
    std::string& codes = chosen_[field];
    if (codes.find(code) != std::string::npos) return;  // said twice
    if (codes.size() < width_of(field))
      codes += code;
    else
      leftovers_.push_back(word);
  }

  // The first value wins. Values are compared after lookup but leftovers keep the source's word:
  // "BAKING" then "BAKED" leaves nothing over, while "BAKING" then "ROAST" stores BAKED and sends
  // "ROAST" to the comments.
  void set_single(int field, const std::string& value, const std::string& word) {
    std::string& slot = singles_[field];
    if (slot.empty())
      slot = value;
    else if (slot != value)
      leftovers_.push_back(word);
  }

  void categories() {
    std::vector<std::string> words;
    // The cuisine is taken even when it is not in kCuisines, provided it fits and already has the
    // two first characters a key needs. Otherwise it joins the words as the first of them and is
    // tried like a category.
    if (!r_.cuisine.empty() && !is_explicit(4)) {
      const std::string c = trim(up(r_.cuisine, "Cuisine"));
      if (c.size() <= width_of(4) && !c.empty() && is_letter(c[0]) && (c.size() < 2 || is_letter(c[1]) || c[1] == ' '))
        singles_[4] = c;
      else
        words.push_back(c);
    }
    for (const std::string& c : r_.categories) words.push_back(trim(up(c, "Categories")));
    // Each word ends in one place, and the order of the tests decides which: choice fields, food
    // group, cuisine, method, occasion, then the comments. A test whose field is named explicitly
    // is skipped, so such a word may still match further down.
    for (const std::string& w : words) {
      if (w.empty() || explicit_word(w)) continue;
      const char* method = find_word(kMethodVerbs, w);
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
      } else if ((in_list(kMethods, w) || method) && !is_explicit(3)) {
        // A method as a verb ("Baking", "Roast") stands for its word.
        set_single(3, method ? method : w, w);
      } else if (in_list(kOccasions, w) && !is_explicit(12)) {
        std::string& occasion = singles_[12];
        // Occasions are collected as long as the joined text fits field 12: "EASTER" and "SPRING"
        // become "EASTER, SPRING". One that does not fit goes to the comments, and a shorter one
        // after it may still be added.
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

  // A key field the source names: a text without a letter gives the
  // default, a long one is shortened at a word; what is left out of the
  // field goes to the comments.
  std::string explicit_key(int n, const std::string& fallback) {
    // The field must be in explicit_, as at() throws otherwise; callers test is_explicit() first.
    // The returned text fits the field.
    const std::string& value = explicit_.at(n);
    const Key k = key(value, true, label(n));
    if (k.letters.empty()) {
      if (!trim(value).empty()) {
        problem(label(n) + " " + printable(value) + " holds no letter; " + fallback +
                " stored, the text put in the comments");
        leftovers_.push_back(trim(value));
      }
      return fallback;
    }
    if (k.letters.size() > width_of(n)) {
      problem(label(n) + " is longer than " + std::to_string(width_of(n)) + " characters: " + printable(k.letters));
      leftovers_.push_back(k.dropped ? trim(value) : k.letters);
      return cut_at_word(k.letters, width_of(n));
    }
    if (k.dropped) leftovers_.push_back(trim(value));
    return k.letters;
  }

  void key_ingredient() {
    if (is_explicit(2)) {
      line(2) = explicit_key(2, "UNKNOWN");
      return;
    }
    // The first ingredient with a quantity is preferred; without one, the first that has a text is
    // used. Headings and blank lines do not count.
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
      text = quiet_up(pick->text);
      // What follows a comma, semicolon or bracket is taken for preparation: "FLOUR, SIFTED" gives
      // "FLOUR". Without such a character end is npos and the text stays whole.
      const std::size_t end = text.find_first_of(",;(");
      text = trim(text.substr(0, end));
      // "CUPS FLOUR" when the unit stood in the text
      if (pick->unit.empty())
        for (int words = unit_words_at(text); words > 0; --words) {
          const std::size_t blank = text.find(' ');
          text = blank == std::string::npos ? std::string() : trim(text.substr(blank + 1));
        }
    }
    // The key may skip characters in front, as in "7 GRAIN BREAD", which gives "GRAIN BREAD". A
    // text that was nothing but a unit is empty by now and ends as UNKNOWN.
    text = cut_at_word(key(text, false, "Key Ingredient").letters, width_of(2));
    line(2) = text.empty() ? "UNKNOWN" : text;
  }

  void key_word() {
    if (is_explicit(3)) {
      line(3) = explicit_key(3, "UNKNOWN");
      return;
    }
    // A method found among the categories goes before one guessed from the directions.
    if (!singles_[3].empty()) {
      line(3) = singles_[3];
      return;
    }
    // The first verb in reading order decides: "Boil the pasta, then bake" gives BOILED, though
    // BAKE follows.
    for (const std::string& p : r_.paragraphs) {
      std::string word;
      // The added blank ends the last word; without it a verb at the very end of the paragraph
      // would not be looked up.
      const std::string text = upper_ascii(p) + " ";
      // Whatever is not A to Z ends a word, so "STIR-FRY" is read as STIR and FRY, and FRY gives
      // FRIED.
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
    if (is_explicit(4)) {
      line(4) = explicit_key(4, "UNKNOWN");
      return;
    }
    // The value from categories() is stored without key(), as its width and first characters were
    // settled there.
    line(4) = singles_[4].empty() ? "UNKNOWN" : singles_[4];
  }

  // The authors joined as far as they fit; the others are named in the
  // report. Without one, the source file's name.
  void source() {
    if (is_explicit(5)) {
      line(5) = explicit_key(5, "IMPORTED");
      return;
    }
    std::string field;
    for (const std::string& author : r_.authors) {
      const std::string name = trim(up(author, "Source"));
      if (name.empty()) continue;
      // The first usable author goes through key(), since the field sorts by its first two
      // characters. Later ones are appended and need no such check.
      if (field.empty()) {
        const Key k = key(name, true, "Source");
        if (k.letters.empty()) {
          note("Source: no letter in " + printable(name) + "; not used");
          continue;
        }
        field = k.letters;
        if (field.size() > width_of(5)) {
          problem("Source is longer than " + std::to_string(width_of(5)) + " characters: " + printable(field));
          leftovers_.push_back(field);
          field = cut_at_word(field, width_of(5));
        } else if (k.dropped) {
          leftovers_.push_back(name);
        }
        continue;
      }
      // A one-letter first author takes no comma after it: the key's
      // second character is a letter or a blank.
      const std::string between = field.size() == 1 ? " " : ", ";
      // An author who does not fit is noted and the loop goes on, so a shorter name after it can
      // still find room.
      if (field.size() + between.size() + name.size() <= width_of(5))
        field += between + name;
      else
        note("Source holds " + printable(field) + "; no room for the author " + printable(name));
    }
    if (field.empty()) {
      // The changes are collected apart from the problems and passed on as notes, because the file
      // name is not part of the recipe's own text.
      std::vector<std::string> changes;
      const std::string from_file = to_cp437(source_name_, LetterCase::capitals, "Source from the file name", changes);
      for (const std::string& c : changes) note(c);
      field = cut_at_word(key(from_file, false, "Source").letters, width_of(5));
    }
    line(5) = field.empty() ? "IMPORTED" : field;
  }

  // A field that is not a key: a long value is shortened at a word and
  // given whole to the comments.
  void sized(int n, std::string value) {
    // Blanks at the end are never stored; blanks before a value are kept,
    // as an export that quoted them gives them back.
    value.erase(value.find_last_not_of(' ') + 1);
    // A value of blanks alone is empty by now: the search gives npos, and npos + 1 wraps to 0.
    // Blanks in front still count toward the width.
    const std::size_t width = width_of(n);
    if (value.size() > width) {
      problem(label(n) + " is longer than " + std::to_string(width) + " characters: " + printable(value));
      leftovers_.push_back(value);
      value = cut_at_word(value, width);
    }
    line(n) = value;
  }

  void single_fields() {
    // Fields 6 and 12 do not sort the index, so they go through sized() and not through key().
    for (int n : {6, 12}) sized(n, is_explicit(n) ? explicit_.at(n) : singles_[n]);
    for (int n = 7; n <= 10; ++n) {
      if (!is_explicit(n)) {
        // add_code() has kept these codes within the width.
        line(n) = chosen_[n];
        continue;
      }
      std::string codes;
      // A named field is held to the field's own words: choice_code is asked directly, without the
      // other spellings that categories may use.
      for (const std::string& word : split_list(explicit_.at(n))) {
        const char code = choice_code(n, word);
        if (!code) {
          problem(label(n) + ": " + printable(word) + " is not one of its words; put into the comments");
          leftovers_.push_back(word);
        } else if (codes.size() < width_of(n)) {
          codes += code;
        } else {
          problem(label(n) + " holds at most " + std::to_string(width_of(n)) + " words; " + printable(word) +
                  " put into the comments");
          leftovers_.push_back(word);
        }
      }
      line(n) = codes;
    }
  }

  void time() {
    if (is_explicit(11)) return sized(11, explicit_.at(11));
    // A missing, zero or negative time leaves the line empty.
    if (!r_.minutes || *r_.minutes <= 0) return;
    // 135 minutes give "2:15", 45 give "0:45" and 65 give "1:05". From 6000 minutes on the hours
    // take three digits, and the time goes to the comments as "TIME: 100:00".
    const int hours = *r_.minutes / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", hours, *r_.minutes % 60);
    if (hours > 99) {
      problem(std::string("Time ") + text + " is longer than " + std::to_string(width_of(11)) +
              " characters; put into the comments");
      leftovers_.push_back(std::string("TIME: ") + text);
      return;
    }
    line(11) = text;
  }

  // The two bounds are the same position exactly when no carried line lies between first and last,
  // both included.
  bool has_exact(int first, int last) const { return exact_.lower_bound(first) != exact_.upper_bound(last); }

  // The lines an export carried, over whatever the rest gave: as they
  // stand, with a group (the ingredients, the instructions) whole.
  void exact_lines() {
    for (auto [first, last] :
         {std::pair{kFirstIngredientLine, kLastIngredientLine}, std::pair{kFirstInstructionLine, kLastInstructionLine}})
      if (has_exact(first, last))
        for (int n = first; n <= last; ++n) line(n).clear();
    // The pair is copied, so shortening value below leaves exact_ as it was.
    for (auto [n, value] : exact_) {
      // Short layout: a carried line past its end is reported if it holds something, and an empty
      // one is passed over.
      if (n > layout_last_line(full_)) {
        if (!value.empty()) problem("the short layout has no " + exact_line_label(n) + "; left out");
        continue;
      }
      // The Name is measured by its entry width, the other lines by their full stored width, so a
      // carried line may be longer than what the other steps would put there.
      const std::size_t width = static_cast<std::size_t>(n == 1 ? field_entry_width(n) : line_width(n));
      if (value.size() > width) {
        problem(exact_line_label(n) + " is longer than " + std::to_string(width) + " characters: " + printable(value));
        value = cut_with_marker(value, width);
      }
      // The fault is reported but the value is stored all the same, as carried lines are kept as
      // they stand.
      if (n <= kLastFieldLine)
        if (const Fault fault = form_field_fault(n, value)) problem(exact_line_label(n) + ": " + *fault);
      line(n) = value;
    }
  }

  void serves() {
    if (has_exact(kServesLine, kServesLine)) return;
    // Runs before comments(), because a yield that does not fit the field is left over for them.
    const std::string yield = trim(up(trim(r_.yield), "Serves"));
    if (yield.empty()) return;
    std::size_t digits = 0;
    while (digits < yield.size() && yield[digits] >= '0' && yield[digits] <= '9') ++digits;
    // "ABOUT 12" begins with no digit and goes whole to the comments as "YIELD: ABOUT 12". A yield
    // that begins with 0 goes there as well.
    if (digits == 0 || yield[0] == '0') {
      leftovers_.push_back("YIELD: " + yield);
      return;
    }
    if (yield.size() <= width_of(kServesLine)) {
      serves_line(yield);
      return;
    }
    // Too long as a whole, so the number alone is stored. "SERVINGS" after it says nothing new and
    // is dropped, but for "4 LARGE LOAVES" the comments get "YIELD: 4 LARGE LOAVES", as 4 by
    // itself would mislead.
    const std::string rest = trim(yield.substr(digits));
    if (digits > width_of(kServesLine)) {
      leftovers_.push_back("YIELD: " + yield);
      return;
    }
    serves_line(yield.substr(0, digits));
    for (const char* word : {"SERVING", "SERVINGS", "PORTION", "PORTIONS", "PEOPLE", "PERSONS"})
      if (rest == word) return;
    leftovers_.push_back("YIELD: " + yield);
  }

  void serves_line(const std::string& value) {
    // Without a Serves line the value is reported and lost, not moved to the comments.
    if (!full_) {
      problem("the short layout has no Serves; " + printable(value) + " left out");
      return;
    }
    line(15) = value;
  }

  // Comments 1 and 2 take what the fields could not, joined with ", ";
  // what finds no room there goes to the end of the instructions.
  void comments() {
    if (has_exact(13, 14)) {
      // What the carried comments hold is all there is to them.
      for (const std::string& w : leftovers_) note("beside the carried comments, " + printable(w) + " is left out");
      return;
    }
    const std::size_t width = width_of(13);
    // Reports the text and hands it on to overflow_, which directions() writes out under "Notes:".
    auto no_room = [&](const std::string& w) {
      problem("no room in the comments for " + printable(w));
      overflow_.push_back(w);
    };
    // Comments the source names keep their own lines, 13 and 14, and nothing is joined to them;
    // the leftovers go to the instructions.
    if (is_explicit(13) || is_explicit(14)) {
      for (int n : {13, 14}) {
        const std::string value = is_explicit(n) ? trim(explicit_.at(n)) : "";
        if (value.size() > width) {
          problem("the comment " + printable(value) + " is longer than " + std::to_string(width) + " characters");
          const auto [kept, rest] = split_at_word(value, width);
          line(n) = kept;
          overflow_.push_back(rest);
        } else {
          line(n) = value;
        }
      }
      for (const std::string& w : leftovers_) no_room(w);
      return;
    }
    int at = 13;
    for (const std::string& w : leftovers_) {
      // A text too long for one line is not split over the two: it goes whole to the end of the
      // instructions.
      if (w.size() > width) {
        problem("the comment " + printable(w) + " is longer than " + std::to_string(width) + " characters");
        overflow_.push_back(w);
        continue;
      }
      while (at <= 14) {
        std::string& l = line(at);
        const std::string joined = l.empty() ? w : l + ", " + w;
        if (joined.size() <= width) {
          l = joined;
          break;
        }
        ++at;
      }
      if (at > 14) no_room(w);
    }
  }

  struct Entry {
    std::string quantity;  // Larder form, or ""
    std::string text;      // unit and text, capitals
    bool heading = false, blank = false;
  };

  // An entry's ingredient lines: a text too long continues on lines of its
  // own that begin " -", as a MealMaster continuation line does.
  std::vector<std::string> lines_of(const Entry& e, const std::string& where) {
    if (e.blank) return {""};
    std::vector<std::string> out;
    const std::size_t width = kIngredientTextWidth;
    if (e.text.size() > width)
      problem(where + ": the text is longer than " + std::to_string(width) + " columns: " + printable(e.text));
    auto [first, rest] = split_at_word(e.text, width);
    // Without a quantity the line begins with a blank in its place, as headings do too.
    out.push_back((e.quantity.empty() ? " " : e.quantity + " ") + first);
    while (!rest.empty()) {
      // One column less than for the first line: the dash takes it, so " -" with its text ends in
      // the same column as " " with a full text.
      auto [next, after] = split_at_word(rest, width - 1);
      out.push_back(" -" + next);
      rest = after;
    }
    return out;
  }

  void ingredients() {
    if (has_exact(kFirstIngredientLine, kLastIngredientLine)) return;
    std::vector<Entry> entries;
    for (const ImportedIngredient& i : r_.ingredients) {
      Entry e;
      if (i.blank) {
        e.blank = true;
        entries.push_back(e);
        continue;
      }
      // Skipped entries take no number, so this is the same number that lines_of() is given for
      // the entry further down.
      const std::string where = "ingredient " + std::to_string(entries.size() + 1);
      std::string text = trim(up(trim(i.text), where));
      if (i.heading) {
        e.heading = true;
        e.text = text;
        if (!text.empty()) entries.push_back(e);
        continue;
      }
      const std::string written = trim(i.quantity);
      // Nothing comes back for a quantity that cannot be put into Larder form; its wording is then
      // set in front of the text, so that it is not lost.
      const std::optional<std::string> quantity = larder_quantity(written);
      std::string unit = trim(i.unit);
      if (!unit.empty()) {
        const std::optional<std::string> word = larder_unit(unit, quantity_value(written));
        // A unit that is not recognised stays in the source's wording, in capitals.
        unit = word ? *word : trim(up(unit, where));
      }
      auto join = [](const std::string& a, const std::string& b) {
        return a.empty() ? b : b.empty() ? a : a + " " + b;
      };
      // The unit is joined first, so that a quantity kept as words lands before it and the line
      // reads in its natural order.
      text = join(unit, text);
      if (quantity) {
        e.quantity = *quantity;
      } else {
        text = join(trim(up(written, where)), text);
        if (text.empty()) continue;
      }
      e.text = text;
      entries.push_back(e);
    }
    while (!entries.empty() && entries.back().blank) entries.pop_back();
    if (entries.empty()) return;
    // Decided before the texts are split, so the short layout reports the missing lines once and
    // not the length of each text as well.
    if (!full_) {
      problem("the short layout has no ingredient lines; " + std::to_string(entries.size()) + " left out");
      return;
    }
    std::vector<std::vector<std::string>> lines;
    std::size_t count = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
      // Numbered as the source's ingredients are, blank lines included.
      lines.push_back(lines_of(entries[k], "ingredient " + std::to_string(k + 1)));
      count += lines.back().size();
    }
    const std::size_t room = kIngredientLines;
    if (count > room) {
      problem("more than " + std::to_string(room) + " ingredient lines (" + std::to_string(count) +
              "); the empty ones left out and the ingredients past the last line that holds them put at the start "
              "of the instructions as Also: lines");
      std::vector<std::size_t> kept;
      std::size_t used = 0;
      bool full = false;
      // Entries are kept whole or not at all, and once one does not fit, the later ones follow it
      // to keep the order. With room for 5 and entries of 2, 2, 2 and 1 lines, the first two stay;
      // the fourth would fit in the fifth line but goes to the instructions with the third.
      for (std::size_t k = 0; k < entries.size(); ++k) {
        if (entries[k].blank) continue;
        if (!full && used + lines[k].size() <= room) {
          kept.push_back(k);
          used += lines[k].size();
          continue;
        }
        full = true;
        const Entry& e = entries[k];
        // The unsplit text is used, without the " -" of continuation lines, because refill()
        // breaks it anew for the instructions.
        lead_.push_back("Also: " + (e.quantity.empty() ? e.text : e.quantity + " " + e.text));
      }
      std::vector<std::vector<std::string>> fitting;
      for (std::size_t k : kept) fitting.push_back(lines[k]);
      lines = std::move(fitting);
    }
    int at = kFirstIngredientLine;
    for (const std::vector<std::string>& group : lines)
      for (const std::string& l : group) line(at++) = l;
  }

  void directions() {
    if (has_exact(kFirstInstructionLine, kLastInstructionLine)) {
      // The carried lines are the instructions whole: what the rest would
      // have put before or after them has no line.
      for (const std::string& p : lead_) note("beside the carried instructions, " + printable(p) + " is left out");
      for (const std::string& p : overflow_) note("beside the carried instructions, " + printable(p) + " is left out");
      return;
    }
    std::vector<std::string> lines;
    // Expects CP437 text. Lines from refill() that still exceed the width are cut one character
    // short of it, with the marker in the last column, until the remainder fits.
    auto add = [&](const std::string& paragraph, const std::string& where) {
      for (std::string l : refill(paragraph)) {
        while (l.size() > static_cast<std::size_t>(kInstructionWidth)) {
          problem(where + ": a word longer than " + std::to_string(kInstructionWidth) + " characters is split");
          lines.push_back(l.substr(0, kInstructionWidth - 1) + kCutMarker);
          l = l.substr(kInstructionWidth - 1);
        }
        lines.push_back(l);
      }
    };
    // These texts and those in overflow_ were converted when they were read, so they do not go
    // through cp(), which expects the source's encoding.
    for (const std::string& p : lead_) add(p, "instruction " + std::to_string(lines.size() + 1));
    bool any = false;
    for (const std::string& p : r_.paragraphs) {
      if (p.empty()) {
        // An empty paragraph becomes an empty line, but not as the first one.
        if (!lines.empty()) lines.emplace_back();
        continue;
      }
      any = true;
      const std::string where = "instruction " + std::to_string(lines.size() + 1);
      add(cp(p, where), where);
    }
    if (!overflow_.empty()) {
      if (!lines.empty()) lines.emplace_back();
      add("Notes: " + joined(overflow_, "; "), "the notes");
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (lines.empty()) return;
    if (!full_) {
      // Reported for the recipe's own directions. What overflow_ holds was reported when it was
      // put there, and lead_ stays empty in the short layout.
      if (any) problem("the short layout has no instruction lines; left out");
      return;
    }
    const std::size_t room = kInstructionLines;
    // Starts with one empty part, so back() is valid from the first line on.
    std::vector<std::vector<std::string>> parts(1);
    for (const std::string& l : lines) {
      // A new part is opened when there is a line with text to put in it, so no part stays empty
      // and back().back() below has a line to work on.
      if (parts.back().size() == room) {
        if (l.empty()) continue;  // no part begins with an empty line
        parts.emplace_back();
      }
      parts.back().push_back(l);
    }
    if (parts.size() > kMostParts) {
      problem("more than " + std::to_string(room * kMostParts) + " instruction lines; the lines after them left out");
      parts.resize(kMostParts);
      // The marker shows where text was left out. It is appended if the line has room, otherwise
      // it replaces the line's last character.
      std::string& last = parts.back().back();
      last = last.size() >= static_cast<std::size_t>(kInstructionWidth) ? cut_with_marker(last, kInstructionWidth)
                                                                        : last + kCutMarker;
    }
    if (parts.size() > 1)
      problem("more than " + std::to_string(room) + " instruction lines (" + std::to_string(lines.size()) +
              "); the rest continued in " + std::to_string(parts.size() - 1) + " more recipe" +
              (parts.size() > 2 ? "s" : "") + ", " + printable(part_name(2)) +
              (parts.size() > 2 ? " to " + printable(part_name(parts.size())) : ""));
    for (std::size_t k = 0; k < parts[0].size(); ++k) line(kFirstInstructionLine + static_cast<int>(k)) = parts[0][k];
    for (std::size_t p = 1; p < parts.size(); ++p) {
      // A continuation repeats the fields up to Serves, then gets its own name and comments: which
      // part it is, and the name of the first record. Its ingredient lines stay empty, as the
      // first record has them.
      RecipeLines more{};
      for (int n = kFirstFieldLine; n <= kServesLine; ++n) more[static_cast<std::size_t>(n)] = line(n);
      more[1] = part_name(p + 1);
      more[13] = "PART " + std::to_string(p + 1) + " OF " + std::to_string(parts.size()) + ", CONTINUING";
      more[14] = line(1);
      for (std::size_t k = 0; k < parts[p].size(); ++k)
        more[static_cast<std::size_t>(kFirstInstructionLine) + k] = parts[p][k];
      out_.more.push_back(std::move(more));
    }
  }

  std::string part_name(std::size_t part) {
    const std::string suffix = " (" + std::to_string(part) + ")";
    return cut_at_word(line(1), width_of(1) - suffix.size()) + suffix;
  }

  // A stored line that begins with a backslash would read back as empty.
  void no_empty_markers() {
    // Runs as the last step because carried lines and split instructions can begin with the marker
    // too; the continuation records are checked separately, as they are records of their own.
    auto guard = [&](RecipeLines& lines) {
      for (int n = kFirstFieldLine; n <= kLastInstructionLine; ++n) {
        std::string& l = lines[static_cast<std::size_t>(n)];
        if (l.empty() || l[0] != kEmptyMarker) continue;
        const std::size_t width = static_cast<std::size_t>(n <= kLastFieldLine ? field_entry_width(n) : line_width(n));
        // With a column to spare, a blank in front keeps the text complete. A full line would grow
        // past its width, so its backslash becomes a slash instead.
        l = l.size() < width ? " " + l : "/" + l.substr(1);
        note("line " + std::to_string(n) +
             " began with a backslash, which reads back as an empty line: " + printable(l) + " stored");
      }
    };
    guard(out_.lines);
    for (RecipeLines& more : out_.more) guard(more);
  }

  // Held by reference, so the recipe must outlive the Fitter.
  const ImportedRecipe& r_;
  bool full_;
  std::string source_name_;
  Fitted out_;
  // By line number, in capitals and CP437. run() removes the fields that also come as carried
  // lines, so is_explicit() is false for those.
  std::map<int, std::string> explicit_;
  std::map<int, std::string> exact_;    // lines as an export carried them
  std::map<int, std::string> chosen_;   // choice codes from the categories
  std::map<int, std::string> singles_;  // single fields from the categories
  std::vector<std::string> leftovers_;  // for the comments
  std::vector<std::string> overflow_;   // what the comments could not hold
  std::vector<std::string> lead_;       // the first instruction paragraphs
};

}  // namespace

Fitted fit_recipe(const ImportedRecipe& recipe, bool full_layout, const std::string& source_name) {
  return Fitter(recipe, full_layout, source_name).run();
}

}  // namespace larder::tool
