/*
 * Writes the source text of an invented recipe collection from fixed word lists, and holds the
 * scratch directories that benchmarks put their files in. collection_text takes every choice from
 * one Draw, whose single state moves on with each call, so a draw added or removed shifts what the
 * rest of the collection gets. The lists also carry the words that Criteria searches for, so they
 * have to be changed together with it. ScratchDir owns its directory from construction to
 * destruction.
 */
#include "dataset.h"

#include <stdlib.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace larder::bench {
namespace {

// A fixed generator, so that the collection is the same with every
// standard library.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}
  // The result lies in 0 to n - 1. n must be above zero, since it is the divisor. The state is
  // unsigned, so the multiplication may wrap round without harm.
  int below(int n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // The low bits of a generator like this repeat after short periods, so the upper 31 are used;
    // 31 bits also fit an int.
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
  }
  template <std::size_t N>
  std::string_view pick(const std::array<std::string_view, N>& from) {
    // The length of the list is the bound, so a word added to it changes what later runs pick,
    // though not how far the state moves.
    return from[static_cast<std::size_t>(below(static_cast<int>(N)))];
  }

 private:
  std::uint64_t state_;
};

// CREAMY and CRISPY are the only words of their bucket.
constexpr std::array<std::string_view, 40> kFirstWords = {
    "AUTUMN",  "BAKED",  "BRAISED", "BROWN",   "BUTTERED", "CREAMY", "CRISPY",  "DEVILLED", "EASY",    "FESTIVE",
    "FRESH",   "GARDEN", "GOLDEN",  "GRILLED", "HEARTY",   "HONEY",  "JELLIED", "KETTLE",   "LEMON",   "MAPLE",
    "MOTHERS", "NUTTY",  "OLD",     "ORCHARD", "PICNIC",   "PLAIN",  "QUICK",   "RUSTIC",   "SAVOURY", "SIMPLE",
    "SMOKED",  "SPICED", "SPRING",  "STUFFED", "SUMMER",   "SUNDAY", "TOASTED", "VELVET",   "WARM",    "WINTER"};
constexpr std::array<std::string_view, 30> kDishes = {
    "APPLE CAKE", "BEAN STEW", "BREAD",    "BROTH",  "BUNS",     "CHOWDER",  "COBBLER", "CROQUETTES",
    "CUSTARD",    "DUMPLINGS", "FRITTERS", "GRATIN", "HASH",     "LOAF",     "MUFFINS", "NOODLES",
    "OMELETTE",   "PANCAKES",  "PIE",      "PILAF",  "PORRIDGE", "POTATOES", "PUDDING", "RISOTTO",
    "ROLLS",      "SALAD",     "SCONES",   "SOUP",   "TART",     "TOAST"};
constexpr std::array<std::string_view, 24> kKeyIngredients = {
    "APPLES", "BARLEY", "BEANS", "BEEF",     "CABBAGE", "CARROTS",   "CHEESE",  "CHICKEN",
    "CORN",   "EGGS",   "FISH",  "LAMB",     "LENTILS", "MUSHROOMS", "OATS",    "ONIONS",
    "PEARS",  "PEAS",   "PORK",  "POTATOES", "PUMPKIN", "RICE",      "SPINACH", "TOMATOES"};
constexpr std::array<std::string_view, 16> kKeyWords = {
    "BAKED",     "BOILED", "BRAISED", "CHILLED",  "FRIED",  "GRILLED", "MASHED", "POACHED",
    "PRESERVED", "RAW",    "ROASTED", "SIMMERED", "SMOKED", "STEAMED", "STEWED", "WHIPPED"};
// ITALIAN has to stay here for the cuisine search to find anything; about one recipe in twelve
// draws it.
constexpr std::array<std::string_view, 12> kCuisines = {"AMERICAN", "BRITISH", "CHINESE", "FRENCH",
                                                        "GERMAN",   "GREEK",   "INDIAN",  "ITALIAN",
                                                        "MEXICAN",  "POLISH",  "SPANISH", "SWEDISH"};
constexpr std::array<std::string_view, 12> kSources = {"AUNT MAY",     "CHURCH BOOK", "COUNTY FAIR",  "DAIRY JOURNAL",
                                                       "GRANDMA ROSE", "HOUSE NOTES", "MARKET STALL", "NEIGHBOUR",
                                                       "OLD BINDER",   "RADIO SHOW",  "SCHOOL FETE",  "UNCLE TED"};
constexpr std::array<std::string_view, 6> kFoodGroups = {"FRUIT", "VEGETABLE", "GRAIN", "MEAT", "DAIRY", "FISH"};
// SAFFRON is kept out because collection_text places it by itself, and TRUFFLE because a search
// for it must find nothing.
constexpr std::array<std::string_view, 36> kIngredientTexts = {
    "CUPS FLOUR",         "EGGS",         "CUP MILK",        "TBSP BUTTER",
    "TSP SALT",           "TSP PEPPER",   "CUP SUGAR",       "ONIONS, CHOPPED",
    "CLOVES GARLIC",      "CUPS STOCK",   "TBSP OIL",        "CARROTS, SLICED",
    "CUP CREAM",          "TSP CINNAMON", "CUP RICE",        "LB POTATOES",
    "CUP CHEESE, GRATED", "TBSP PARSLEY", "CUP BREADCRUMBS", "TSP MUSTARD",
    "CUPS WATER",         "TBSP VINEGAR", "LB BEEF",         "CUP PEAS",
    "TSP NUTMEG",         "CUP OATS",     "TBSP HONEY",      "CUP RAISINS",
    "LEMONS, JUICED",     "CUP WALNUTS",  "LB APPLES",       "TSP BAKING SODA",
    "CUP TOMATOES",       "TBSP THYME",   "CUP BEANS",       "TSP PAPRIKA"};
