#include "store/recipe_file.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/numbers.h"
#include "store/open_files.h"
#include "format/record_bytes.h"
#include "store/set_lock.h"

namespace larder {

namespace {

// A text with a comma goes in double quotes so that it reads back whole.
std::string text_item(const std::string& text) {
  return text.find(',') == std::string::npos ? text : "\"" + text + "\"";
}

char letter_of(const std::string& item) { return item.empty() ? 'N' : item[0]; }

// A header number: a whole number within the 2-byte range the file's
// numbers have ever had, blanks around it allowed ("50 " as written).
// Anything else (a fraction, a word, a value no int can hold) is nullopt
// rather than a converted guess.
std::optional<int> header_number(std::string_view item) {
  const std::size_t first = item.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  item = item.substr(first, item.find_last_not_of(' ') - first + 1);
  bool negative = false;
  if (item[0] == '-' || item[0] == '+') {
    negative = item[0] == '-';
    item.remove_prefix(1);
  }
  const std::size_t point = item.find('.');
  std::string_view whole = item.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : item.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  long value = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > 32768) return std::nullopt;
  }
  for (char c : fraction)
    if (c != '0') return std::nullopt;
  if (negative) value = -value;
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<int>(value);
}

[[noreturn]] void bad_file(const std::string& name, const std::string& why) {
  throw DeviceError(error::bad_recipe_file, name + ": " + why);
}

// The pointer file is checked without opening it: opening would create it.
void check_pointer_file(const StoreState& s) {
  const std::string name = s.file_name + ".RPO";
  const std::optional<std::uintmax_t> size = s.disk.file_size(s.file_named(".RPO"));
  if (!size) bad_file(name, "the pointer file is missing");
  if (*size < static_cast<std::uintmax_t>(2 * kPointerRecords)) bad_file(name, "the pointer file is short");
}

}  // namespace

std::string StoreState::file_named(std::string_view suffix) const {
  return drive_prefix + file_name + std::string(suffix);
}

std::vector<std::string> header_lines(const RecipeHeader& h) {
  std::vector<std::string> lines;
  lines.push_back(text_item(h.title) + "," + std::string(1, h.printer) + "," + std::string(1, h.auto_line_feed) + "," +
                  inline_number(h.last_line));
  for (int i = 1; i <= 5; ++i) lines.push_back(inline_number(h.index_on[static_cast<std::size_t>(i)]));
  for (const std::string* text : {&h.notice_holder, &h.notice_year, &h.subtitle1, &h.subtitle2})
    lines.push_back(text_item(*text));
  return lines;
}

void read_header(StoreState& s) {
  const std::string name = s.file_name + ".RNA";
  RecipeHeader h;
  {
    std::unique_ptr<TextReader> in = s.disk.open_input(s.file_named(".RNA"));
    h.title = in->read_item();
    h.printer = letter_of(in->read_item());
    h.auto_line_feed = letter_of(in->read_item());
    const std::optional<int> last_line = header_number(in->read_item());
    if (last_line != 14 && last_line != 50) bad_file(name, "the last line number is not 14 or 50");
    h.last_line = *last_line;
    for (int i = 1; i <= 5; ++i) {
      const std::optional<int> flag = header_number(in->read_item());
      if (!flag) bad_file(name, "index flag " + std::to_string(i) + " is not a whole number");
      h.index_on[static_cast<std::size_t>(i)] = *flag;
    }
    if (in->at_end()) bad_file(name, "the header ends before its notice line");
    for (std::string* text : {&h.notice_holder, &h.notice_year, &h.subtitle1, &h.subtitle2}) {
      *text = in->read_item();
      if (in->at_end()) break;
    }
  }
  s.disk.close_all();
  check_pointer_file(s);
  s.header = h;
  s.printer_line_terminator = h.auto_line_feed == 'N' ? "\n" : "";
}

void write_header(StoreState& s) {
  std::unique_ptr<TextWriter> out = s.disk.open_output(s.file_named(".RNA"));
  for (const std::string& line : header_lines(s.header)) out->write_line(line);
  out->commit();
}

void open_recipe_files(StoreState& s) {
  // Every save and delete ends with this reopen: what they wrote is on the
  // disk before it is reported done.
  s.disk.sync_and_close_all();
  // A writer's saves go through the journal; a reader writes nothing.
  if (s.read_only)
    s.disk.stop_holding();
  else
    s.disk.hold_writes(s.file_named(""));
  {
    // A disk without this recipe file fails here, before an open of a
    // fixed-length file could leave an empty one behind.
    std::unique_ptr<TextReader> probe = s.disk.open_input(s.file_named(".RNA"));
    probe->read_item();
  }
  s.disk.open_records(s.file_named(".R"), s.record_length());
  if (s.full_layout()) s.disk.open_records(s.file_named(".RA"), kInstructionRecordLength);
  s.disk.open_records(s.file_named(".RPO"), 2);
  s.disk.open_records(s.file_named(".RAV"), 2);
}

void load_bucket_heads(StoreState& s) {
  RecordFile& pointers = store_files::pointers(s);
  for (std::size_t b = 1; b <= kBucketRecords; ++b)
    s.heads.head[b] = store_files::get_number(pointers, static_cast<int>(b));
  s.heads.recipe_count = store_files::get_number(pointers, kRecipeCountRecord);
  s.heads.highest_record = store_files::get_number(pointers, kHighestRecordRecord);
}

void disk_missing_recovery(StoreState& s) {
  // The disk put back may hold what another program saved meanwhile: the
  // counts and heads in memory are not to be trusted past this point.
  for (;;) {
    if (s.disk_prompt == nullptr) {
      read_set_again(s);
      return;
    }
    s.disk_prompt->ask_for_recipe_disk(s.drive_prefix);
    try {
      read_set_again(s);
      return;
    } catch (const DeviceError&) {
      // Still not there: ask again.
    }
  }
}

}  // namespace larder
