// Any menu file against the sample recipe file: what the reader takes is
// meals of recipes in use in day order, laid out in pages of at most 23
// lines of at most 80 columns, and written as JSON.
#include <fstream>
#include <sstream>

#include "fuzz_input.h"
#include "tools/plan/json_text.h"
#include "tools/plan/menu.h"
#include "tools/plan/recipe_records.h"
#include "tools/set/pack.h"

using namespace larder;

namespace {

const tool::FileSet& sample() {
  static const tool::FileSet set = [] {
    std::ifstream in(std::string(LARDER_SOURCE_DIR) + "/data/disk/kitchen.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return tool::build_file_set(tool::parse_source(text.str(), "kitchen.txt"));
  }();
  return set;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tool::SetView set = tool::view_of(sample());
  std::vector<tool::Meal> meals;
  try {
    meals = tool::read_menu(fuzz::as_text(data, size), "fuzz.menu", set);
  } catch (const tool::MenuError& e) {
    if (e.lines.empty()) fuzz::fault("a menu refused without a reason");
    return 0;
  }
  for (std::size_t k = 0; k < meals.size(); ++k) {
    if (!tool::in_use(set, meals[k].recipe)) fuzz::fault("a meal of a recipe not in use");
    if (k > 0 && meals[k].date < meals[k - 1].date) fuzz::fault("meals out of day order");
  }
  for (const std::vector<std::string>& page : tool::menu_pages(meals, set)) {
    if (page.size() > static_cast<std::size_t>(tool::kMenuPageLines)) fuzz::fault("a page longer than 23 lines");
    for (const std::string& line : page)
      if (line.size() > 80) fuzz::fault("a line wider than 80 columns");
  }
  (void)tool::json_text(tool::menu_json(meals, set));
  return 0;
}
