// Reading MealMaster text: recipes between their header and end lines, or
// from a Title line on where a file has none, with anything else (mail,
// news headers) between them passed over. Columns are counted in
// characters, tabs to stops of eight.
#include <set>

#include "platform/cp437.h"
#include "platform/utf8.h"
#include "tools/import/ascii_text.h"
#include "tools/import/durations.h"
#include "tools/import/imported.h"

namespace larder::tool {

namespace {

using Line = std::u32string;

Line characters(std::string_view text) {
  Line out;
  while (!text.empty()) {
    const Utf8Char u = decode_utf8(text);
    char32_t c = u.status == Utf8Char::complete ? u.ch : 0xFFFD;
    text.remove_prefix(u.status == Utf8Char::complete ? static_cast<std::size_t>(u.length) : 1);
    if (c == '\t') {
      out.append(8 - out.size() % 8, U' ');
      continue;
    }
    out += c;
  }
  return out;
}

std::string utf8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) append_utf8(out, c);
  return out;
}

bool is_blank(char32_t c) { return c == ' ' || c == '\f' || c == '\r' || c == 0xA0; }

std::u32string_view rtrim(std::u32string_view s) {
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

std::u32string_view trim32(std::u32string_view s) {
  s = rtrim(s);
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  return s;
}

bool blank(std::u32string_view s) { return trim32(s).empty(); }

bool starts(std::u32string_view s, std::u32string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Blanks inside a value made one: "Aunt   Sally" is "Aunt Sally".
std::string one_blank(std::u32string_view s) {
  std::u32string out;
  for (char32_t c : trim32(s)) {
    if (is_blank(c)) {
      if (!out.empty() && out.back() == ' ') continue;
      c = ' ';
    }
    out += c;
  }
  return utf8(out);
}

// A value in double quotes, as exports write one with blanks at its ends:
// what is inside, with \" and \\ read as the characters they stand for.
std::string field_value(const std::string& v) {
  if (v.size() < 2 || v.front() != '"' || v.back() != '"') return v;
  std::string out;
  for (std::size_t i = 1; i + 1 < v.size(); ++i) {
    if (v[i] == '\\' && i + 2 < v.size()) ++i;
    out += v[i];
  }
  return out;
}

enum class Style { none, five_m, dashes };

// "MMMMM---...TEXT---" or "-----...TEXT---": text between runs of dashes.
std::optional<std::string> heading_text(std::u32string_view line) {
  std::u32string_view s = rtrim(line);
  if (starts(s, U"MMMMM-")) s.remove_prefix(5);
  if (!starts(s, U"---") || s.size() < 6 || s.back() != '-') return std::nullopt;
  const std::size_t first = s.find_first_not_of(U'-');
  const std::size_t last = s.find_last_not_of(U'-');
  if (first == std::u32string_view::npos) return std::nullopt;
  return one_blank(s.substr(first, last - first + 1));
}

Style header_style(std::u32string_view line) {
  if (heading_text(line)) return Style::none;
  if (starts(line, U"MMMMM-----")) return Style::five_m;
  if (starts(line, U"----------") && line.find_first_not_of(U'-') != std::u32string_view::npos) return Style::dashes;
  return Style::none;
}

bool end_line(std::u32string_view line, Style style) {
  const std::u32string_view s = trim32(line);
  if (style == Style::five_m) return s == U"MMMMM";
  if (style == Style::dashes) return s == U"-----";
  return s == U"MMMMM" || s == U"-----";
}

// The label of a "Label : value" line, lower case with one blank between
// words, and the value; nullopt when the line is not one.
std::optional<std::pair<std::string, std::string>> labelled(std::u32string_view line) {
  const std::size_t colon = line.find(U':');
  if (colon == std::u32string_view::npos) return std::nullopt;
  const std::u32string_view label = trim32(line.substr(0, colon));
  if (label.empty() || label.size() > 24) return std::nullopt;
  // Words of letters ("Recipe By", "Meal(s)"), a number after them
  // ("Comments 2").
  if (!((label[0] >= 'A' && label[0] <= 'Z') || (label[0] >= 'a' && label[0] <= 'z'))) return std::nullopt;
  for (char32_t c : label)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || is_blank(c) || c == '(' ||
          c == ')'))
      return std::nullopt;
  return std::make_pair(lower_ascii(one_blank(label)), one_blank(line.substr(colon + 1)));
}

