#pragma once
// A whole recipe file set held in memory as the bytes of its files, so the
// tool can build, inspect and rebuild it without a disk access per record.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "format/record_bytes.h"
#include "store/recipe_file.h"
#include "tools/set/tool_errors.h"

namespace larder::tool {

// DIR/NAME as given on the command line.
struct SetName {
  std::filesystem::path dir;
  std::string name;  // upper case, 1-8 characters
  // The file of a suffix (".RNA", ".R", ...) as DIR holds it, whatever the
  // case of its name, as the programs find it; one still to be made takes
  // the case of the header found beside it, else upper case.
  std::filesystem::path file(std::string_view suffix) const;
};
SetName parse_set_name(const std::string& argument);

struct FileSet {
  RecipeHeader header;
  std::string records;       // .R
  std::string instructions;  // .RA (full layout)
  std::string pointers;      // .RPO
  std::string available;     // .RAV
  bool has_records = true;
  bool has_instructions = true;
  bool has_available = true;

  bool full() const { return is_full_layout(header.last_line); }
  int record_length() const { return layout_record_length(full()); }
  // Records in the record file, a short last one included.
  int record_count() const;
  // Record n padded with blanks to its length (blanks beyond the end).
  std::string record(int n) const;
  std::string instruction(int n) const;
  // The same bytes in place, without the padding: shorter than a record
  // (or empty) where the file ends early.
  std::string_view record_view(int n) const;
  std::string_view instruction_view(int n) const;
  void set_record(int n, const std::string& bytes);
  // 2-byte records; one beyond the end of its file is 0.
  int pointer(int n) const;
  void set_pointer(int n, int value);
  int available_record(int n) const;
  int available_count() const { return static_cast<int>(available.size() / 2); }
};

// Reads the header with the store's own reader; a header the store would
// not open throws ToolError with the reason.
FileSet load_file_set(const SetName& set);
// Where a set is written: every file under a temporary name in DIR, then
// renamed over the set's names by commit (the header last), so that a
// failure leaves the old files as they were.
class SetWriter {
 public:
  explicit SetWriter(SetName set);
  ~SetWriter();
  SetWriter(const SetWriter&) = delete;
  SetWriter& operator=(const SetWriter&) = delete;
  // The temporary file of a suffix (".R", ".RA", ".RPO", ".RAV").
  std::filesystem::path path(const std::string& suffix) const;
  // Writes the header and puts the files in place.
  void commit(const RecipeHeader& header);

 private:
  struct Scratch;
  SetName set_;
  std::unique_ptr<Scratch> scratch_;
};

// Writes bytes as a whole file; throws ToolError when they do not all go.
void write_file_bytes(const std::filesystem::path& path, const std::string& bytes);

// Writes every file under a temporary name in DIR, then renames them over
// the set's names: a failure leaves the old files as they were.
void save_file_set(const FileSet& files, const SetName& set);

}  // namespace larder::tool
