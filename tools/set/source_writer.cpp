// Writing the text source back: the canonical form parse_source reads.
#include "platform/cp437.h"
#include "tools/set/field_rules.h"
#include "tools/set/source.h"

namespace larder::tool {

namespace {

// An empty value leaves a bare "key:" with no trailing space; any other is converted from CP437 to
// UTF-8 on the way out.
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

const char* layout_name(bool full) { return full ? "full" : "short"; }

std::string write_source(const Source& source) {
  const RecipeHeader& h = source.header;
  std::string out;
  item(out, "title", h.title);
  item(out, "printer", std::string(1, h.printer));
  item(out, "auto-line-feed", std::string(1, h.auto_line_feed));
  item(out, "layout", layout_name(is_full_layout(h.last_line)));
  std::string flags;
  // Entries 1 to 5 are written, separated by single spaces; entry 0 is not.
  for (std::size_t i = 1; i <= 5; ++i) flags += (i > 1 ? " " : "") + std::to_string(h.index_on[i]);
  item(out, "indexes", flags);
  optional_item(out, "notice-holder", h.notice_holder);
  optional_item(out, "notice-year", h.notice_year);
  optional_item(out, "subtitle-1", h.subtitle1);
  optional_item(out, "subtitle-2", h.subtitle2);
  int number = 0;
  for (const SourceRecipe& r : source.recipes) {
    out += '\n';
    // Numbers follow position in the list, deleted recipes included, so one marked deleted still
    // takes a number.
    item(out, "recipe", std::to_string(++number));
    if (r.deleted) item(out, "status", "deleted");
    for (int f = kFirstFieldLine; f <= kLastFieldLine; ++f)
      item(out, form_field_key(f), r.lines[static_cast<std::size_t>(f)]);
    // A short layout ends the recipe here, whatever its later lines hold.
    if (!is_full_layout(h.last_line)) continue;
    item(out, "serves", r.lines[kServesLine]);
    line_items(out, "ingredient", r.lines, kFirstIngredientLine, kLastIngredientLine);
    line_items(out, "step", r.lines, kFirstInstructionLine, kLastInstructionLine);
  }
  return out;
}

}  // namespace larder::tool
