/*
 * Turns the text of a menu into sorted meals, and those into page lines or JSON. read_menu splits
 * the text into lines and words, checks them against the recipe file, and either throws with the
 * bad lines gathered up or returns the meals in order. menu_pages and menu_json walk that list
 * once from front to back, so both count on its order and must not be given meals sorted
 * otherwise. Pages stay in code page 437 for the printer, while the JSON carries recipe names in
 * UTF-8.
 */
#include "tools/plan/menu.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "tools/plan/folding.h"
#include "tools/plan/plan_io.h"
#include "platform/cp437.h"
#include "tools/plan/recipe_records.h"
#include "tools/set/tool_errors.h"

namespace larder::tool {

namespace {

using namespace std::chrono;

// The Meal(s) field's words, in its order: a day's meals come in this order.
constexpr std::string_view kMealOrder[] = {"BREAKFAST", "BRUNCH", "LUNCH", "DINNER", "SNACK", "PARTY", "PICNIC"};
// The width of the meal column on a page. read_menu refuses longer words, since padded would let
// them push the later columns to the right.
constexpr std::size_t kMealWidth = 10;
constexpr int kHighestServings = 999;  // Serves holds three digits

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}

bool all_digits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The words of a menu line; a double quote runs to the next one, and a word
// that begins with # starts a comment.
struct Words {
  std::vector<std::string> words;
  bool open_quote = false;
};

// The quotes stay in the word, so that read_menu can tell the name "12" from record number 12. A
// quote or a # counts only at the start of a word: 12#6 is one word.
Words words_of(std::string_view line) {
  Words out;
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at >= line.size() || line[at] == '#') return out;
    std::size_t end = at;
    if (line[at] == '"') {
      end = line.find('"', at + 1);
      if (end == std::string_view::npos) {
        out.open_quote = true;
        return out;
      }
      // Text stuck to the closing quote joins the word: "SOUP"X comes out whole, and read_menu
      // refuses it because it does not end in a quote.
      ++end;
    }
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    out.words.emplace_back(line.substr(at, end - at));
    at = end;
  }
}

// The recipes in use by their folded names, each name with its numbers.
std::map<std::string, std::vector<int>> names_of(const SetView& files) {
  // The numbers of a name are in ascending order, as the records are walked from 1 up. A name with
  // two or more is ambiguous, and read_menu then asks for the number.
  std::map<std::string, std::vector<int>> names;
  for (int n = 1; n <= files.record_count(); ++n)
    if (in_use(files, n)) names[folded(recipe_name(files, n))].push_back(n);
  return names;
}

// Shows the recipe's own Serves as it is written, number or not, where menu_json gives whole
// numbers only. "1" becomes "1 serving", "4" becomes "4 servings", and an empty Serves gives no
// text.
std::string servings_text(const Meal& m, const SetView& files) {
  const std::string serves = m.servings ? std::to_string(*m.servings) : recipe_serves(files, m.recipe);
  if (serves.empty()) return {};
  return serves + (serves == "1" ? " serving" : " servings");
}

// Never shortens: text already wider than the width comes back as it is.
std::string padded(std::string text, std::size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

std::string without_trailing_blanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

constexpr const char* kDayNames[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};

}  // namespace

// The base is built before the member, so joined reads the lines before they are moved from.
MenuError::MenuError(std::vector<std::string> all) : std::runtime_error(joined(all)), lines(std::move(all)) {}

std::optional<sys_days> parse_date(std::string_view text) {
  // The shape is checked first, so that stoi below sees two or four digits and cannot throw.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !all_digits(text.substr(0, 4)) ||
      !all_digits(text.substr(5, 2)) || !all_digits(text.substr(8, 2)))
    return std::nullopt;
  const year_month_day ymd{year(std::stoi(std::string(text.substr(0, 4)))),
                           month(static_cast<unsigned>(std::stoi(std::string(text.substr(5, 2))))),
                           day(static_cast<unsigned>(std::stoi(std::string(text.substr(8, 2)))))};
  // 2027-02-29 has the right shape but is no day of the calendar; 2028-02-29 is one.
  if (!ymd.ok()) return std::nullopt;
  return sys_days(ymd);
}

