// Writes a MealMaster collection of invented recipes for the import tests:
//   mealmaster_collection COUNT SEED OUT.mmf
// The same count and seed always give the same bytes. Most recipes fit a
// Larder recipe as they stand; a few are made not to (too many ingredient
// lines, an ingredient text that is too long) so that the rejects are
// exercised too: the recipes whose number is 17 modulo 40 or 31 modulo 60.
// Both header styles, two-column blocks (the second column at 42 or 41),
// headings, continuation lines and chatter between recipes all occur.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kAdjectives = {"Smoky",    "Golden",  "Spiced",  "Rustic",  "Creamy", "Tangy",
                                              "Crisp",    "Hearty",  "Quick",   "Sunday",  "Lemony", "Herbed",
                                              "Peppered", "Honeyed", "Toasted", "Charred", "Mellow", "Bright"};
const std::vector<std::string> kMains = {"Chicken", "Lentil", "Mushroom", "Salmon", "Pork",   "Chickpea", "Barley",
                                         "Squash",  "Beef",   "Cod",      "Tofu",   "Leek",   "Apple",    "Pear",
                                         "Rhubarb", "Prawn",  "Lamb",     "Potato", "Carrot", "Fennel"};
const std::vector<std::string> kDishes = {"Stew",    "Soup",    "Bake",  "Salad",     "Pie",      "Curry",
                                          "Skillet", "Roast",   "Tart",  "Gratin",    "Fritters", "Pilaf",
                                          "Hash",    "Noodles", "Broth", "Casserole", "Crumble"};
const std::vector<std::string> kCategories = {
    "Italian",   "French",     "Mexican",  "Indian",  "Chinese",   "Greek",      "American", "Thai",
    "Main dish", "Soups",      "Desserts", "Salads",  "Side dish", "Appetizers", "Dinner",   "Lunch",
    "Brunch",    "Baked",      "Grilled",  "Low-fat", "Kids",      "Make-ahead", "Freezer",  "Christmas",
    "Summer",    "Vegetables", "Poultry",  "Easy",    "Hot",       "Cold"};
const std::vector<std::string> kFoods = {"Onion, chopped",
                                         "Garlic cloves, crushed",
                                         "Olive oil",
                                         "Flour",
                                         "Butter",
                                         "Sugar",
                                         "Chicken stock",
                                         "Carrots, diced",
                                         "Celery, sliced",
                                         "Tomatoes, canned",
                                         "Milk",
                                         "Eggs",
                                         "Salt",
                                         "Black pepper",
                                         "Paprika",
                                         "Ground cumin",
                                         "Fresh parsley",
                                         "Lemon juice",
                                         "Rice",
                                         "Red lentils",
                                         "Potatoes, cubed",
                                         "Cream",
                                         "Cheddar, grated",
                                         "Breadcrumbs",
                                         "Honey",
                                         "Dried thyme",
                                         "Bay leaves",
                                         "Mushrooms",
                                         "Spinach",
                                         "Ginger, grated"};
const std::vector<std::string> kQuantities = {"1",   "2",     "3",     "4",   "1/2", "1/4",
                                              "3/4", "1 1/2", "2 1/2", "0.5", "12",  ""};
const std::vector<std::string> kUnits = {"c",  "ts", "tb", "t",  "T",  "lb", "oz", "g",
                                         "ml", "lg", "md", "cn", "pk", "pn", ""};
const std::vector<std::string> kSentences = {
    "Heat the oven to 375 degrees and grease a shallow dish.",
    "Soften the onion and garlic in the oil over a gentle heat for ten minutes.",
    "Stir in the remaining ingredients and bring to a simmer.",
    "Bake until golden on top and bubbling at the edges, about 40 minutes.",
    "Season well and leave to stand for five minutes before serving.",
    "Whisk the eggs with the milk and pour over the vegetables.",
    "Roast the vegetables on a large tray, turning them once.",
    "Grill until lightly charred, then slice thickly.",
    "Simmer gently with the lid ajar until the lentils are soft.",
    "Fold everything together lightly so that the mixture stays airy.",
    "Scatter the parsley over the top just before it goes to the table.",
    "Keeps for three days in the refrigerator, covered."};

// One engine serves the whole run, and each draw moves it on. An added, dropped or reordered draw
// therefore changes what follows it, in later recipes too.
class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}
  // The engine's own numbers, so the collection is the same everywhere.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
  // The list must not be empty, because below() divides by its size. The reference returned points
  // into the list itself.
  template <typename T>
  const T& pick(const std::vector<T>& v) {
    return v[below(v.size())];
  }

 private:
  std::mt19937 engine_;
};

