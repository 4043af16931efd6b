#include "recipe_records.h"

#include "format/record_bytes.h"

namespace larder::tool {

bool in_use(const SetView& files, int n) {
  if (n < 1 || n > files.record_count()) return false;
  const std::string_view record = files.record(n);
  return !record.empty() && record[0] == '1';
}

std::string_view stored_text(std::string_view stored) {
  stored = as_read(stored);
  while (!stored.empty() && stored.back() == ' ') stored.remove_suffix(1);
  return stored;
}

std::string recipe_name(const SetView& files, int n) {
  return std::string(stored_text(stored_field(files.record(n), 1)));
}

std::string recipe_serves(const SetView& files, int n) {
  if (!files.full()) return {};
  std::string_view serves = stored_text(stored_field(files.record(n), kServesLine));
  while (!serves.empty() && serves.front() == ' ') serves.remove_prefix(1);
  return std::string(serves);
}

}  // namespace larder::tool