std::string date_text(sys_days d) {
  const year_month_day ymd(d);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return text;
}

std::optional<DateRange> parse_date_range(std::string_view text) {
  const std::size_t dots = text.find("..");
  if (dots == std::string_view::npos) return std::nullopt;
  // An end left out keeps its default, the earliest or latest day there is: "2027-01-04.." holds
  // that day and those after it, and ".." alone sets no limit.
  DateRange range;
  const std::string_view from = text.substr(0, dots), to = text.substr(dots + 2);
  if (!from.empty()) {
    const std::optional<sys_days> d = parse_date(from);
    if (!d) return std::nullopt;
    range.from = *d;
  }
  if (!to.empty()) {
    const std::optional<sys_days> d = parse_date(to);
    if (!d) return std::nullopt;
    range.to = *d;
  }
  // FROM and TO may be the same day, which makes a range of one day.
  if (range.to < range.from) return std::nullopt;
  return range;
}

// A line is left at its first fault, so a bad line gives one error and no meal. Reading goes on
// after it, so that the bad lines are reported together; a single one is enough for the whole menu
// to be refused.
std::vector<Meal> read_menu(std::string_view text, const std::string& file_name, const SetView& recipes) {
  // A byte order mark would otherwise stick to the first word of the file and spoil its date.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::map<std::string, std::vector<int>> names = names_of(recipes);
  std::vector<std::string> errors;
  std::vector<Meal> meals;
  int line_number = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    // After a last line without a line break this lies past the end of the text, which ends the
    // loop.
    at = end + 1;
    // Counted before any continue, so that blank, comment and bad lines keep the numbers in step
    // with the file.
    ++line_number;
    // words_of parts words at spaces and tabs only, so the carriage return of a CRLF file would
    // become part of the last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto bad = [&](const std::string& reason) {
      errors.push_back(file_name + ":" + std::to_string(line_number) + ": " + reason);
    };
    if (!valid_utf8(line)) {
      bad("the line is not UTF-8");
      continue;
    }
    const Words w = words_of(line);
    if (w.open_quote) {
      bad("the recipe's name has no closing double quote");
      continue;
    }
    if (w.words.empty()) continue;
    if (w.words.size() < 3) {
      bad("a meal is DATE MEAL RECIPE [SERVINGS], as 2027-01-04 DINNER 12 6");
      continue;
    }
    Meal meal;
    meal.line = line_number;
    const std::optional<sys_days> date = parse_date(w.words[0]);
    if (!date) {
      bad(w.words[0] + " is not a date (YYYY-MM-DD, as 2027-01-04)");
      continue;
    }
    meal.date = *date;

    const std::string& word = w.words[1];
    // With the ranges spelled out only ASCII letters pass; the UTF-8 bytes of an accented letter
    // fall outside them.
    if (!std::all_of(word.begin(), word.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); })) {
      bad("the meal " + word + " is not a word of letters (BREAKFAST, LUNCH, DINNER, ...)");
      continue;
    }
    if (word.size() > kMealWidth) {
      bad("the meal " + word + " is longer than " + std::to_string(kMealWidth) + " letters");
      continue;
    }
    // In upper case, dinner and DINNER are one word to the ranking below.
    for (char c : word) meal.meal += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);

    const std::string& recipe = w.words[2];
    if (all_digits(recipe)) {
      // At most four digits reach stoi, so it cannot overflow. A longer number becomes 0, below
      // the first record.
      const int n = recipe.size() <= 4 ? std::stoi(recipe) : 0;
      if (!in_use(recipes, n)) {
        // A number inside the file's range is reported as deleted, one outside it as unknown along
        // with the range.
        bad(n >= 1 && n <= recipes.record_count() ? "recipe " + recipe + " was deleted"
                                                  : "there is no recipe " + recipe + ": the records go from 1 to " +
                                                        std::to_string(recipes.record_count()));
        continue;
      }
      meal.recipe = n;
    } else if (recipe.size() >= 2 && recipe.front() == '"' && recipe.back() == '"') {
      const std::string name = recipe.substr(1, recipe.size() - 2);
      // Folded so that it can be compared with the keys names_of made from the stored names. A
      // name that gives no key is reported like one that matches no recipe.
      std::optional<std::string> key = folded_utf8(name);
      // Trailing blanks inside the quotes are not part of a stored name.
      while (key && !key->empty() && key->back() == ' ') key->pop_back();
      const auto it = key ? names.find(*key) : names.end();
      if (it == names.end()) {
        bad("no recipe in use is named " + recipe);
        continue;
      }
      if (it->second.size() > 1) {
        // Recipes 3, 7 and 12 come out as "3, 7 and 12", two of them as "3 and 7".
        std::string numbers;
        for (std::size_t k = 0; k < it->second.size(); ++k)
          numbers += (k == 0 ? "" : k + 1 == it->second.size() ? " and " : ", ") + std::to_string(it->second[k]);
        bad(recipe + " is the name of recipes " + numbers + ": give the number of the one meant");
        continue;
      }
      meal.recipe = it->second.front();
    } else {
      bad("the recipe is a record number or a name in double quotes, not " + recipe);
      continue;
    }

    if (w.words.size() >= 4) {
      const std::string& servings = w.words[3];
      // 0 stands for a bad number: "abc" and "1000" both end as 0 and get the same message as a 0
      // in the menu.
      const int s = all_digits(servings) && servings.size() <= 3 ? std::stoi(servings) : 0;
      if (s < 1 || s > kHighestServings) {
        bad("the servings are a whole number from 1 to " + std::to_string(kHighestServings) + ", not " + servings);
        continue;
      }
      meal.servings = s;
    }
    // words_of has already dropped a comment, so a fifth word is real text.
    if (w.words.size() > 4) {
      bad("nothing but a # comment may follow the servings, not " + w.words[4]);
      continue;
    }
    meals.push_back(std::move(meal));
  }
  if (!errors.empty()) throw MenuError(std::move(errors));

  // A day's meals in the Meal(s) field's order, the cook's own words after.
  std::map<std::string, int> rank;
  for (std::size_t k = 0; k < std::size(kMealOrder); ++k) rank[std::string(kMealOrder[k])] = static_cast<int>(k);
  // The seven known words hold ranks 0 to 6, so the first word of the cook's own gets 7 and the
  // next new one 8; emplace leaves a word that has a rank alone. The meals must still be in file
  // order here, so this comes before the sort.
  for (const Meal& m : meals) rank.emplace(m.meal, static_cast<int>(rank.size()));
  // Stable, because meals of the same day and word compare equal and have to keep their file
  // order.
  std::stable_sort(meals.begin(), meals.end(), [&rank](const Meal& a, const Meal& b) {
    if (a.date != b.date) return a.date < b.date;
    return rank.at(a.meal) < rank.at(b.meal);
  });
  return meals;
}

