#include "tools/set/field_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "format/choice_words.h"
#include "format/record_format.h"
#include "store/indexes.h"

namespace larder::tool {

namespace {

// The source keys of recipe lines 1-14 in their order; what each may hold
// is the record format's (field_entry_width, format/choice_words.h).
constexpr std::array<const char*, kLastFieldLine + 1> kFieldKeys = {
    "",        "name",         "key-ingredient", "key-word", "cuisine",  "source",   "food-group", "meals",
    "courses", "temperatures", "effort",         "time",     "occasion", "comments", "comments"};

// Check looks at every value of every record, and nearly all are fine:
// each rule is a plain test first, its reason built only when it fails.
// Eight bytes at a time: with the top bit of each byte cleared no sum
// carries into the next byte, and the bytes that had it set are left out.
bool has_lower_case(std::string_view v) {
  constexpr std::uint64_t highs = 0x8080808080808080ULL, lows = ~highs;
  constexpr std::uint64_t ones = 0x0101010101010101ULL;
  auto lower_in = [](std::uint64_t w) {
    const std::uint64_t low = w & lows;
    const std::uint64_t from_a = low + ones * (0x80 - 'a'), past_z = low + ones * (0x80 - 'z' - 1);
    return (from_a & ~past_z & ~w & highs) != 0;
  };
  std::size_t at = 0;
  for (std::uint64_t w; at + 8 <= v.size(); at += 8) {
    std::memcpy(&w, v.data() + at, 8);
    if (lower_in(w)) return true;
  }
  std::uint64_t rest = 0;  // zero bytes are not letters
  if (at < v.size()) std::memcpy(&rest, v.data() + at, v.size() - at);
  return lower_in(rest);
}

Fault capitals(const char* key) { return std::string(key) + " must be in capitals"; }

Fault too_long(const char* key, int w) {
  return std::string(key) + " is longer than " + std::to_string(w) + " characters";
}

// A stored line that begins with the empty marker reads back as empty.
bool begins_with_marker(std::string_view v) { return !v.empty() && v[0] == kEmptyMarker; }

Fault marker(const char* key) { return std::string(key) + " cannot begin with a backslash"; }

}  // namespace

std::string stored_value(const std::string& line) {
  if (!line.empty() && line[0] == kEmptyMarker) return {};
  // A zero byte is drawn as a blank and unpacked as one, so it ends a
  // line as a blank does.
  const std::size_t end = line.find_last_not_of(std::string_view(" \0", 2));
  return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

bool is_control_byte(char c) { return static_cast<unsigned char>(c) < 0x20; }

Fault header_text_fault(const char* key, std::string_view v) {
  if (v.find('"') != std::string_view::npos) return std::string(key) + " cannot hold a double quote";
  if (!v.empty() && v[0] == ' ') return std::string(key) + " cannot begin with a blank";
  if (std::any_of(v.begin(), v.end(), is_control_byte)) return std::string(key) + " holds a control character";
  if (static_cast<int>(v.size()) > kMaxHeaderText) return too_long(key, kMaxHeaderText);
  return std::nullopt;
}

bool is_header_text_key(std::string_view key) {
  return key == "title" || key == "notice-holder" || key == "notice-year" || key == "subtitle-1" || key == "subtitle-2";
}

const char* form_field_key(int line) { return kFieldKeys.at(static_cast<std::size_t>(line)); }

Fault form_field_fault(int line, std::string_view v) {
  const char* key = form_field_key(line);
  const int width = field_entry_width(line);
  if (has_lower_case(v)) return capitals(key);
  if (static_cast<int>(v.size()) > width) return too_long(key, width);
  if (begins_with_marker(v)) return marker(key);
  if (line <= kLastKeyLine && !follows_letter_rule(v))
    return std::string(key) + " must begin with a letter A-Z, followed by a letter or a blank";
  if (is_choice_field(line))
    for (char c : v)
      if (!is_choice_code(line, c))
        return std::string(key) + " holds choice codes 1 to " + std::to_string(choice_words(line).size()) + " only";
  return std::nullopt;
}

Fault serves_fault(std::string_view v) {
  if (has_lower_case(v)) return capitals("serves");
  if (static_cast<int>(v.size()) > kServesWidth) return too_long("serves", kServesWidth);
  return std::nullopt;
}

Fault ingredient_fault(std::string_view v) {
  if (has_lower_case(v)) return capitals("ingredient");
  if (static_cast<int>(v.size()) > kIngredientWidth) return too_long("ingredient", kIngredientWidth);
  if (begins_with_marker(v)) return marker("ingredient");
  return std::nullopt;
}

Fault ingredient_warning(std::string_view v) {
  constexpr std::size_t text_width = kIngredientTextWidth;
  auto text_too_long = [] {
    return "the ingredient text is longer than " + std::to_string(text_width) + " characters";
  };
  if (v.empty()) return std::nullopt;
  if (v[0] == ' ') {
    if (v.size() - 1 > text_width) return text_too_long();
    return std::nullopt;
  }
  const std::size_t blank = v.find(' ');
  const std::string_view quantity = v.substr(0, blank);
  if (blank == std::string_view::npos || !check_quantity_text(quantity))
    return "the line does not begin with a quantity the programs can read";
  if (v.size() - blank - 1 > text_width) return text_too_long();
  return std::nullopt;
}

Fault step_fault(std::string_view v) {
  if (static_cast<int>(v.size()) > kInstructionWidth) return too_long("step", kInstructionWidth);
  if (begins_with_marker(v)) return marker("step");
  return std::nullopt;
}

}  // namespace larder::tool