constexpr std::array<std::string_view, 8> kQuantities = {"1", "2", "3", "1/2", "3/4", "1-1/2", "4", "6"};
constexpr std::array<std::string_view, 10> kSteps = {"Heat the oven and grease the dish.",
                                                     "Mix the dry things in a bowl.",
                                                     "Stir in the wet things a little at a time.",
                                                     "Simmer gently until tender.",
                                                     "Season to taste.",
                                                     "Bake until golden on top.",
                                                     "Leave to cool before cutting.",
                                                     "Serve hot with bread.",
                                                     "Chill overnight.",
                                                     "Garnish and serve at once."};

// Three letters counted in base 26, lowest place first: 28 gives 'C' (28 % 26 = 2), then 'B' (1),
// then 'A', so "CBA". Numbers from 0 to 17575 (26 * 26 * 26 - 1) each have their own letters;
// anything higher would repeat one of them.
std::string letters(int n) {
  std::string s;
  for (int k = 0; k < 3; ++k) {
    s += static_cast<char>('A' + n % 26);
    n /= 26;
  }
  return s;
}

}  // namespace

// Recipes are numbered from 1 to count without gaps, so recipe n stands at place n - 1 in the
// parsed source. A count of zero gives the header alone.
std::string collection_text(int count, Spread spread) {
  Draw draw(20261222);
  std::string text = "title: BENCH KITCHEN\nprinter: N\nauto-line-feed: Y\nlayout: full\nindexes: 1 1 1 1 1\n";
  for (int n = 1; n <= count; ++n) {
    std::string name = std::string(draw.pick(kFirstWords)) + " " + std::string(draw.pick(kDishes));
    std::string ingredient(draw.pick(kKeyIngredients));
    std::string word(draw.pick(kKeyWords));
    std::string cuisine(draw.pick(kCuisines));
    std::string source(draw.pick(kSources));
    // The tag costs one more draw than the other spread, so the two collections part ways after
    // the first recipe's keys.
    if (spread == Spread::one_bucket) {
      // "AA" and then letters that still vary, so that chains keep an order.
      const std::string tag = "AA" + letters(draw.below(17576));
      // Each key is cut to a fixed length after tagging. With these lists only one is long enough
      // to lose a letter: "AA", three letters and AMERICAN make 13, cut to 12. ITALIAN makes
      // exactly 12.
      name = (tag + " " + name).substr(0, 31);
      ingredient = (tag + ingredient).substr(0, 20);
      word = (tag + word).substr(0, 15);
      cuisine = (tag + cuisine).substr(0, 12);
      source = (tag + " " + source).substr(0, 30);
    }
    // The added constants set the lowest value: meals run 1 to 4, courses 1 to 7, temperatures 1
    // to 2, effort 1 to 3 and serves 2 to 7. Times run from 0:15 to 2:30.
    text += "\nrecipe: " + std::to_string(n) + "\nname: " + name + "\nkey-ingredient: " + ingredient +
            "\nkey-word: " + word + "\ncuisine: " + cuisine + "\nsource: " + source +
            "\nfood-group: " + std::string(draw.pick(kFoodGroups)) + "\nmeals: " + std::to_string(1 + draw.below(4)) +
            "\ncourses: " + std::to_string(1 + draw.below(7)) + "\ntemperatures: " + std::to_string(1 + draw.below(2)) +
            "\neffort: " + std::to_string(1 + draw.below(3)) + "\ntime: " + std::to_string(draw.below(3)) + ":" +
            (draw.below(2) ? "30" : "15") +
            "\noccasion:\ncomments: FROM THE BENCH KITCHEN\ncomments:\nserves: " + std::to_string(2 + draw.below(6)) +
            "\n";
    // Between 4 and 12 lines. The minimum also ensures that there is a second line, the one place
    // where saffron can stand.
    const int lines = 4 + draw.below(9);
    for (int i = 0; i < lines; ++i) {
      // One recipe in 25 holds saffron, never inside another word.
      const std::string what =
          i == 1 && draw.below(25) == 0 ? std::string("PINCH SAFFRON") : std::string(draw.pick(kIngredientTexts));
      text += "ingredient: " + std::string(draw.pick(kQuantities)) + " " + what + "\n";
    }
    // Between 2 and 6 steps; the same sentence may come up twice.
    const int steps = 2 + draw.below(5);
    for (int i = 0; i < steps; ++i) text += "step: " + std::string(draw.pick(kSteps)) + "\n";
  }
  return text;
}

// mkdtemp both picks a free name and makes the directory, so two runs at once do not share one.
// Throwing on failure means that no ScratchDir exists without a directory.
ScratchDir::ScratchDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "larder-bench-XXXXXX").string();
  if (!::mkdtemp(templ.data())) throw std::runtime_error("cannot make a scratch directory");
  path_ = templ;
}

// The form with an error code is used so that a failed removal does not throw out of a destructor,
// which would end the program. What could not be removed stays behind.
ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace larder::bench
