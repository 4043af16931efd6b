// Reading a Cooklang recipe: metadata (front matter or ">>" lines), steps
// with inline @ingredients, #cookware and ~timers, notes and sections.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "tools/import/ascii_text.h"
#include "tools/import/imported.h"
#include "tools/import/durations.h"

namespace larder::tool {

namespace {

// Splits at line feeds and drops a carriage return before them. A final line break adds no empty
// line: "a\n" gives one line, "a\n\nb" gives three.
std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// A plain, double-quoted or single-quoted value of the front matter.
std::string yaml_scalar(const std::string& raw) {
  // Only a value quoted at both ends is unquoted; anything else comes back trimmed but otherwise
  // as written.
  const std::string v = trim(raw);
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') {
    std::string out;
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
      // The bound leaves out the closing quote, so a backslash right before it is kept as a plain
      // character.
      if (v[i] == '\\' && i + 2 < v.size()) {
        const char e = v[++i];
        out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
      } else {
        out += v[i];
      }
    }
    return out;
  }
  if (v.size() >= 2 && v.front() == '\'' && v.back() == '\'') {
    std::string out;
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
      out += v[i];
      // Two single quotes inside stand for one: 'it''s' gives it's.
      if (v[i] == '\'' && v[i + 1] == '\'') ++i;
    }
    return out;
  }
  return v;
}

// Stands where a block comment was.
constexpr char kGone = '\x01';

// Bytes from 0x80 up count as letters, so a UTF-8 name such as "crème" is not cut at its accent.
// The parameter is unsigned because std::isalnum must not get a negative value.
bool word_char(unsigned char c) { return c >= 0x80 || std::isalnum(c) || c == '_'; }

struct Component {
  std::string name, quantity, unit;
  std::size_t end = 0;  // index after it
  bool ok = false;
};

// The component after a sigil at `at`: a one-word name, or a name of
// several words ended by "{", then an optional "{quantity%unit}".
Component component(const std::string& s, std::size_t at, bool named) {
  // `ok` stays false until the end, so an early return means "no component here" and the caller
  // treats the sigil as ordinary text.
  Component c;
  std::size_t i = at + 1;
  while (i < s.size() && std::string_view("?-+&").find(s[i]) != std::string_view::npos && named) ++i;
  const std::size_t brace = s.find('{', i);
  const std::size_t next_sigil = s.find_first_of("@#~", i);
  std::size_t name_end = i;
  // The brace belongs to this component only if no other sigil comes first. "@sea salt{1%tsp}"
  // gives the name "sea salt", while in "@salt and @black pepper{}" the first name ends after
  // "salt".
  if (brace != std::string::npos && (next_sigil == std::string::npos || next_sigil > brace)) {
    name_end = brace;
  } else {
    while (name_end < s.size() && word_char(static_cast<unsigned char>(s[name_end]))) ++name_end;
  }
  c.name = s.substr(i, name_end - i);
  // An "@" or "#" with no word after it, as in "@ 5", is no component. A timer needs no name.
  if (named && c.name.empty() && (name_end >= s.size() || s[name_end] != '{')) return c;
  if (name_end < s.size() && s[name_end] == '{') {
    const std::size_t close = s.find('}', name_end);
    // A brace that is never closed makes the whole thing plain text.
    if (close == std::string::npos) return c;
    const std::string amount = s.substr(name_end + 1, close - name_end - 1);
    const std::size_t percent = amount.find('%');
    // Without a "%" the whole amount is the quantity and the unit stays empty.
    c.quantity = trim(amount.substr(0, percent));
    if (percent != std::string::npos) c.unit = trim(amount.substr(percent + 1));
    c.end = close + 1;
  } else {
    c.end = name_end;
  }
  // A trailing "(note)" belongs to the ingredient, not to the text.
  c.ok = true;
  return c;
}

// Reads one recipe and is used once, as run() moves the result out. Front matter and ">>" lines
// both go through metadata(); the rest goes through body(), which builds the paragraphs and
// gathers ingredients from two places: an ingredients section writes straight to the recipe, while
// those named in steps wait in lists of their own until the end.
class Reader {
 public:
  Reader(std::string_view text, const std::string& file) : text_(text), file_(file) {}

