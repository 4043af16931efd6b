/*
 * Takes a stored ingredient line apart into quantity, unit, name and notes. read_ingredient_line
 * cuts from the front: a number, perhaps a fraction after it, then a unit, perhaps behind size
 * words. What is left goes to name_and_notes, which moves parentheses, size and preparation words,
 * closing phrases and the text after a comma into the notes and leaves the name. The pieces are
 * mostly views into the stored text, which is why lengths can be had by subtracting their data
 * pointers.
 */
#include "kitchen/ingredient_line.h"

#include <array>
#include <optional>

#include "format/record_format.h"

namespace larder {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\0')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

// Runs of blanks part words once, so no word is empty. The words are views and last only as long
// as the text behind them.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    const std::size_t start = at;
    while (at < text.size() && text[at] != ' ') ++at;
    if (at > start) words.push_back(text.substr(start, at - start));
  }
  return words;
}

std::string joined(const std::vector<std::string_view>& words, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t k = from; k < to; ++k) {
    if (!out.empty()) out += ' ';
    out += words[k];
  }
  return out;
}

// A note of blanks alone is dropped, so "()" or a comma at the end of the line adds nothing.
void add_note(std::vector<std::string>& notes, std::string_view note) {
  note = trimmed(note);
  if (!note.empty()) notes.emplace_back(note);
}

// "1/2" and the like, with the numerator below the denominator.
std::optional<Rational> proper_fraction(std::string_view word) {
  // The hyphen is refused so that a mixed number such as 1-1/2 is not added to a whole number
  // before it.
  if (word.find('/') == std::string_view::npos || word.find('-') != std::string_view::npos) return std::nullopt;
  const std::optional<Rational> f = parse_kitchen_quantity(word);
  if (!f || *f >= 1) return std::nullopt;
  return f;
}

// The first word of text and the text after it and its blanks.
std::string_view first_word(std::string_view text) { return text.substr(0, text.find(' ')); }
std::string_view after_first_word(std::string_view text) {
  const std::size_t blank = text.find(' ');
  return blank == std::string_view::npos ? std::string_view() : trimmed(text.substr(blank));
}

// Words before the name that say how it is prepared or kept, not what it
// is: CHOPPED PARSLEY is parsley to buy. Words that name a product of
// their own (GROUND BEEF, CRUSHED TOMATOES, SLICED ALMONDS, DRIED THYME)
// are not among them.
bool is_preparation_word(std::string_view word) {
  static constexpr std::array<std::string_view, 21> kWords = {
      "CHOPPED", "DICED",  "MINCED", "GRATED", "CUBED",    "TORN",    "MELTED", "SOFTENED", "SOFT",   "COLD", "CHILLED",
      "BEATEN",  "SIFTED", "PACKED", "FINELY", "COARSELY", "FRESHLY", "THINLY", "ROUGHLY",  "PEELED", "RIPE"};
  for (std::string_view w : kWords)
    if (word == w) return true;
  return false;
}

}  // namespace

bool is_size_word(std::string_view word) {
  // "LG." matches as LG. The comparison is otherwise exact, so lower case does not match.
  if (!word.empty() && word.back() == '.') word.remove_suffix(1);
  static constexpr std::array<std::string_view, 12> kSizes = {"SM",  "SMALL", "MED", "MEDIUM",  "MD",          "LG",
                                                              "LGE", "LARGE", "XL",  "X-LARGE", "EXTRA-LARGE", "JUMBO"};
  for (std::string_view s : kSizes)
    if (word == s) return true;
  return false;
}

// Sets name but appends to notes. "LARGE ONION (RED) FOR SOUP, DICED" gives the name ONION and the
// notes LARGE, RED, FOR SOUP, DICED, in that order.
void name_and_notes(std::string_view text, std::string& name, std::vector<std::string>& notes) {
  // Parentheses anywhere before the first comma or semicolon, then that
  // comma's note (which keeps any commas of its own).
  std::string main;
  std::vector<std::string> in_parentheses;
  std::string_view after_comma;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == ',' || c == ';') {
      after_comma = text.substr(at + 1);
      break;
    }
    if (c == '(') {
      const std::size_t close = text.find(')', at);
      add_note(in_parentheses,
               text.substr(at + 1, close == std::string_view::npos ? std::string_view::npos : close - at - 1));
      // Without a closing parenthesis the rest of the text has become the note, commas included.
      if (close == std::string_view::npos) break;
      at = close + 1;
      // The blank keeps the words on either side of a parenthesis from running together.
      main += ' ';
      continue;
    }
    main += c;
    ++at;
  }
  std::vector<std::string_view> kept;
  // Size words are taken out wherever they stand, preparation words only before the first kept
  // word: CHOPPED PARSLEY loses CHOPPED, PARSLEY CHOPPED keeps it.
  for (std::string_view w : words_of(main))
    if (is_size_word(w) || (kept.empty() && is_preparation_word(w)))
      notes.emplace_back(w);
    else
      kept.push_back(w);
  // The phrases that say how much is wanted, or what for, rather than what.
  std::size_t end = kept.size();
  // Starting at 1 leaves at least one word for the name, even when the text opens with FOR.
  for (std::size_t k = 1; k < kept.size(); ++k) {
    const bool last_two = k + 2 == kept.size();
    const bool to_taste = last_two && kept[k] == "TO" && kept[k + 1] == "TASTE";
    const bool as_needed = last_two && kept[k] == "AS" && (kept[k + 1] == "NEEDED" || kept[k + 1] == "REQUIRED");
    if (kept[k] == "FOR" || to_taste || as_needed) {
      // SALT OR TO TASTE is cut at OR, not at TO, so the name is SALT and not SALT OR.
      end = to_taste && k >= 2 && kept[k - 1] == "OR" ? k - 1 : k;
      break;
    }
  }
  name = joined(kept, 0, end);
  while (!name.empty() && (name.back() == '.' || name.back() == ':')) name.pop_back();
  for (std::string& n : in_parentheses) notes.push_back(std::move(n));
  if (end < kept.size()) notes.push_back(joined(kept, end, kept.size()));
  add_note(notes, after_comma);
}

