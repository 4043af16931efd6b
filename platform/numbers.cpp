/*
 * Turns numbers into the text shown for them and typed text back into numbers.
 * typed_record_number() builds on text_value() and adds the range and whole-number checks.
 */
#include "platform/numbers.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace larder {

std::string number_text(double n) {
  // Single precision is what the program computes with; seven significant
  // digits is its shortest exact form.
  float f = static_cast<float>(n);
  if (f == 0) f = 0;  // no "-0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
  std::string s = buf;
  // %g changes to an exponent below 0.0001 and from 10000000 up, so such numbers are printed again
  // in fixed form: 0.00005 gives "5e-05", then "0.0000500", then "0.00005".
  if (s.find('e') != std::string::npos) {
    std::snprintf(buf, sizeof buf, "%.7f", static_cast<double>(f));
    s = buf;
    if (s.find('.') != std::string::npos) {
      while (!s.empty() && s.back() == '0') s.pop_back();
      if (!s.empty() && s.back() == '.') s.pop_back();
    }
  }
  bool negative = !s.empty() && s[0] == '-';
  // The sign is set aside so that the leading zero can be found at the front: "-0.5" becomes
  // "0.5", then ".5", and leaves as "-.5".
  if (negative) s.erase(0, 1);
  if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
  if (s == "0" || s.empty()) s = "0";
  return (negative ? "-" : " ") + s;
}

std::string inline_number(double n) { return number_text(n) + " "; }

double text_value(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') i++;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    i++;
  }
  double value = 0;
  bool any = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i] - '0');
    i++;
    any = true;
  }
  if (i < text.size() && text[i] == '.') {
    i++;
    double scale = 0.1;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      value += (text[i] - '0') * scale;
      scale /= 10;
      i++;
      any = true;
    }
  }
  // A lone sign or point has no digit and counts as 0.
  if (!any) return 0;
  return negative ? -value : value;
}

int digit_count(int n) { return static_cast<int>(std::to_string(n < 1 ? 1 : n).size()); }

int typed_record_number(std::string_view text, int lowest, int highest) {
  const double value = text_value(text);
  // The range is checked before the cast, which is undefined for a value no int can hold. With 1
  // to 20 allowed, "7.5" passes here but differs from its cast 7 and gives 0.
  if (!(value >= lowest && value <= highest)) return 0;
  const int n = static_cast<int>(value);
  return value == n ? n : 0;
}

}  // namespace larder
