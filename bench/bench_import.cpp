// Importing a MealMaster collection of 2,000 recipes into a new recipe
// file: reading, fitting, building and writing the file set.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tools/set/pack.h"
#include "tools/set/file_set.h"
#include "tools/import/imported.h"
#include "tools/import/recipe_fitting.h"

namespace {

using namespace larder::tool;

// The main word changes with each recipe and the dish with every eighth, so a pair comes round
// again after 64 and the number at the end keeps the titles distinct. Recipe 10 takes mains[2] and
// dishes[10 / 8 % 8 = 1]: "Salmon Soup 10".
std::string collection(int count) {
  const char* mains[] = {"Chicken", "Lentil", "Salmon", "Squash", "Barley", "Fennel", "Pork", "Tofu"};
  const char* dishes[] = {"Stew", "Soup", "Bake", "Salad", "Pie", "Curry", "Gratin", "Pilaf"};
  std::string text;
  for (int n = 0; n < count; ++n) {
    text += "MMMMM----- Recipe via a bench\n\n      Title: " + std::string(mains[n % 8]) + " " + dishes[n / 8 % 8] +
            " " + std::to_string(n) +
            "\n Categories: Italian, Main dish, Dinner\n      Yield: 4 servings\n\n"
            "      2 tb Olive oil\n      1 lg Onion, chopped\n  1 1/2 lb Chicken thighs\n    0.5 c  Stock\n"
            "           Salt and pepper\n\n"
            "  Soften the onion in the oil, add the chicken and the stock and simmer\n"
            "  for thirty minutes with the lid on.\n\n  Season and serve.\n\nMMMMM\n\n";
  }
  return text;
}

void BM_ImportMealMaster2000(benchmark::State& state) {
  const std::string text = collection(2000);
  std::string templ = (std::filesystem::temp_directory_path() / "larder-bench-XXXXXX").string();
  // mkdtemp writes over the six X's, so templ must be writable and holds the real path from here
  // on.
  if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp");
  const SetName set{templ, "IMPORT"};
  // Decoding, parsing and fitting are timed along with the packing; only the making of the text
  // stays outside.
  for (auto _ : state) {
    Source source;
    source.header.title = "IMPORT";
    for (int i = 1; i <= 5; ++i) source.header.index_on[static_cast<std::size_t>(i)] = 1;
    for (const ImportedRecipe& r : parse_mealmaster(decode_text(text, Encoding::automatic, "bench.mmf"), "bench.mmf")) {
      SourceRecipe s;
      s.lines = fit_recipe(r, true, "BENCH").lines;
      source.recipes.push_back(std::move(s));
    }
    // Each pass saves under the same name, so from the second pass on it meets the set left by the
    // one before.
    save_file_set(build_file_set(source), set);
  }
  std::filesystem::remove_all(templ);
}

BENCHMARK(BM_ImportMealMaster2000)->Unit(benchmark::kMillisecond);

}  // namespace