// The quantity is set right in 7 columns and the unit left in 2, so the text starts at column 11
// counted from 0, even when either is empty. snprintf cuts the line at 63 characters; the longest
// text used here, 45 characters, makes 56.
std::string ingredient_column(const std::string& quantity, const std::string& unit, const std::string& text) {
  char line[64];
  std::snprintf(line, sizeof line, "%7s %-2s %s", quantity.c_str(), unit.c_str(), text.c_str());
  return line;
}

std::string pad(std::string s, std::size_t width) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

// Paragraph text wrapped at 70 columns with an indent of two.
void wrap(std::string& out, const std::string& text) {
  // One blank here and one before each word make the indent of two.
  std::string line = " ";
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    // The 1 is the blank before the word: a line of 64 takes a word of 5 and ends at exactly 70,
    // while a line of 65 is written out first.
    if (line.size() + 1 + word.size() > 70) {
      out += line + "\n";
      line = " ";
    }
    line += " " + word;
    at = end + 1;
  }
  // The last line never reaches the limit inside the loop, so it is written here.
  out += line + "\n";
}

std::string recipe(Random& rnd, int number) {
  const bool dashes = rnd.below(5) == 0;
  std::string out =
      dashes ? "---------- Recipe via an old kitchen program\n\n" : "MMMMM----- Recipe via an old kitchen program\n\n";
  out += "      Title: " + rnd.pick(kAdjectives) + " " + rnd.pick(kMains) + " " + rnd.pick(kDishes) + "\n";
  std::string categories;
  const std::size_t count = 1 + rnd.below(4);
  for (std::size_t k = 0; k < count; ++k) categories += (k ? ", " : "") + rnd.pick(kCategories);
  out += " Categories: " + categories + "\n";
  const std::string servings = std::to_string(2 + rnd.below(7));
  out += dashes ? "   Servings: " + servings + "\n\n" : "      Yield: " + servings + " servings\n\n";

  // One recipe in forty has more ingredient lines than a Larder recipe.
  const std::size_t ingredients = number % 40 == 17 ? 17 + rnd.below(3) : 3 + rnd.below(10);
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < ingredients; ++k) {
    std::string text = rnd.pick(kFoods);
    if (number % 60 == 31 && k == 1) text = "Very finely chopped fresh herbs of the season";
    lines.push_back(ingredient_column(rnd.pick(kQuantities), rnd.pick(kUnits), text));
  }
  const bool heading = rnd.below(10) == 0 && lines.size() < 14;
  bool two_columns = !heading && rnd.below(8) == 0 && lines.size() >= 4;
  // The second column starts at column 42, as MealMaster writes it; one
  // block in four at column 41, as some other programs do.
  const std::size_t second_column = rnd.below(4) == 0 ? 40 : 41;
  for (const std::string& l : lines)
    if (l.size() >= second_column - 1) two_columns = false;  // a long text stands alone
  // A continuation line, after a text short enough for the joined text to
  // fit Larder's 28 columns behind any unit word.
  if (!two_columns && rnd.below(12) == 0 && lines.back().size() <= 11 + 15) lines.push_back("           -peeled");
  if (two_columns) {
    // The left column first, then the right one.
    const std::size_t half = (lines.size() + 1) / 2;
    for (std::size_t k = 0; k < half; ++k)
      out += (k + half < lines.size() ? pad(lines[k], second_column) + lines[k + half] : lines[k]) + "\n";
  } else {
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (heading && k == lines.size() / 2)
        out += std::string(dashes ? "" : "MMMMM") + "-----------------------FOR THE TOPPING-----------------------\n";
      out += lines[k] + "\n";
    }
  }
  out += "\n";
  const std::size_t paragraphs = 1 + rnd.below(3);
  for (std::size_t p = 0; p < paragraphs; ++p) {
    std::string text;
    const std::size_t sentences = 1 + rnd.below(2);
    for (std::size_t s = 0; s < sentences; ++s) text += (s ? " " : "") + rnd.pick(kSentences);
    wrap(out, text);
    out += "\n";
  }
  out += dashes ? "-----\n\n" : "MMMMM\n\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: mealmaster_collection COUNT SEED OUT.mmf\n";
    return 2;
  }
  const int count = std::stoi(argv[1]);
  Random rnd(static_cast<std::uint32_t>(std::stoul(argv[2])));
  std::string text;
  for (int n = 1; n <= count; ++n) {
    if (n % 25 == 1)
      text += "From: recipes@list.example\nSubject: weekly collection, part " + std::to_string(n / 25 + 1) + "\n\n";
    text += recipe(rnd, n);
  }
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return out ? 0 : 1;
}
