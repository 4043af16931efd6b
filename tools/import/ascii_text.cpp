/*
 * Changes case and trims by comparing single bytes with ASCII ones, without the locale, so the
 * bytes of a multi-byte UTF-8 character stay as they are.
 */
#include "tools/import/ascii_text.h"

namespace larder::tool {

std::string upper_ascii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> split_list(std::string_view text, char separator) {
  std::vector<std::string> out;
  while (true) {
    const std::size_t at = text.find(separator);
    std::string part = trim(text.substr(0, at));
    if (!part.empty()) out.push_back(std::move(part));
    // The last part ends the loop here, before npos + 1 below would wrap to 0 and repeat it
    // forever; "a,, b" gives "a" and "b".
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return out;
}

}  // namespace larder::tool
