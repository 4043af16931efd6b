#pragma once
// What the planning commands share: a set read in place under the shared
// save lock, as unpack reads it, and their output.
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_lock.h"
#include "tools/set/file_set.h"

namespace larder::tool {

// The bytes of a set's records, wherever they are held.
struct SetView {
  RecipeHeader header;
  std::string_view records;       // .R
  std::string_view instructions;  // .RA, full layout

  bool full() const { return header.last_line != 14; }
  // Records in the record file, a short last one included.
  int record_count() const;
  // Record n as the file holds it: shorter where the file ends early,
  // empty beyond it.
  std::string_view record(int n) const;
  std::string_view instruction(int n) const;
};

// A set held in memory, as the tests build them.
SetView view_of(const FileSet& files);

// A set read where it lies for as long as this lives: the shared save lock
// held, so no save of a program is seen half made (a save cut short is
// finished first, and a note said when a program has the set open), and
// the record files mapped rather than copied. Throws ToolError when the
// header cannot be read.
// A set's header as load_file_set reads it: with the store's own reader.
RecipeHeader header_of(const SetName& set);

class ReadSet {
 public:
  // Without `instructions`, the instruction file is left unread.
  explicit ReadSet(const SetName& set, bool instructions = true);
  ~ReadSet();
  ReadSet(const ReadSet&) = delete;
  ReadSet& operator=(const ReadSet&) = delete;
  const SetView& view() const { return view_; }

 private:
  struct Mapping;
  FileLock lock_;
  std::unique_ptr<Mapping> records_, instructions_;
  SetView view_;
};

// A whole file; throws ToolError "cannot read PATH".
std::string read_text_file(const std::string& path);

// Code page 437 text as UTF-8, cut or padded with blanks to `width`
// columns (one column per byte).
std::string column(std::string_view cp437, std::size_t width);

// Writes it all, or throws ToolError.
void write_stdout(const std::string& text);

}  // namespace larder::tool
