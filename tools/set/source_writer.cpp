// Writing the text source back: the canonical form parse_source reads.
#include "platform/cp437.h"
#include "tools/set/source.h"

namespace larder::tool {

namespace {

constexpr const char* kFieldKeys[15] = {"",     "name",     "key-ingredient", "key-word", "cuisine",
                                        "source", "food-group", "meals",      "courses",  "temperatures",
                                        "effort", "time",     "occasion",       "comments", "comments"};

void item(std::string& out, const char* key, const std::string& value) {
  out += key;
  out += ':';
  if (!value.empty()) out += ' ' + cp437_to_utf8(value);
  out += '\n';
}

void optional_item(std::string& out, const char* key, const std::string& value) {
  if (!value.empty()) item(out, key, value);
}

// Lines first..last up to the last one that is not empty.
void line_items(std::string& out, const char* key, const RecipeLines& lines, std::size_t first, std::size_t last) {
  std::size_t end = first;
  for (std::size_t line = first; line <= last; ++line)
    if (!lines[line].empty()) end = line + 1;
  for (std::size_t line = first; line < end; ++line) item(out, key, lines[line]);
}

}  // namespace

std::string write_source(const Source& source) {
  const RecipeHeader& h = source.header;
  std::string out;
  item(out, "title", h.title);
  item(out, "printer", std::string(1, h.printer));
  item(out, "auto-line-feed", std::string(1, h.auto_line_feed));
  item(out, "layout", h.last_line == 14 ? "short" : "full");
  std::string flags;
  for (std::size_t i = 1; i <= 5; ++i) flags += (i > 1 ? " " : "") + std::to_string(h.index_on[i]);
  item(out, "indexes", flags);
  optional_item(out, "notice-holder", h.notice_holder);
  optional_item(out, "notice-year", h.notice_year);
  optional_item(out, "subtitle-1", h.subtitle1);
  optional_item(out, "subtitle-2", h.subtitle2);
  int number = 0;
  for (const SourceRecipe& r : source.recipes) {
    out += '\n';
    item(out, "recipe", std::to_string(++number));
    if (r.deleted) item(out, "status", "deleted");
    for (std::size_t f = 1; f <= 14; ++f) item(out, kFieldKeys[f], r.lines[f]);
    if (h.last_line == 14) continue;
    item(out, "serves", r.lines[15]);
    line_items(out, "ingredient", r.lines, 16, 31);
    line_items(out, "step", r.lines, 32, 50);
  }
  return out;
}

}  // namespace larder::tool