std::optional<int> meal_servings(const Meal& meal, const SetView& recipes) {
  if (meal.servings) return meal.servings;
  const std::string serves = recipe_serves(recipes, meal.recipe);
  // The digits are tested before stoi runs: an empty Serves or one such as "4-6" gives nullopt,
  // not an exception or a misleading 4.
  if (!all_digits(serves) || std::stoi(serves) < 1) return std::nullopt;
  return std::stoi(serves);
}

// One turn of the outer loop lays out the week of meal k and moves k past that week's meals. Weeks
// without meals are skipped, and an empty menu gives no pages.
std::vector<std::vector<std::string>> menu_pages(const std::vector<Meal>& meals, const SetView& recipes) {
  std::vector<std::vector<std::string>> pages;
  const std::string title = without_trailing_blanks(recipes.header.title);
  for (std::size_t k = 0; k < meals.size();) {
    // The difference of two weekdays is 0 to 6 days: 2027-01-07, a Thursday, goes back 3 days to
    // 2027-01-04.
    const sys_days monday = meals[k].date - (weekday(meals[k].date) - Monday);
    const std::string heading = "WEEK OF MONDAY " + date_text(monday);
    auto new_page = [&](bool continued) {
      std::string first = heading + (continued ? " (CONTINUED)" : "");
      // The title ends in column 80, and is left out where fewer than two blanks would part it
      // from the heading.
      if (first.size() + 2 + title.size() <= 80) first = padded(first, 80 - title.size()) + title;
      pages.push_back({first, ""});
    };
    new_page(false);
    for (int d = 0; d < 7; ++d) {
      const sys_days day = monday + days(d);
      const std::string date = std::string(kDayNames[d]) + " " + date_text(day) + "  ";
      bool first = true;
      // The date stands on a day's first row and again on the first row after a page break, so
      // that a continued page can be read alone. The heading and its blank line leave 21 rows a
      // page, enough for seven days of three meals.
      auto add = [&](const std::string& rest) {
        if (static_cast<int>(pages.back().size()) >= kMenuPageLines) {
          new_page(true);
          first = true;
        }
        pages.back().push_back(without_trailing_blanks((first ? date : std::string(date.size(), ' ')) + rest));
        first = false;
      };
      // A day without meals still gets a row with its date.
      if (k >= meals.size() || meals[k].date != day) add("");
      for (; k < meals.size() && meals[k].date == day; ++k) {
        const Meal& m = meals[k];
        char number[8];
        std::snprintf(number, sizeof number, "%4d", m.recipe);
        std::string name = recipe_name(recipes, m.recipe);
        // Cuts or pads, which keeps the columns fixed: 16 for the date, then 10 + 1 + 4 + 2 + 30 +
        // 2 make 65, and "999 servings" brings the row to 77.
        name.resize(30, ' ');
        add(padded(m.meal, kMealWidth) + " " + number + "  " + name + "  " + servings_text(m, recipes));
      }
    }
  }
  return pages;
}