  ImportedRecipe run() {
    r_.file = file_;
    r_.line = 1;
    r_.format = Format::cooklang;
    r_.original = std::string(text_);
    std::vector<std::string> lines = split_lines(text_);
    std::size_t k = 0;
    if (!lines.empty() && trim(lines[0]) == "---") {
      // If the closing "---" is missing, all the remaining lines are read as front matter and the
      // body is empty.
      std::size_t end = 1;
      while (end < lines.size() && trim(lines[end]) != "---") ++end;
      front_matter(lines, 1, std::min(end, lines.size()));
      k = std::min(end + 1, lines.size());
    }
    body(lines, k);
    // Done last, since a title may also come from a ">>" line in the body.
    if (r_.title.empty()) r_.title = std::filesystem::path(file_).stem().string();
    return std::move(r_);
  }

 private:
  void front_matter(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      const std::string& line = lines[k];
      const std::size_t colon = line.find(':');
      // Indented lines and stray list items are not top-level keys. A colon was found, so line[0]
      // exists.
      if (colon == std::string::npos || line[0] == ' ' || line[0] == '-') continue;
      const std::string key = trim(line.substr(0, colon));
      std::string value = trim(line.substr(colon + 1));
      if (value.empty()) {
        // A block list of "- item" lines.
        std::string items;
        // Moving k here uses up the items, so the outer loop goes on after the list. "- quick" and
        // "- cheap" become "quick, cheap", the same form an inline [quick, cheap] gets.
        while (k + 1 < to && trim(lines[k + 1]).substr(0, 2) == "- ") {
          items += (items.empty() ? "" : ", ") + yaml_scalar(trim(lines[++k]).substr(2));
        }
        metadata(key, items, true);
        continue;
      }
      if (value.front() == '[' && value.back() == ']') {
        std::string items;
        for (const std::string& e : split_list(value.substr(1, value.size() - 2)))
          items += (items.empty() ? "" : ", ") + yaml_scalar(e);
        metadata(key, items, true);
        continue;
      }
      metadata(key, yaml_scalar(value), false);
    }
  }

  // Sorts one key and its value into the recipe. The order of the tests matters: the names known
  // here come first, then the labels of exact lines, then those of fields, and a key that matches
  // none is noted as left out.
  void metadata(const std::string& raw_key, const std::string& value, bool list) {
    std::string key = lower_ascii(trim(raw_key));
    // Makes "prep_time", "Prep-Time" and "prep time" the same key.
    for (char& c : key)
      if (c == '_' || c == '-') c = ' ';
    if (key == "title" || key == "name") {
      r_.title = value;
    } else if (key == "servings" || key == "serves" || key == "yield") {
      r_.yield = value;
    } else if (key == "tags" || key == "tag" || key == "category" || key == "categories" || key == "keywords" ||
               key == "diet" || key == "course" || key == "meal" || key == "difficulty") {
      for (const std::string& c : split_list(value)) r_.categories.push_back(c);
    } else if (key == "source" || key == "author") {
      if (!value.empty()) r_.authors.push_back(value);
    } else if (key == "cuisine") {
      // Only a single value of at most 12 bytes goes to field 4; a longer one or a list is kept
      // apart in `cuisine`.
      if (!list && value.size() <= 12)
        r_.fields[4] = value;
      else
        r_.cuisine = value;
    } else if (key == "time" && value.size() <= 5 && value.find_first_not_of("0123456789:") == std::string::npos) {
      r_.fields[11] = value;
    } else if (key == "time" || key == "total time" || key == "duration" || key == "time required") {
      r_.minutes = loose_minutes(value);
      if (!r_.minutes) r_.unread.push_back(key + " " + value + " is not a time; left out");
    } else if (key == "prep time" || key == "cook time") {
      if (const std::optional<int> m = loose_minutes(value))
        r_.minutes = r_.minutes.value_or(0) + *m;
      else if (!value.empty())
        r_.unread.push_back(key + " " + value + " is not a time; left out");
    } else if (const int line = exact_line_of_label(key); line != 0) {
      r_.exact_lines[line] = value;
    } else if (const int field = larder_field_of_label(key); field != 0) {
      r_.fields[field] = value;
    } else if (!value.empty()) {
      r_.left_out.push_back(key);
    }
  }

  // Comments out, markup turned into its words; ingredients collected.
  std::string step_text(const std::string& raw, bool collect) {
    std::string s;
    for (std::size_t i = 0; i < raw.size();) {
      // Cuts the rest of the line, so components after the "--" are not collected either.
      if (raw.compare(i, 2, "--") == 0) break;
      if (raw[i] == '@' || raw[i] == '#' || raw[i] == '~') {
        const Component c = component(raw, i, raw[i] != '~');
        if (c.ok) {
          if (raw[i] == '@' && collect) ingredient(c);
          // A timer leaves its time in the text and loses its name: "~rest{10%minutes}" becomes
          // "10 minutes".
          if (raw[i] == '~')
            s += trim(c.quantity + " " + c.unit);
          else
            s += c.name;
          i = c.end;
          continue;
        }
      }
      // Also reached when a sigil began no component; it is then copied like any other character.
      s += raw[i++];
    }
    return s;
  }

  void ingredient(const Component& c) {
    // The heading is added with the first ingredient of a section, so a section without
    // ingredients leaves no empty heading in the list.
    if (!section_.empty() && section_ingredients_ == 0) {
      ImportedIngredient h;
      h.heading = true;
      h.text = section_;
      pending_.push_back(std::move(h));
    }
    ++section_ingredients_;
    ImportedIngredient i;
    i.quantity = c.quantity;
    i.unit = c.unit;
    i.text = trim(c.name);
    pending_.push_back(std::move(i));
  }

  // Names that only say "here come the steps". Such a section gets neither a heading among the
  // ingredients nor a paragraph with its name.
  static bool generic_section(const std::string& name) {
    const std::string n = lower_ascii(name);
    return n == "method" || n == "directions" || n == "instructions" || n == "steps" || n == "preparation";
  }

  // Works in two passes: block comments are taken out of the joined text, as they may span lines,
  // and then each line is sorted by how it begins. `blanks` counts the empty lines since the last
  // content.
  void body(std::vector<std::string>& lines, std::size_t k) {
    // Block comments first, across lines.
    std::string joined;
    for (std::size_t n = k; n < lines.size(); ++n) joined += lines[n] + "\n";
    for (std::size_t open; (open = joined.find("[-")) != std::string::npos;) {
      // A comment that is never closed runs to the end of the text. Each turn removes one "[-", so
      // the loop ends.
      const std::size_t close = joined.find("-]", open + 2);
      const std::string inside = joined.substr(open, close == std::string::npos ? std::string::npos : close + 2 - open);
      // Keep the line breaks so that paragraphs stay as they were; a line
      // left with nothing but the comment goes as a comment line does.
      std::string breaks(1, kGone);
      // Each line the comment touched gets a mark, so "a [- x\ny -] b" stays two lines, both known
      // to have held a comment.
      for (char c : inside)
        if (c == '\n') breaks += std::string("\n") + kGone;
      joined.replace(open, inside.size(), breaks);
    }
    const std::vector<std::string> body = split_lines(joined);

    bool in_ingredients = false;  // a section named "Ingredients": one line each
    int blanks = 0;
    std::vector<std::string> paragraph;
    // Joins the gathered lines with blanks into one paragraph. It must run before anything else
    // adds a paragraph, or the text would come out of order.
    auto end_paragraph = [&]() {
      if (paragraph.empty()) return;
      std::string text;
      for (const std::string& l : paragraph) text += (text.empty() ? "" : " ") + l;
      paragraph.clear();
      add_paragraph(trim(text));
    };
    for (std::string raw : body) {
      const bool had_comment = raw.find(kGone) != std::string::npos;
      raw.erase(std::remove(raw.begin(), raw.end(), kGone), raw.end());
      const std::string line = trim(raw);
      // Such a line neither ends the paragraph nor counts as a blank line.
      if (line.empty() && had_comment) continue;
      if (line.empty()) {
        end_paragraph();
        ++blanks;
        continue;
      }
      if (line.substr(0, 2) == "--") continue;  // a comment line
      if (line.substr(0, 2) == ">>") {
        const std::size_t colon = line.find(':');
        // metadata() trims the key, so ">> servings: 4" arrives as "servings" with the value "4".
        if (colon != std::string::npos) metadata(line.substr(2, colon - 2), trim(line.substr(colon + 1)), false);
        continue;
      }
      if (line[0] == '=') {
        end_paragraph();
        // Strips the signs and blanks at both ends: "== Dough ==" gives "Dough", and a line of "="
        // alone gives an empty name.
        const std::size_t first = line.find_first_not_of("= ");
        const std::size_t last = line.find_last_not_of("= ");
        const std::string name = first == std::string::npos ? "" : line.substr(first, last - first + 1);
        flush_pending();
        in_ingredients = lower_ascii(name) == "ingredients";
        // Stays true once an ingredients section was seen, whatever sections follow.
        had_list_ = had_list_ || in_ingredients;
        section_ = in_ingredients || generic_section(name) ? "" : name;
        section_ingredients_ = 0;
        // The section name also becomes a paragraph of its own among the steps.
        if (!section_.empty()) add_paragraph_after(blanks, section_);
        blanks = 0;
        ingredient_blanks_ = -1;
        continue;
      }
      if (in_ingredients) {
        ingredient_line(line, blanks);
        blanks = 0;
        continue;
      }
      if (paragraph.empty()) {
        // One empty line only separates paragraphs; each further one is kept as an empty
        // paragraph. Three empty lines add two, and none are added before the first paragraph.
        for (int extra = 1; extra < blanks && !r_.paragraphs.empty(); ++extra) r_.paragraphs.emplace_back();
        blanks = 0;
      }
      // A note stands as a paragraph of its own, and its text is not searched for components.
      // Lines with ">>" were handled above.
      if (line[0] == '>') {
        end_paragraph();
        add_paragraph(trim(line.substr(1)));
        continue;
      }
      paragraph.push_back(step_text(line, true));
    }
    // The last paragraph has no empty line after it that would end it.
    end_paragraph();
    flush_pending();
    // A list of its own makes the ingredients named in the steps repeats.
    if (!had_list_)
      for (ImportedIngredient& i : from_steps_) r_.ingredients.push_back(std::move(i));
  }

  void add_paragraph(const std::string& text) {
    if (!text.empty()) r_.paragraphs.push_back(text);
  }

  void add_paragraph_after(int blanks, const std::string& text) {
    for (int extra = 1; extra < blanks && !r_.paragraphs.empty(); ++extra) r_.paragraphs.emplace_back();
    add_paragraph(text);
  }

  // In the ingredients section each line is one ingredient line; a line
  // without an ingredient is a heading, blank lines between are kept.
  void ingredient_line(const std::string& line, int blanks) {
    // Here each blank line is kept, but not those between the section's title and its first line.
    if (ingredient_blanks_ >= 0)
      for (int b = 0; b < blanks; ++b) {
        ImportedIngredient e;
        e.blank = true;
        r_.ingredients.push_back(e);
      }
    ingredient_blanks_ = 0;
    // Whatever stands before the "@", such as a list dash, falls away: "- @flour{200%g}" gives
    // quantity 200, unit g and text "flour".
    const std::size_t at = line.find('@');
    if (at != std::string::npos) {
      const Component c = component(line, at, true);
      if (c.ok) {
        ImportedIngredient i;
        i.quantity = c.quantity;
        i.unit = c.unit;
        i.text = trim(c.name);
        r_.ingredients.push_back(std::move(i));
        return;
      }
    }
    ImportedIngredient h;
    h.heading = true;
    // Passes false so that the heading's words are not collected as ingredients.
    h.text = step_text(line, false);
    r_.ingredients.push_back(std::move(h));
  }

  void flush_pending() {
    for (ImportedIngredient& i : pending_) from_steps_.push_back(std::move(i));
    pending_.clear();
  }

  // Only a view: the text given to the constructor must outlive the reader.
  std::string_view text_;
  std::string file_;
  ImportedRecipe r_;
  std::string section_;
  // Ingredients met in the current section; zero means its heading is still to be added.
  int section_ingredients_ = 0;
  int ingredient_blanks_ = -1;  // -1: no ingredient line yet in the section
  std::vector<ImportedIngredient> pending_;
  std::vector<ImportedIngredient> from_steps_;
  bool had_list_ = false;
};

}  // namespace

// One text is one recipe, so the result has exactly one entry, even for an empty text, which gives
// a recipe with only a title taken from the file name.
std::vector<ImportedRecipe> parse_cooklang(std::string_view text, const std::string& file) {
  return {Reader(text, file).run()};
}

}  // namespace larder::tool
