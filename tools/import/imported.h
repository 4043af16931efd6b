#pragma once
// A recipe as read from a foreign format, before it is fitted onto the
// lines of a Larder recipe. Text is UTF-8 as the source gave it.
// Implemented in imported.cpp (what every format shares), and one reader
// per format: import_mealmaster.cpp, import_cooklang.cpp, import_json.cpp.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace larder::tool {

enum class Format { mealmaster, cooklang, json };
std::string_view format_name(Format f);
std::optional<Format> format_named(std::string_view name);

struct ImportedIngredient {
  std::string quantity;  // as written: "1 1/2", "0.5", "2-3", "" for none
  std::string unit;      // as written: "c", "T", "tablespoons", ""
  std::string text;
  bool heading = false;  // a section heading of the ingredient list
  bool blank = false;    // an empty line kept between groups
};

struct ImportedRecipe {
  std::string file;  // where it came from, for the report
  int line = 0;
  Format format = Format::mealmaster;
  std::string original;  // the recipe's own text, whole, for the rejects file
  std::string title;
  std::vector<std::string> categories;  // categories, tags, keywords in order
  std::string cuisine;                  // a cuisine given as such, tried before the categories
  std::string yield;
  // Authors and sources as given, in order: the Source holds what fits.
  std::vector<std::string> authors;
  // Labelled text with no field of its own ("DATE: 1994-03-02"): comments.
  std::vector<std::string> notes;
  std::optional<int> minutes;
  std::vector<ImportedIngredient> ingredients;
  // Paragraphs of the directions; "" stands for one empty line.
  std::vector<std::string> paragraphs;
  // Larder fields the source names explicitly (lines 2-14), as exports
  // write them; they win over what the categories would give.
  std::map<int, std::string> fields;
  // Lines 1-50 an export carried as Larder holds them ("Line N"), where its
  // own form would not read back to them: they win over everything, and
  // one line of the ingredients or the instructions stands for its group.
  std::map<int, std::string> exact_lines;
  std::vector<std::string> left_out;  // parts of the source with no place
  // Values that could not be read ("totalTime PT.M is not a duration"):
  // report lines; the recipe goes on without them.
  std::vector<std::string> unread;
};

// Bad input: names the file, the line and, for bad bytes, the byte.
struct ImportError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Encoding { automatic, utf8, cp437, latin1, windows1252 };
std::optional<Encoding> encoding_named(std::string_view name);

std::string_view encoding_name(Encoding e);

// The source's bytes as UTF-8. Automatic: UTF-8 when the bytes are valid
// UTF-8, otherwise code page 437 or Windows-1252 (Latin-1 when it uses no
// byte 0x80-0x9F), as the bytes read more like text in the one or the
// other; `used` gets the encoding taken. Bytes that are not valid in it
// throw ImportError with the file, line and byte.
std::string decode_text(std::string_view bytes, Encoding encoding, const std::string& file, Encoding* used = nullptr);

// The format a text looks like; nullopt when it looks like none.
std::optional<Format> guess_format(std::string_view text, const std::string& file);

std::vector<ImportedRecipe> parse_mealmaster(std::string_view text, const std::string& file);
std::vector<ImportedRecipe> parse_cooklang(std::string_view text, const std::string& file);
std::vector<ImportedRecipe> parse_json_recipes(std::string_view text, const std::string& file);

// Labels of the Larder fields that exports write where a format has no
// place of its own ("Key Ingredient", "Meal(s)", ...); 0 when unknown.
int larder_field_of_label(std::string_view label);
std::string_view larder_field_label(int line);
// "Line 37": the label of a line 1-50 carried exactly as Larder holds it,
// and the line of such a label (0 for any other).
std::string exact_line_label(int line);
int exact_line_of_label(std::string_view label);

}  // namespace larder::tool
