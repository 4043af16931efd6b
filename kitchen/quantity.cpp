#include "kitchen/quantity.h"

#include <cmath>

#include "platform/numbers.h"

namespace larder {

namespace {

// Characters first to last (1-based, inclusive) of the line, as far as the
// line reaches.
std::string_view chars(std::string_view line, int first, int last) {
  const auto from = static_cast<std::size_t>(first - 1);
  if (last < first || from >= line.size()) return {};
  return line.substr(from, static_cast<std::size_t>(last - first + 1));
}

float value_of(std::string_view text) { return static_cast<float>(text_value(text)); }

bool is_whole(float quotient) { return quotient == std::floor(quotient); }

// A number as it stands inside a quantity: without the leading blank.
std::string bare(float n) { return number_text(n).substr(1); }

// Two passes over the small factors; the reduction is deliberately not
// complete (96/128 stays 6/8), which is how quantities have always come out.
void reduce(float& p, float& q) {
  for (int pass = 0; pass < 2; ++pass) {
    for (int f = 2; f <= 9; ++f) {
      const auto factor = static_cast<float>(f);
      if (is_whole(p / factor) && is_whole(q / factor)) {
        p /= factor;
        q /= factor;
      }
    }
  }
}

std::string kitchen_text(float w, float p, float q) {
  std::string text;
  if (w != 0) text = bare(w);
  if (!(w != 0 && p == 0)) {
    if (w > 999) {
      p = 0;  // amounts above 999 keep only their whole part
    } else if (p != 0 && w != 0) {
      text = bare(w) + "-" + bare(p) + "/" + bare(q);
    } else {
      text = bare(p) + "/" + bare(q);
    }
  }
  if (text.size() > 6) text = bare(w);
  return text;
}

}  // namespace

Quantity parse_quantity(std::string_view line) {
  Quantity q;
  q.length = 6;
  for (int pos = 1; pos <= 6 && pos <= static_cast<int>(line.size()); ++pos) {
    const char c = line[static_cast<std::size_t>(pos - 1)];
    if (c == '-') q.hyphen_at = pos;
    if (c == '/') q.slash_at = pos;
    if (c == ' ') {
      q.length = pos - 1;
      break;
    }
  }
  if (q.slash_at == 0 && q.hyphen_at == 0) {
    q.whole = value_of(chars(line, 1, q.length));
    q.numerator = 0;
    q.denominator = 1;
  } else if (q.hyphen_at == 0) {
    q.whole = 0;
    q.numerator = value_of(chars(line, 1, q.slash_at - 1));
    q.denominator = value_of(chars(line, q.slash_at + 1, q.length));
  } else {
    q.whole = value_of(chars(line, 1, q.hyphen_at - 1));
    q.numerator = value_of(chars(line, q.hyphen_at + 1, q.slash_at - 1));
    q.denominator = value_of(chars(line, q.slash_at + 1, q.length));
  }
  return q;
}

std::string scale_quantity(std::string_view line, const Quantity& quantity, float new_servings, float old_servings) {
  float w = quantity.whole;
  float p = quantity.numerator;
  float q = quantity.denominator;
  if (q == 0 || !(old_servings > 0)) return std::string(line);

  if (p == 0) {
    p = w;
    q = 1;
  } else {
    p = w * q + p;
  }
  w = 0;
  p = p * new_servings;
  q = q * old_servings;
  if (p == 0) return std::string(line);  // nothing to scale (a quantity of 0 read from a file)

  if (is_whole(p / q)) {
    p = p / q;
    q = 1;
  }
  if (q == 1) {
    w = p;
    p = 0;
  } else {
    if (is_whole(q / p)) {
      q = q / p;
      p = 1;
    }
    if (p != 1) {
      w = std::floor(p / q);
      p = p - w * q;
      reduce(p, q);
    }
  }

  std::string result = kitchen_text(w, p, q);
  result += ' ';
  const auto cut = static_cast<std::size_t>(quantity.length + 1);
  if (cut < line.size()) result += line.substr(cut);
  return result;
}

bool has_quantity(std::string_view line) { return !line.empty() && line[0] >= '1' && line[0] <= '9'; }

void scale_recipe_lines(RecipeLines& lines, float new_servings) {
  std::string& serves = lines[kServesLine];
  const auto old_servings = static_cast<float>(text_value(serves));
  // Without a known number of servings there is nothing to scale from; the
  // recipe keeps its servings too, so it never claims quantities it lacks.
  if (!(old_servings > 0)) return;
  serves = number_text(new_servings);
  for (int line = kFirstIngredientLine; line <= kLastIngredientLine; ++line) {
    std::string& text = lines[static_cast<std::size_t>(line)];
    if (has_quantity(text)) text = scale_quantity(text, parse_quantity(text), new_servings, old_servings);
  }
}

std::string fit_ingredient_line(std::string line) {
  const auto width = static_cast<std::size_t>(ingredient_width);
  if (line.size() <= width) return line;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (line.size() <= width) return line;
  // A scaled quantity is a few characters long, far short of the stored
  // width, so the cut always falls in the text after it.
  line.resize(width);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace larder