IngredientLine read_ingredient_line(std::string_view stored) {
  IngredientLine line;
  std::string_view text = stored;
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  if (text.empty() || text[0] == kEmptyMarker || trimmed(text).empty()) return line;
  const std::string_view token = first_word(text);
  // The text was trimmed at its end only, so a line that starts with a blank fails the digit test
  // and is read as unquantified.
  const std::optional<Rational> quantity =
      text[0] >= '1' && text[0] <= '9' && check_quantity_text(token) ? parse_kitchen_quantity(token) : std::nullopt;
  if (!quantity) {
    line.kind = IngredientLine::Kind::unquantified;
    line.text = std::string(trimmed(text));
    name_and_notes(line.text, line.name, line.notes);
    return line;
  }
  line.kind = IngredientLine::Kind::quantified;
  line.text = std::string(text);
  line.quantity = *quantity;
  line.quantity_length = token.size();
  std::string_view after = after_first_word(text);
  if (quantity->denominator() == 1)
    if (const std::optional<Rational> fraction = proper_fraction(first_word(after))) {
      // "1 1/2 CUP FLOUR" gives 3/2 and a length of 5: the fraction starts at offset 2 and has 3
      // characters. Measuring from the start of text counts the blanks between, however many there
      // are.
      line.quantity += *fraction;
      line.quantity_length =
          static_cast<std::size_t>(first_word(after).data() - text.data()) + first_word(after).size();
      after = after_first_word(after);
    }

  // The unit, perhaps behind size words ("1 SMALL CLOVE GARLIC").
  std::string_view sizes_before;
  std::string_view at_unit = after;
  while (!at_unit.empty() && is_size_word(first_word(at_unit))) at_unit = after_first_word(at_unit);
  std::optional<UnitAt> unit = unit_at(at_unit);
  if (!unit) {
    // With no unit behind the size words the search starts over at them, and sizes_before stays
    // empty because the words are still part of after.
    at_unit = after;
    unit = unit_at(at_unit);
  } else {
    sizes_before = trimmed(after.substr(0, static_cast<std::size_t>(at_unit.data() - after.data())));
  }
  std::string name_text;
  if (unit) {
    std::string_view behind = trimmed(at_unit.substr(unit->length));
    if (first_word(behind) == "OF") behind = after_first_word(behind);
    // The size words go back in front of the name, so name_and_notes can turn them into notes: 1
    // SMALL CLOVE GARLIC gives "SMALL GARLIC", then GARLIC with the note SMALL.
    name_text = std::string(sizes_before);
    if (!name_text.empty() && !behind.empty()) name_text += ' ';
    name_text += behind;
    line.unit = unit->unit;
    // For a count the rest keeps its size and unit words, as in SMALL CLOVE GARLIC; for other
    // families the unit is gone.
    line.rest = unit->unit.family == Family::count ? std::string(after) : name_text;
  } else {
    line.unit = bare_count();
    name_text = std::string(after);
    line.rest = name_text;
  }
  name_and_notes(name_text, line.name, line.notes);
  // "2 CLOVES" alone: the word was the ingredient, not its unit.
  if (line.name.empty() && unit && unit->unit.family == Family::count &&
      unit->unit.name.find('-') == std::string::npos) {
    line.unit = bare_count();
    // For "2 LARGE CLOVES" the first call has already noted LARGE, and the second, over the whole
    // of after, notes it again; without the clearing it would stand there twice.
    line.notes.clear();
    name_and_notes(after, line.name, line.notes);
  }
  return line;
}

}  // namespace larder
