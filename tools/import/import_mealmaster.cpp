// Reading MealMaster text: recipes between their header and end lines,
// with anything else (mail, news headers) between them passed over.
#include <set>

#include "tools/import/ascii_text.h"
#include "tools/import/imported.h"

namespace larder::tool {

namespace {

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool blank(std::string_view s) { return s.find_first_not_of(" \t\f") == std::string_view::npos; }

std::string_view rtrim(std::string_view s) {
  const std::size_t end = s.find_last_not_of(" \t\f");
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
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

bool starts(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// "MMMMM---...TEXT---" or "-----...TEXT---": text between runs of dashes.
std::optional<std::string> heading_text(std::string_view line, Style style) {
  std::string_view s = rtrim(line);
  if (style == Style::five_m) {
    if (!starts(s, "MMMMM-")) return std::nullopt;
    s.remove_prefix(5);
  }
  if (!starts(s, "---") || s.size() < 6 || s.back() != '-') return std::nullopt;
  const std::size_t first = s.find_first_not_of('-');
  const std::size_t last = s.find_last_not_of('-');
  if (first == std::string_view::npos) return std::nullopt;
  return trim(s.substr(first, last - first + 1));
}

Style header_style(std::string_view line) {
  if (starts(line, "MMMMM-----")) return Style::five_m;
  if (starts(line, "----------") && line.find_first_not_of('-') != std::string_view::npos) return Style::dashes;
  return Style::none;
}

bool end_line(std::string_view line, Style style) {
  const std::string_view s = rtrim(line);
  return style == Style::five_m ? s == "MMMMM" : s == "-----";
}

bool unit_code(const std::string& code) {
  static const std::set<std::string> kCodes = {"x",  "sm", "md", "lg", "cn", "pk", "pn", "dr", "ds", "ct", "bn",
                                               "sl", "ea", "t",  "ts", "T",  "tb", "fl", "c",  "pt", "qt", "ga",
                                               "oz", "lb", "ml", "cb", "cl", "dl", "l",  "mg", "cg", "dg", "g",
                                               "kg"};
  return kCodes.count(code) != 0;
}

struct Column {
  bool ok = false;
  bool empty = false;
  std::string quantity, unit, text;
};

// One column of an ingredient block: quantity in 1-7, unit in 9-10, text
// from 12.
Column ingredient_column(std::string_view s) {
  Column c;
  s = rtrim(s);
  if (s.empty()) {
    c.ok = c.empty = true;
    return c;
  }
  auto at = [&](std::size_t i) { return i < s.size() ? s[i] : ' '; };
  const std::string quantity = trim(s.substr(0, 7));
  if (quantity.find_first_not_of("0123456789/ -.") != std::string::npos) return c;
  if (at(7) != ' ' || at(10) != ' ') return c;
  const std::string unit = s.size() > 8 ? trim(s.substr(8, 2)) : "";
  if (!unit.empty() && !unit_code(unit)) return c;
  c.text = s.size() > 11 ? trim(s.substr(11)) : "";
  if (quantity.empty() && unit.empty() && c.text.empty()) return c;
  if (s.size() > 11 && s[11] == ' ' && quantity.empty() && unit.empty()) return c;  // indented prose
  c.quantity = quantity;
  c.unit = unit;
  c.ok = true;
  return c;
}

class Reader {
 public:
  Reader(std::string_view text, const std::string& file) : lines_(split_lines(text)), file_(file) {}

  std::vector<ImportedRecipe> run() {
    std::size_t i = 0;
    while (i < lines_.size()) {
      const Style style = header_style(lines_[i]);
      if (style == Style::none) {
        ++i;
        continue;
      }
      i = recipe(i, style);
    }
    return std::move(recipes_);
  }

 private:
  // Reads the recipe whose header is line `start`; returns the line after it.
  std::size_t recipe(std::size_t start, Style style) {
    ImportedRecipe r;
    r.file = file_;
    r.line = static_cast<int>(start) + 1;
    r.format = Format::mealmaster;
    std::size_t end = start + 1;
    bool closed = false;
    for (; end < lines_.size(); ++end) {
      if (end_line(lines_[end], style)) {
        closed = true;
        break;
      }
      // A new header without the end line of this one.
      if (header_style(lines_[end]) == style && !heading_text(lines_[end], style)) break;
    }
    for (std::size_t k = start; k < std::min(end + (closed ? 1 : 0), lines_.size()); ++k) {
      r.original.append(lines_[k]);
      r.original += '\n';
    }
    std::size_t k = start + 1;
    // Header lines: Title, Categories, Yield or Servings.
    for (; k < end; ++k) {
      const std::string s = trim(lines_[k]);
      if (s.empty()) continue;
      if (starts(s, "Title:")) r.title = trim(s.substr(6));
      else if (starts(s, "Categories:")) for (std::string& c : split_list(s.substr(11))) r.categories.push_back(c);
      else if (starts(s, "Yield:")) r.yield = trim(s.substr(6));
      else if (starts(s, "Servings:")) r.yield = trim(s.substr(9));
      else break;
    }
    k = ingredients(r, k, end, style);
    directions(r, k, end);
    recipes_.push_back(std::move(r));
    return closed ? end + 1 : end;
  }

  std::size_t ingredients(ImportedRecipe& r, std::size_t k, std::size_t end, Style style) {
    std::vector<ImportedIngredient> left, right;
    int pending_blanks = 0;
    auto flush = [&]() {
      for (ImportedIngredient& i : left) r.ingredients.push_back(std::move(i));
      for (ImportedIngredient& i : right) r.ingredients.push_back(std::move(i));
      left.clear();
      right.clear();
    };
    auto add = [&](std::vector<ImportedIngredient>& into, const Column& c) {
      if (c.empty) return;
      if (c.quantity.empty() && c.unit.empty() && !c.text.empty() && c.text[0] == '-') {
        std::vector<ImportedIngredient>& owner = into.empty() && &into == &right ? left : into;
        if (!owner.empty() && !owner.back().heading && !owner.back().blank) {
          owner.back().text += " " + trim(c.text.substr(1));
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
      const std::string_view line = lines_[k];
      if (blank(line)) {
        if (!r.ingredients.empty() || !left.empty()) ++pending_blanks;
        continue;
      }
      auto keep_blanks = [&]() {
        for (; pending_blanks > 0; --pending_blanks) {
          ImportedIngredient b;
          b.blank = true;
          (left.empty() ? r.ingredients : left).push_back(b);
        }
      };
      if (const std::optional<std::string> heading = heading_text(line, style)) {
        flush();
        pending_blanks = 0;  // the heading itself sets the group apart
        ImportedIngredient h;
        h.heading = true;
        h.text = *heading;
        r.ingredients.push_back(std::move(h));
        continue;
      }
      const Column whole = ingredient_column(line.substr(0, std::min<std::size_t>(line.size(), 40)));
      if (line.size() > 41 && whole.ok) {
        const Column second = ingredient_column(line.substr(40));
        if (second.ok && !second.empty) {
          keep_blanks();
          add(left, whole);
          add(right, second);
          continue;
        }
      }
      const Column single = ingredient_column(line);
      if (!single.ok) break;
      keep_blanks();
      add(left, single);
    }
    flush();
    return k;
  }

  void directions(ImportedRecipe& r, std::size_t k, std::size_t end) {
    std::vector<std::vector<std::string>> paragraphs;
    std::vector<int> blanks_before;
    int blanks = 0;
    for (; k < end; ++k) {
      const std::string_view line = lines_[k];
      if (blank(line)) {
        ++blanks;
        continue;
      }
      if (paragraphs.empty() || blanks > 0) {
        paragraphs.emplace_back();
        blanks_before.push_back(paragraphs.size() == 1 ? 0 : blanks);
      }
      blanks = 0;
      paragraphs.back().push_back(trim(line));
    }
    // A last paragraph of "Label: value" lines holds Larder's own fields,
    // and the lines an export carried as they are.
    if (!paragraphs.empty()) {
      std::map<int, std::string> fields, exact;
      bool all = true;
      for (const std::string& l : paragraphs.back()) {
        const std::size_t colon = l.find(':');
        const std::string label = colon == std::string::npos ? std::string() : l.substr(0, colon);
        const int line = exact_line_of_label(label);
        std::map<int, std::string>& into = line != 0 ? exact : fields;
        const int key = line != 0 ? line : larder_field_of_label(label);
        if (key == 0 || into.count(key)) {
          all = false;
          break;
        }
        into[key] = field_value(trim(l.substr(colon + 1)));
      }
      if (all) {
        r.fields = std::move(fields);
        r.exact_lines = std::move(exact);
        paragraphs.pop_back();
      }
    }
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
      for (int extra = 1; extra < blanks_before[p]; ++extra) r.paragraphs.emplace_back();
      std::string text;
      for (const std::string& l : paragraphs[p]) text += (text.empty() ? "" : " ") + l;
      r.paragraphs.push_back(std::move(text));
    }
  }

  std::vector<std::string_view> lines_;
  std::string file_;
  std::vector<ImportedRecipe> recipes_;
};

}  // namespace

std::vector<ImportedRecipe> parse_mealmaster(std::string_view text, const std::string& file) {
  return Reader(text, file).run();
}

}  // namespace larder::tool
