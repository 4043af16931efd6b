/*
 * Turns typed recipe blocks into the lines of a record, and a record back into such a block.
 * Reader cuts the text into keys and values, gathers them in a Block until the next "recipe:" line
 * or the end, and then converts the block as a whole. Problems are collected with their line
 * numbers, not thrown, so one reading can name many. Ingredient lines go through typed_ingredient,
 * which works out the quantity. Values stay UTF-8 until cp437_of makes them the bytes a record
 * holds.
 */
#include "tools/edit/recipe_entry.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "format/choice_words.h"
#include "kitchen/rational.h"
#include "platform/cp437.h"
#include "platform/utf8.h"
#include "tools/set/field_rules.h"

namespace larder::tool {

namespace {

constexpr int kFirstCommentsLine = 13;

// Changes only a to z, so the bytes of a longer UTF-8 character pass through whole and an accented
// small letter stays small.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Code page 437 of UTF-8 text, or why there is none.
std::optional<std::string> cp437_of(std::string_view utf8, std::string& problem) {
  if (std::optional<std::string> bytes = utf8_to_cp437(utf8)) {
    // Tested on the converted bytes, since it is the stored byte that must not be a control code.
    if (std::none_of(bytes->begin(), bytes->end(), is_control_byte)) return bytes;
    problem = "a control character (a tab, say) cannot be stored";
    return std::nullopt;
  }
  // The conversion of the whole text has failed by now; this walk only looks for the first
  // character to blame, so that the message can name it.
  for (std::string_view rest = utf8; !rest.empty();) {
    const Utf8Char u = decode_utf8(rest);
    char code[48];
    if (u.status != Utf8Char::complete) {
      std::snprintf(code, sizeof code, "the byte 0x%02X is not UTF-8", static_cast<unsigned char>(rest[0]));
      problem = code;
      return std::nullopt;
    }
    if (!unicode_to_cp437(u.ch)) {
      std::snprintf(code, sizeof code, "U+%04X has no code page 437 form", static_cast<unsigned>(u.ch));
      problem = code;
      return std::nullopt;
    }
    rest.remove_prefix(static_cast<std::size_t>(u.length));
  }
  // Reached when no single character could be blamed, so that an empty result still comes with a
  // reason.
  problem = "a character has no code page 437 form";
  return std::nullopt;
}

// ---- quantities ----

struct Vulgar {
  const char* utf8;
  int num, den;
};
constexpr Vulgar kVulgar[] = {{"\u00BD", 1, 2}, {"\u2153", 1, 3}, {"\u2154", 2, 3}, {"\u00BC", 1, 4}, {"\u00BE", 3, 4},
                              {"\u2155", 1, 5}, {"\u2156", 2, 5}, {"\u2157", 3, 5}, {"\u2158", 4, 5}, {"\u2159", 1, 6},
                              {"\u215A", 5, 6}, {"\u215B", 1, 8}, {"\u215C", 3, 8}, {"\u215D", 5, 8}, {"\u215E", 7, 8}};

bool digits(std::string_view s) {
  // At most nine digits, so number cannot overflow and the power of ten in amount stays at
  // 1000000000 or below.
  return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Call it only on what digits has accepted; stoll throws on a text without a number.
std::int64_t number(std::string_view s) { return std::stoll(std::string(s)); }

std::optional<Rational> vulgar(std::string_view s) {
  for (const Vulgar& v : kVulgar)
    if (s == v.utf8) return Rational(v.num, v.den);
  return std::nullopt;
}

// "3/4"
std::optional<Rational> fraction(std::string_view s) {
  const std::size_t slash = s.find('/');
  // A second slash fails here too, as digits refuses it in the part after the first.
  if (slash == std::string_view::npos || !digits(s.substr(0, slash)) || !digits(s.substr(slash + 1)))
    return std::nullopt;
  const std::int64_t den = number(s.substr(slash + 1));
  if (den == 0) return std::nullopt;
  return Rational(number(s.substr(0, slash)), den);
}

struct Amount {
  Rational value;
  // Set only for a quantity written with a point; typed_ingredient then asks for a denominator
  // that divides 16.
  bool decimal = false;
};

// A quantity written as one word: 2, 3/4, 1-1/2, 0.5, .5, ½, 1½.
std::optional<Amount> amount(std::string_view s) {
  if (digits(s)) return Amount{number(s)};
  if (std::optional<Rational> f = fraction(s)) return Amount{*f};
  // "1-1/2" is 1 plus 1/2. "1-2" has no fraction after the dash, matches none of the later forms
  // either, and ends as no amount.
  if (const std::size_t dash = s.find('-'); dash != std::string_view::npos && digits(s.substr(0, dash)))
    if (std::optional<Rational> f = fraction(s.substr(dash + 1))) return Amount{number(s.substr(0, dash)) + *f};
  if (const std::size_t dot = s.find('.'); dot != std::string_view::npos) {
    const std::string_view whole = s.substr(0, dot), part = s.substr(dot + 1);
    // One side of the point may be missing, not both: "5." and ".5" pass, "." does not.
    if ((whole.empty() || digits(whole)) && (part.empty() || digits(part)) && !(whole.empty() && part.empty())) {
      std::int64_t scale = 1;
      for (std::size_t k = 0; k < part.size(); ++k) scale *= 10;
      const Rational w = whole.empty() ? Rational(0) : Rational(number(whole));
      // For "2.25" the part is 25 and the scale 100, which gives 2 + 25/100.
      return Amount{w + (part.empty() ? Rational(0) : Rational(number(part), scale)), true};
    }
  }
  for (const Vulgar& v : kVulgar) {
    const std::string_view tail = v.utf8;
    // The sign is several bytes long, so it is matched as the tail of the word; what stands before
    // it must be empty or digits. "1½" splits into "1" and 1/2.
    if (s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail) {
      const std::string_view whole = s.substr(0, s.size() - tail.size());
      if (whole.empty()) return Amount{Rational(v.num, v.den)};
      if (digits(whole)) return Amount{number(whole) + Rational(v.num, v.den)};
    }
  }
  return std::nullopt;
}

// A word that only a quantity would be made of, which the form still
// would not take (0, 1-2, 1/0).
bool numeric(std::string_view s) {
  return s.find_first_of("0123456789") != std::string_view::npos &&
         s.find_first_not_of("0123456789./-") == std::string_view::npos;
}

// ---- choice fields ----

std::string choice_list(int field) {
  std::string out;
  for (const std::string& w : choice_words(field)) out += (out.empty() ? "" : ", ") + w;
  return out;
}

// Digits, or words of the field with blanks or commas between them.
std::string choice_codes(int field, const std::string& value, std::string& problem) {
  std::vector<std::string> words = choice_words(field);
  // Longest first, because a blank ends a word: if one word were the beginning of a longer one
  // with a blank in it, the short one would match first and leave the rest unknown.
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  std::string codes;
  for (std::size_t at = 0; at < value.size();) {
    if (value[at] == ' ' || value[at] == ',') {
      ++at;
      continue;
    }
    auto ends_word = [&](std::size_t end) { return end == value.size() || value[end] == ' ' || value[end] == ','; };
    // Each digit in a run is a choice of its own, so "13" adds the codes 1 and 3, the same as "1,
    // 3". A run with something stuck to it, as in "1X", is refused.
    if (value[at] >= '0' && value[at] <= '9') {
      const std::size_t end = value.find_first_not_of("0123456789", at);
      const std::string run = value.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (!ends_word(at + run.size()) ||
          !std::all_of(run.begin(), run.end(), [&](char c) { return is_choice_code(field, c); })) {
        problem = std::string(form_field_key(field)) + " takes the codes 1 to " +
                  std::to_string(choice_words(field).size()) + " or the words " + choice_list(field);
        return {};
      }
      codes += run;
      at += run.size();
      continue;
    }
    bool found = false;
    // The comparison is exact; finish passes the value in capitals.
    for (const std::string& w : words)
      if (value.compare(at, w.size(), w) == 0 && ends_word(at + w.size())) {
        codes += choice_code(field, w);
        at += w.size();
        found = true;
        break;
      }
    if (!found) {
      const std::size_t end = value.find_first_of(" ,", at);
      problem = std::string(form_field_key(field)) + ": " +
                value.substr(at, end == std::string::npos ? end : end - at) + " is not one of " + choice_list(field);
      return {};
    }
  }
  // Too many choices set the problem but still return the codes, so a caller must judge by the
  // problem and not by an empty result.
  const int width = field_entry_width(field);
  if (static_cast<int>(codes.size()) > width)
    problem = std::string(form_field_key(field)) + " holds at most " + std::to_string(width) +
              (width == 1 ? " choice" : " choices");
  return codes;
}

// ---- blocks ----

// The keys of a block; lines 1-14 by their number, the others below.
constexpr int kServesKey = kServesLine, kIngredientKey = 100, kStepKey = 101, kRecipeKey = 102;

// Folds case and takes "_" and blanks for "-" before comparing. Returns 0 for an unknown key. The
// two comments lines share a key, so the search stops at the first of them and item moves a second
// one on.
int key_of(std::string key) {
  for (char& c : key) c = c == '_' || c == ' ' ? '-' : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (key == "recipe") return kRecipeKey;
  if (key == "serves") return kServesKey;
  if (key == "ingredient") return kIngredientKey;
  if (key == "step") return kStepKey;
  for (int n = kFirstFieldLine; n <= kLastFieldLine; ++n)
    if (key == form_field_key(n)) return n;
  return 0;
}

// Reads one text, once: run eats up text_ and moves out_ away, and the text behind the view must
// live until run returns. line_ is the line being read; finish runs later than the lines it
// judges, so it names problems by the line numbers saved in the block.
class Reader {
 public:
  Reader(std::string_view text, bool full) : text_(text), full_(full) {}

  Entries run() {
    // A UTF-8 byte order mark would otherwise become part of the first key and make it unknown.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
    int number = 0;
    bool in_recipe = false;
    while (!text_.empty()) {
      const std::size_t end = text_.find('\n');
      std::string_view raw = text_.substr(0, end);
      text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
      // Counted before blank lines and comments are skipped, so the numbers are those an editor
      // shows.
      ++number;
      if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
      if (raw.find_first_not_of(' ') == std::string_view::npos || raw[0] == '#') continue;
      line_ = number;
      // The first colon parts key from value, so a value may hold more: "step: Bake: 20 minutes"
      // keeps "Bake: 20 minutes".
      const std::size_t colon = raw.find(':');
      const int key = colon == std::string_view::npos ? 0 : key_of(std::string(raw.substr(0, colon)));
      if (key == 0) {
        const std::string shown = colon == std::string_view::npos ? "" : trimmed(raw.substr(0, colon));
        // A blank inside the unknown key suggests running text with a colon in it, which gets the
        // general message.
        problem(colon == std::string_view::npos || shown.find_first_of(" \t") != std::string::npos
                    ? "expected \"key: value\""
                : is_header_key(shown) ? shown + " belongs to the header, which larder-file new writes"
                                       : "unknown key " + shown);
        continue;
      }
      // One blank after the colon parts key and value; trailing blanks go.
      std::string_view value = raw.substr(colon + 1);
      // Only one blank goes: "ingredient:  salt" leaves " salt", whose blank tells
      // typed_ingredient that there is no quantity.
      if (!value.empty() && value[0] == ' ') value.remove_prefix(1);
      while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
      if (key == kRecipeKey) {
        // The next "recipe:" line is what closes a block; whatever follows its colon is not looked
        // at.
        finish();
        block_ = started(number);
        in_recipe = true;
        continue;
      }
      if (!in_recipe) {
        problem("a recipe begins with a \"recipe:\" line");
        in_recipe = true;
        block_ = started(number);
      }
      item(key, std::string(value));
    }
    // The last block has no "recipe:" line after it to close it.
    finish();
    // finish adds its problems in field order, after those found while reading; sorting puts them
    // in the order of the text, and those of one line keep the order they were found in.
    std::stable_sort(out_.problems.begin(), out_.problems.end(),
                     [](const EntryProblem& a, const EntryProblem& b) { return a.line < b.line; });
    return std::move(out_);
  }

 private:
  // The values of one recipe as typed, each with its text line. A line of 0 means that no block is
  // open, which finish relies on.
  struct Block {
    int line = 0;
    std::map<int, std::pair<int, std::string>> fields;  // line -> (text line, value)
    std::vector<std::pair<int, std::string>> ingredients, steps;
    bool any = false;  // a value that is not empty
    bool bad = false;  // a problem already named
  };

  static Block started(int line) {
    Block b;
    b.line = line;
    return b;
  }

  static bool is_header_key(const std::string& key) {
    for (const char* k : {"title", "printer", "auto-line-feed", "layout", "indexes", "notice-holder", "notice-year",
                          "subtitle-1", "subtitle-2"})
      if (key == k) return true;
    return false;
  }

  void problem(const std::string& reason) { problem_at(line_, reason); }
  void problem_at(int line, const std::string& reason) {
    out_.problems.push_back({line, reason});
    block_.bad = true;
  }

  void item(int key, std::string value) {
    // Set before the value is judged, so a block whose only value is refused does not pass for an
    // untouched template.
    if (!value.empty()) block_.any = true;
    // Such a line is let through when it is empty and dropped without a word.
    if (!full_ && (key == kServesKey || key == kIngredientKey || key == kStepKey)) {
      if (!value.empty()) problem("the short layout has no serves, ingredient or step lines");
      return;
    }
    if (key == kIngredientKey) {
      // Checked before adding, so the index finish works out from the position stays within the
      // ingredient lines.
      if (block_.ingredients.size() == static_cast<std::size_t>(kIngredientLines))
        return problem("more than " + std::to_string(kIngredientLines) + " ingredient lines");
      block_.ingredients.emplace_back(line_, std::move(value));
      return;
    }
    if (key == kStepKey) {
      if (block_.steps.size() == static_cast<std::size_t>(kInstructionLines))
        return problem("more than " + std::to_string(kInstructionLines) + " step lines");
      block_.steps.emplace_back(line_, std::move(value));
      return;
    }
    int line = key;
    // Both comments lines have the one key: the second is line 14.
    if (line == kFirstCommentsLine && block_.fields.count(line)) {
      if (block_.fields.count(kLastFieldLine)) return problem("more than two comments lines");
      line = kLastFieldLine;
    }
    if (block_.fields.count(line))
      return problem(std::string(line == kServesKey ? "serves" : form_field_key(line)) + " is given twice");
    block_.fields[line] = {line_, std::move(value)};
  }

  // A value as the record holds it, or nothing after a problem.
  std::optional<std::string> stored(int at, const std::string& utf8) {
    std::string why;
    std::optional<std::string> bytes = cp437_of(utf8, why);
    if (!bytes) out_.problems.push_back({at, why});
    return bytes;
  }

  void finish() {
    if (block_.line == 0) return;
    Block b = std::move(block_);
    block_ = Block{};
    if (!b.any) return;  // a template left as it was
    EntryRecipe r{b.line, {}};
    // A block already marked bad is still converted, so that its other problems are named in the
    // same round; it just yields no recipe.
    bool ok = !b.bad;
    auto fail = [&](int at, const std::string& reason) {
      out_.problems.push_back({at, reason});
      ok = false;
    };
    // Goes through all the field lines, not just those typed, so a missing key is noticed. Having
    // no line of its own, it is reported at the "recipe:" line.
    for (int n = kFirstFieldLine; n <= kLastFieldLine; ++n) {
      const auto it = b.fields.find(n);
      const int at = it == b.fields.end() ? b.line : it->second.first;
      std::string value = it == b.fields.end() ? std::string() : upper(it->second.second);
      // Leading blanks go only from the fields an index is built on; the others keep theirs.
      if (n <= kLastKeyLine) value = trimmed(value);
      if (is_choice_field(n)) {
        std::string why;
        value = choice_codes(n, value, why);
        if (!why.empty()) {
          fail(at, why);
          // Skips the rest, or a wrong choice would also be reported as a missing field.
          continue;
        }
      }
      if (n <= kLastKeyLine && value.empty()) {
        fail(at, std::string(form_field_key(n)) + " is needed: an index is built on it");
        continue;
      }
      const std::optional<std::string> bytes = stored(at, value);
      if (!bytes) {
        ok = false;
        continue;
      }
      if (const Fault f = form_field_fault(n, *bytes)) fail(at, *f);
      r.lines[static_cast<std::size_t>(n)] = *bytes;
    }
    if (const auto it = b.fields.find(kServesKey); it != b.fields.end()) {
      const auto& [at, value] = it->second;
      const std::optional<std::string> bytes = stored(at, upper(value));
      if (!bytes) {
        ok = false;
      } else if (const Fault f = serves_fault(*bytes)) {
        fail(at, *f);
      } else if (!bytes->empty() && !(std::atof(bytes->c_str()) >= 1)) {
        fail(at, "serves must begin with a number of 1 or more");
      } else {
        r.lines[kServesLine] = *bytes;
      }
    }
    for (std::size_t k = 0; k < b.ingredients.size(); ++k) {
      const auto& [at, value] = b.ingredients[k];
      const TypedIngredient typed = typed_ingredient(value);
      if (!typed.problem.empty()) fail(at, typed.problem);
      // The place among the typed lines decides the line of the record. An empty "ingredient:"
      // keeps its place and leaves a gap, so the lines after it do not move up.
      r.lines[static_cast<std::size_t>(kFirstIngredientLine) + k] = typed.line;
    }
    for (std::size_t k = 0; k < b.steps.size(); ++k) {
      const auto& [at, value] = b.steps[k];
      const std::optional<std::string> bytes = stored(at, value);
      if (!bytes) {
        ok = false;
        continue;
      }
      if (const Fault f = step_fault(*bytes)) fail(at, *f);
      r.lines[static_cast<std::size_t>(kFirstInstructionLine) + k] = *bytes;
    }
    if (ok) out_.recipes.push_back(std::move(r));
  }

  std::string_view text_;
  bool full_;
  int line_ = 0;
  Block block_;
  Entries out_;
};

}  // namespace

// Sorts a line into one of three: a blank first, no quantity at the start, or a quantity with its
// text. "1 1/2 cups flour" becomes the sum 3/2, spelled by kitchen_fraction, and "CUPS FLOUR". A
// text that is too wide leaves the line filled beside the problem, so test the problem and not the
// line.
TypedIngredient typed_ingredient(std::string_view typed) {
  TypedIngredient out;
  std::string why;
  if (typed.empty()) return out;
  // A blank first: no quantity, as the form stores a line without one.
  if (typed[0] == ' ') {
    std::optional<std::string> bytes = cp437_of(upper(typed), why);
    if (!bytes) return {"", why};
    out.line = *bytes;
    // The blank in front stands for the missing quantity and does not count towards the width.
    if (out.line.size() - 1 > static_cast<std::size_t>(kIngredientTextWidth))
      out.problem = "the ingredient text is longer than " + std::to_string(kIngredientTextWidth) + " characters";
    return out;
  }
  auto word_at = [&](std::size_t from) {
    const std::size_t end = std::min(typed.find(' ', from), typed.size());
    return std::pair{typed.substr(from, end - from), end};
  };
  auto [first, after] = word_at(0);
  std::optional<Amount> value = amount(first);
  std::string quantity(first);
  // "1 1/2" and "1 ½": a whole number and a fraction, two words.
  if (value && digits(first) && after < typed.size()) {
    // Relies on the typed line having no blanks at its end, which Reader::run has cut off, so that
    // another word follows here.
    const auto [second, end] = word_at(typed.find_first_not_of(' ', after));
    const std::optional<Rational> part = fraction(second) ? fraction(second) : vulgar(second);
    if (!second.empty() && part) {
      value = Amount{value->value + *part};
      // Emptied because neither word alone spells the sum; the branch below then writes it anew.
      // In "2 eggs" the second word is no fraction, so "2" stays as typed and "eggs" goes to the
      // text.
      quantity.clear();
      after = end;
    }
  }
  const std::string text = upper(trimmed(typed.substr(std::min(after, typed.size()))));
  if (!value) {
    if (numeric(first)) {
      out.problem = std::string(first) + " is not a quantity the form takes (as 2, 3/4, 1-1/2, 0.5 or \u00BD)";
      return out;
    }
    // The added blank marks a line without a quantity: "salt" is stored as " SALT".
    std::optional<std::string> bytes = cp437_of(" " + upper(typed), why);
    if (!bytes) return {"", why};
    out.line = *bytes;
    if (out.line.size() - 1 > static_cast<std::size_t>(kIngredientTextWidth))
      out.problem = "the ingredient text is longer than " + std::to_string(kIngredientTextWidth) + " characters";
    return out;
  }
  if (value->value <= Rational(0)) return {"", "a quantity must be more than 0"};
  // As the form takes it when it is one of its own; else its kitchen fraction.
  if (quantity.empty() || !check_quantity_text(quantity)) {
    // Of decimals only those with a denominator of 1, 2, 4, 8 or 16 are turned into fractions. 0.3
    // is 3/10, and 16 % 10 leaves 6, so the cook is asked to write the fraction meant; a typed 1/3
    // is no decimal and skips this test.
    if (value->decimal && 16 % value->value.denominator() != 0)
      return {"", std::string(first) + " is not a kitchen fraction; write it as one (as 1/3)"};
    quantity = kitchen_fraction(value->value).value_or("");
  } else if (!parse_kitchen_quantity(quantity)) {
    return {"", quantity + " names no amount"};
  }
  // "10-1/2" just fits with 6 characters; "100-1/2" has 7 and is refused.
  if (quantity.size() > 6 || !check_quantity_text(quantity))
    return {"", "the quantity " + quantity + " is longer than the form's 6 characters"};
  if (text.empty()) return {"", "an ingredient line needs its text after the quantity"};
  std::optional<std::string> bytes = cp437_of(text, why);
  if (!bytes) return {"", why};
  out.line = quantity + " " + *bytes;
  if (bytes->size() > static_cast<std::size_t>(kIngredientTextWidth))
    out.problem = "the ingredient text is longer than " + std::to_string(kIngredientTextWidth) + " characters";
  return out;
}

Entries read_entries(std::string_view text, bool full) { return Reader(text, full).run(); }

// The way back from a record to text. What it writes must give the same lines when Reader takes it
// in again, so a change to how either treats blanks or empty lines has to be made in both.
std::string entry_text(const RecipeLines& lines, bool full, int record) {
  std::string out = "recipe: " + std::to_string(record) + "\n";
  auto item = [&](const char* key, const std::string& value) {
    out += key;
    out += ':';
    // Adds the one blank that Reader::run takes off. A stored " SALT" thus gets two after the
    // colon and keeps its own.
    if (!value.empty()) out += " " + value;
    out += '\n';
  };
  for (int n = kFirstFieldLine; n <= kLastFieldLine; ++n) {
    const std::string& value = lines[static_cast<std::size_t>(n)];
    // A field holding anything but known codes is written as it stands, since it cannot be put
    // into words.
    const bool words =
        is_choice_field(n) && std::all_of(value.begin(), value.end(), [&](char c) { return is_choice_code(n, c); });
    item(form_field_key(n), words ? choice_words_text(n, value) : cp437_to_utf8(value));
  }
  if (!full) return out;
  item("serves", cp437_to_utf8(lines[kServesLine]));
  auto group = [&](const char* key, int first, int last) {
    int end = first - 1;
    for (int n = first; n <= last; ++n)
      if (!lines[static_cast<std::size_t>(n)].empty()) end = n;
    for (int n = first; n <= end; ++n) item(key, cp437_to_utf8(lines[static_cast<std::size_t>(n)]));
  };
  group("ingredient", kFirstIngredientLine, kLastIngredientLine);
  group("step", kFirstInstructionLine, kLastInstructionLine);
  return out;
}

}  // namespace larder::tool