nlohmann::ordered_json menu_json(const std::vector<Meal>& meals, const SetView& recipes) {
  nlohmann::ordered_json days = nlohmann::ordered_json::array();
  for (const Meal& m : meals) {
    const std::string date = date_text(m.date);
    // Looking at the last day alone is enough, as the meals of a day stand together. Unlike the
    // pages, the JSON leaves out days without meals.
    if (days.empty() || days.back()["date"] != date)
      days.push_back({{"date", date}, {"meals", nlohmann::ordered_json::array()}});
    const std::optional<int> servings = meal_servings(m, recipes);
    days.back()["meals"].push_back({{"meal", m.meal},
                                    {"number", m.recipe},
                                    {"name", cp437_to_utf8(recipe_name(recipes, m.recipe))},
                                    {"servings", servings ? nlohmann::ordered_json(*servings) : nullptr}});
  }
  return {{"days", days}};
}

std::vector<Meal> read_menu_file(const std::string& path, const SetView& recipes,
                                 const std::optional<DateRange>& dates) {
  std::string text;
  try {
    text = read_text_file(path);
  } catch (const ToolError&) {
    // Replaces the reader's message with one that says it is the menu that failed. A MenuError
    // from read_menu passes through untouched.
    throw ToolError("cannot read the menu " + path);
  }
  std::vector<Meal> meals = read_menu(text, path, recipes);
  // Filtered only after the whole menu is read, so a bad line outside the dates is still reported,
  // and the order of the cook's own meal words does not change with the range.
  if (dates) std::erase_if(meals, [&dates](const Meal& m) { return !dates->holds(m.date); });
  return meals;
}

DateRange dates_option(const std::string& value) {
  const std::optional<DateRange> range = parse_date_range(value);
  if (!range) throw UsageError("--dates takes FROM..TO, two dates such as 2027-01-04..2027-01-10, TO not before FROM");
  return *range;
}

}  // namespace larder::tool
