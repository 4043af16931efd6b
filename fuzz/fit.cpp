// The fitting alone, on recipes no reader would give: any text in every
// part of a recipe (UTF-8 or not), any number of ingredients, paragraphs
// and fields. Parts are split by 0x1E: title, categories, cuisine, yield,
// authors, notes, fields ("N=value" lines), ingredients ("quantity 0x1F
// unit 0x1F text" lines), paragraphs (lines), minutes.
#include <charconv>

#include "import_check.h"

using namespace larder;

namespace {

std::vector<std::string> split(std::string_view s, char by) {
  std::vector<std::string> out;
  while (true) {
    const std::size_t at = s.find(by);
    out.emplace_back(s.substr(0, at));
    if (at == std::string_view::npos) break;
    s.remove_prefix(at + 1);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts = split(fuzz::as_text(data, size), '\x1E');
  auto part = [&](std::size_t k) { return k < parts.size() ? parts[k] : std::string(); };
  tool::ImportedRecipe r;
  r.file = "f";
  r.title = part(0);
  r.categories = split(part(1), ',');
  r.cuisine = part(2);
  r.yield = part(3);
  if (!part(4).empty()) r.authors = split(part(4), '\n');
  if (!part(5).empty()) r.notes = split(part(5), '\n');
  for (const std::string& f : split(part(6), '\n')) {
    int n = 0;
    const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), n);
    if (ec == std::errc() && end < f.data() + f.size() && *end == '=' && n >= 2 && n <= 14)
      r.fields[n] = std::string(end + 1, f.data() + f.size());
  }
  if (!part(7).empty())
    for (const std::string& l : split(part(7), '\n')) {
      const std::vector<std::string> i = split(l, '\x1F');
      tool::ImportedIngredient got;
      got.quantity = i[0];
      if (i.size() > 1) got.unit = i[1];
      if (i.size() > 2) got.text = i[2];
      got.heading = i.size() > 3 && i[3] == "h";
      got.blank = l.empty();
      r.ingredients.push_back(std::move(got));
    }
  if (!part(8).empty()) r.paragraphs = split(part(8), '\n');
  int minutes = 0;
  const std::string m = part(9);
  if (std::from_chars(m.data(), m.data() + m.size(), minutes).ec == std::errc()) r.minutes = minutes;
  fuzz::check_fitted({r});
  return 0;
}