bool is_title_line(std::u32string_view line) {
  const auto l = labelled(line);
  return l && l->first == "title";
}

bool unit_code(const std::string& code) {
  static const std::set<std::string> kCodes = {"x",  "sm", "md", "lg", "cn", "pk", "pn", "dr", "ds", "ct", "bn", "sl",
                                               "ea", "t",  "ts", "T",  "tb", "fl", "c",  "pt", "qt", "ga", "oz", "lb",
                                               "ml", "cb", "cl", "dl", "l",  "mg", "cg", "dg", "g",  "kg"};
  return kCodes.count(code) != 0;
}

struct Column {
  bool ok = false;
  bool empty = false;
  std::string quantity, unit, text;
};

// One column of an ingredient block: quantity in 1-7, unit in 9-10, text
// from 12.
Column ingredient_column(std::u32string_view s) {
  Column c;
  s = rtrim(s);
  if (s.empty()) {
    c.ok = c.empty = true;
    return c;
  }
  auto at = [&](std::size_t i) { return i < s.size() ? s[i] : U' '; };
  const std::u32string_view quantity = trim32(s.substr(0, 7));
  if (quantity.find_first_not_of(U"0123456789/ -.") != std::u32string_view::npos) return c;
  if (!is_blank(at(7)) || !is_blank(at(10))) return c;
  const std::string unit = s.size() > 8 ? utf8(trim32(s.substr(8, 2))) : "";
  if (!unit.empty() && !unit_code(unit)) return c;
  c.text = s.size() > 11 ? one_blank(s.substr(11)) : "";
  if (quantity.empty() && unit.empty() && c.text.empty()) return c;
  if (s.size() > 11 && is_blank(s[11]) && quantity.empty() && unit.empty()) return c;  // indented prose
  c.quantity = utf8(quantity);
  c.unit = unit;
  c.ok = true;
  return c;
}

// The columns of an ingredient line: one, or two with the second at
// column 42 (as MealMaster writes it) or 41 (as some other programs do).
std::vector<Column> ingredient_columns(std::u32string_view line) {
  line = rtrim(line);
  for (const std::size_t second : {std::size_t{41}, std::size_t{40}}) {
    if (line.size() <= second || !is_blank(line[second - 1])) continue;
    const Column left = ingredient_column(line.substr(0, second));
    const Column right = ingredient_column(line.substr(second));
    if (left.ok && right.ok && !right.empty) return {left, right};
  }
  return {ingredient_column(line)};
}

