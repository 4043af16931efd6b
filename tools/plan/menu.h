#pragma once
// Menus: a plain text file of meals, one a line ("2027-01-04 DINNER 12 6":
// the date, the meal, the recipe by number or by its name in double quotes,
// the servings when not the recipe's own), read against a recipe file and
// laid out a week to a page.
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/plan/plan_io.h"

namespace larder::tool {

struct Meal {
  std::chrono::sys_days date;
  std::string meal;             // upper case: BREAKFAST, DINNER, or a word of the cook's own
  int recipe = 0;               // a record number of a recipe in use
  std::optional<int> servings;  // as the menu gives them
  int line = 0;                 // in the menu file
};

// Every bad line of a menu, each "FILE:LINE: reason".
struct MenuError : std::runtime_error {
  explicit MenuError(std::vector<std::string> lines);
  std::vector<std::string> lines;
};

// The meals of a menu file in day and meal order: the days in date order,
// a day's meals as the Meal(s) field orders them (BREAKFAST BRUNCH LUNCH
// DINNER SNACK PARTY PICNIC), other words after those in the order they
// first appear, and meals of the same word in file order. Throws MenuError.
std::vector<Meal> read_menu(std::string_view text, const std::string& file_name, const SetView& recipes);

// "2027-01-04"; nullopt for what is not a date of the calendar.
std::optional<std::chrono::sys_days> parse_date(std::string_view text);
std::string date_text(std::chrono::sys_days day);
// "FROM..TO", either end left out for no limit; nullopt when malformed or
// when TO is before FROM.
struct DateRange {
  std::chrono::sys_days from = std::chrono::sys_days::min();
  std::chrono::sys_days to = std::chrono::sys_days::max();
  bool holds(std::chrono::sys_days d) const { return from <= d && d <= to; }
};
std::optional<DateRange> parse_date_range(std::string_view text);

// The meals of a menu file, those of `dates` only when given. Throws
// MenuError, or ToolError when the file cannot be read.
std::vector<Meal> read_menu_file(const std::string& path, const SetView& recipes,
                                 const std::optional<DateRange>& dates);
// The value of --dates; throws UsageError when it is not a range.
DateRange dates_option(const std::string& value);

// The servings a meal is made for: the menu's, else the recipe's own
// Serves when it is a whole number; nullopt when neither says.
std::optional<int> meal_servings(const Meal& meal, const SetView& recipes);

// The menu a week to a page, Monday first, every day of a week shown: each
// page at most kMenuPageLines lines of at most 80 columns, in code page 437.
// A week with more meals than a page holds goes on over further pages.
inline constexpr int kMenuPageLines = 23;
std::vector<std::vector<std::string>> menu_pages(const std::vector<Meal>& meals, const SetView& recipes);

// {"days": [{"date": ..., "meals": [{"meal", "number", "name", "servings"}]}]}
nlohmann::ordered_json menu_json(const std::vector<Meal>& meals, const SetView& recipes);

}  // namespace larder::tool
