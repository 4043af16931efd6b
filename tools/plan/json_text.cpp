/*
 * Writes a JSON value by recursion, choosing for a container between one line and one entry a
 * line. height measures the nesting, spread turns it into that choice, and write carries the
 * indent down.
 */
#include "tools/plan/json_text.h"

#include <algorithm>

namespace larder::tool {

namespace {

using json = nlohmann::ordered_json;

// 0 for a plain value, else one more than its deepest entry.
int height(const json& v) {
  if (!v.is_structured()) return 0;
  int deepest = 0;
  for (const json& entry : v) deepest = std::max(deepest, height(entry));
  return deepest + 1;
}

// The array find writes, of records that each hold a matched list, has height 3 and is spread; one
// such record has height 2 and is not. An array of number lists also has height 2 but holds no
// object, so it stays on one line.
bool spread(const json& v) {
  const int h = height(v);
  return h >= 3 ||
         (v.is_array() && h == 2 && std::any_of(v.begin(), v.end(), [](const json& e) { return e.is_object(); }));
}

void write(const json& v, int indent, std::string& out) {
  if (!v.is_structured()) {
    out += v.dump();
    return;
  }
  const bool object = v.is_object();
  out += object ? '{' : '[';
  if (v.empty()) {
    out += object ? '}' : ']';
    return;
  }
  const bool lines = spread(v);
  const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
  bool first = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (!first) out += ',';
    if (lines) {
      out += '\n' + inner;
    } else if (!first) {
      out += ' ';
    }
    first = false;
    if (object) out += json(it.key()).dump() + ": ";
    // A container kept on one line has height 2 at most, so nothing inside it can be spread.
    write(*it, lines ? indent + 2 : indent, out);
  }
  if (lines) out += '\n' + std::string(static_cast<std::size_t>(indent), ' ');
  out += object ? '}' : ']';
}

}  // namespace

std::string json_text(const nlohmann::ordered_json& value) {
  std::string out;
  write(value, 0, out);
  return out + "\n";
}

}  // namespace larder::tool