class Reader {
 public:
  Reader(std::string_view text, const std::string& file) : file_(file) {
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      raw_.push_back(line);
      lines_.push_back(characters(line));
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
    }
  }

  std::vector<ImportedRecipe> run() {
    std::size_t i = 0;
    while (i < lines_.size()) {
      const Style style = header_style(lines_[i]);
      if (style != Style::none || is_title_line(lines_[i]))
        i = recipe(i, style);
      else
        ++i;
    }
    return std::move(recipes_);
  }

 private:
  bool starts_recipe(std::size_t k) const { return header_style(lines_[k]) != Style::none || is_title_line(lines_[k]); }

  // Reads the recipe that begins at line `start` (its header line, or its
  // Title line); returns the line after it.
  std::size_t recipe(std::size_t start, Style style) {
    ImportedRecipe r;
    r.file = file_;
    r.line = static_cast<int>(start) + 1;
    r.format = Format::mealmaster;
    std::size_t k = header_block(r, style == Style::none ? start : start + 1);
    std::size_t end = k;
    bool closed = false;
    for (; end < lines_.size(); ++end) {
      if (end_line(lines_[end], style)) {
        closed = true;
        break;
      }
      if (starts_recipe(end)) break;
    }
    for (std::size_t n = start; n < std::min(end + (closed ? 1 : 0), lines_.size()); ++n) {
      r.original.append(raw_[n]);
      r.original += '\n';
    }
    k = ingredients(r, k, end);
    directions(r, k, end);
    recipes_.push_back(std::move(r));
    return closed ? end + 1 : end;
  }

  // A "Label: value" line of the header or the last paragraph: false when
  // the label means nothing here.
  static bool metadata(ImportedRecipe& r, const std::string& label, const std::string& value, bool header) {
    if (header && label == "title") {
      r.title = value;
    } else if (header && (label == "categories" || label == "category" || label == "keywords")) {
      for (std::string& c : split_list(value)) r.categories.push_back(std::move(c));
    } else if (header && (label == "yield" || label == "yields" || label == "servings" || label == "serving size" ||
                          label == "serves" || label == "makes")) {
      r.yield = value;
    } else if (label == "recipe by" || label == "author" || label == "by" || label == "posted by" ||
               (header && (label == "source" || label == "from"))) {
      if (!value.empty()) r.authors.push_back(value);
    } else if (label == "date") {
      if (!value.empty()) r.notes.push_back("DATE: " + value);
    } else if (header && (label == "preparation time" || label == "prep time" || label == "cook time" ||
                          label == "cooking time" || label == "total time" || label == "time")) {
      if (value.empty()) return true;
      if (const std::optional<int> m = loose_minutes(value))
        r.minutes = r.minutes.value_or(0) + *m;
      else
        r.unread.push_back(label + " " + value + " is not a time; left out");
    } else if (const int field = larder_field_of_label(label); field != 0 && header) {
      r.fields[field] = value;
    } else {
      return false;
    }
    return true;
  }

  // Title, Categories, Yield and the other lines of the header, with any
  // blanks around their words and colon; categories may go on over lines
  // that end with a comma.
  std::size_t header_block(ImportedRecipe& r, std::size_t k) {
    bool more_categories = false;
    for (; k < lines_.size(); ++k) {
      const std::u32string_view line = lines_[k];
      if (blank(line)) continue;
      if (starts_recipe(k) && !is_title_line(line)) break;
      if (is_title_line(line) && !r.title.empty()) break;  // the next recipe
      if (more_categories && !labelled(line)) {
        for (std::string& c : split_list(one_blank(line))) r.categories.push_back(std::move(c));
        more_categories = rtrim(line).back() == ',';
        continue;
      }
      const auto l = labelled(line);
      if (!l || !metadata(r, l->first, l->second, true)) break;
      more_categories =
          (l->first == "categories" || l->first == "category") && !l->second.empty() && l->second.back() == ',';
    }
    return k;
  }

  std::size_t ingredients(ImportedRecipe& r, std::size_t k, std::size_t end) {
    std::vector<ImportedIngredient> left, right;
    int pending_blanks = 0;
    // A block (lines without a blank or heading between them) is read down
    // its left column, then down its right one.
    auto flush = [&]() {
      for (ImportedIngredient& i : left) r.ingredients.push_back(std::move(i));
      for (ImportedIngredient& i : right) r.ingredients.push_back(std::move(i));
      left.clear();
      right.clear();
    };
    auto add = [&](std::vector<ImportedIngredient>& into, const Column& c) {
      if (c.empty) return;
      if (c.quantity.empty() && c.unit.empty() && !c.text.empty() && c.text[0] == '-') {
        std::vector<ImportedIngredient>* owner = &into;
        if (into.empty() && &into == &right) owner = &left;
        if (owner->empty() && !r.ingredients.empty()) owner = &r.ingredients;
        if (!owner->empty() && !owner->back().heading && !owner->back().blank) {
          owner->back().text += " " + trim(c.text.substr(1));
          return;
        }
      }
      ImportedIngredient i;
      i.quantity = c.quantity;
      i.unit = c.unit;
      i.text = c.text;
      into.push_back(std::move(i));
    };
    for (; k < end; ++k) {
      const std::u32string_view line = lines_[k];
      if (blank(line)) {
        flush();
        if (!r.ingredients.empty()) ++pending_blanks;
        continue;
      }
      if (const std::optional<std::string> heading = heading_text(line)) {
        flush();
        pending_blanks = 0;  // the heading itself sets the group apart
        ImportedIngredient h;
        h.heading = true;
        h.text = *heading;
        r.ingredients.push_back(std::move(h));
        continue;
      }
      const std::vector<Column> columns = ingredient_columns(line);
      if (!columns[0].ok) break;
      for (; pending_blanks > 0; --pending_blanks) {
        ImportedIngredient b;
        b.blank = true;
        r.ingredients.push_back(b);
      }
      add(left, columns[0]);
      if (columns.size() > 1) add(right, columns[1]);
    }
    flush();
    return k;
  }

  void directions(ImportedRecipe& r, std::size_t k, std::size_t end) {
    std::vector<std::vector<std::u32string_view>> paragraphs;
    std::vector<int> blanks_before;
    int blanks = 0;
    for (; k < end; ++k) {
      const std::u32string_view line = lines_[k];
      if (blank(line)) {
        ++blanks;
        continue;
      }
      if (paragraphs.empty() || blanks > 0) {
        paragraphs.emplace_back();
        blanks_before.push_back(paragraphs.size() == 1 ? 0 : blanks);
      }
      blanks = 0;
      paragraphs.back().push_back(trim32(line));
    }
    // A last paragraph of "Label: value" lines holds Larder's own fields,
    // who gave the recipe when, and the lines an export carried as they are.
    if (!paragraphs.empty()) {
      ImportedRecipe got;
      bool all = true;
      std::set<std::string> seen;
      for (std::u32string_view l : paragraphs.back()) {
        const auto pair = labelled(l);
        if (!pair || !seen.insert(pair->first).second) {
          all = false;
          break;
        }
        // A carried line or a quoted value is taken as written, blanks and all.
        const std::string raw = utf8(trim32(l.substr(l.find(U':') + 1)));
        const bool quoted = raw.size() >= 2 && raw.front() == '"' && raw.back() == '"';
        if (const int line = exact_line_of_label(pair->first))
          got.exact_lines[line] = field_value(raw);
        else if (const int field = larder_field_of_label(pair->first))
          got.fields[field] = quoted ? field_value(raw) : pair->second;
        else if (!metadata(got, pair->first, pair->second, false))
          all = false;
        if (!all) break;
      }
      if (all) {
        for (auto& [n, v] : got.fields) r.fields[n] = v;
        for (auto& [n, v] : got.exact_lines) r.exact_lines[n] = v;
        for (std::string& a : got.authors) r.authors.push_back(std::move(a));
        for (std::string& n : got.notes) r.notes.push_back(std::move(n));
        paragraphs.pop_back();
      }
    }
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
      for (int extra = 1; extra < blanks_before[p]; ++extra) r.paragraphs.emplace_back();
      std::string text;
      for (std::u32string_view l : paragraphs[p]) text += (text.empty() ? "" : " ") + utf8(l);
      r.paragraphs.push_back(std::move(text));
    }
  }

  std::vector<std::string_view> raw_;
  std::vector<Line> lines_;
  std::string file_;
  std::vector<ImportedRecipe> recipes_;
};

}  // namespace

std::vector<ImportedRecipe> parse_mealmaster(std::string_view text, const std::string& file) {
  return Reader(text, file).run();
}

}  // namespace larder::tool
