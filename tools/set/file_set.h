#pragma once
// A whole recipe file set held in memory as the bytes of its files, so the
// tool can build, inspect and rebuild it without a disk access per record:
// SetBytes to read one where its files lie (mapped), FileSet to build or
// change one. Sets are read and written through a Disk, "B:NAME" on a
// drive B that is DIR, so that a test can put a memory disk in its place.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/record_bytes.h"
#include "platform/disk.h"
#include "platform/file_lock.h"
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

// The disk a command works on: drive B is DIR.
class SetDisk : public Disk {
 public:
  explicit SetDisk(const SetName& set);
};
// "B:NAME", as the store names the set on that disk.
inline std::string set_on_drive(const SetName& set) { return "B:" + set.name; }

// The bytes of a set's files, read only. A file that is missing reads as
// empty, with its has_ flag false.
struct SetBytes {
  RecipeHeader header;
  std::string_view records;       // .R
  std::string_view instructions;  // .RA (full layout)
  std::string_view pointers;      // .RPO
  std::string_view available;     // .RAV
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
  // 2-byte records; one beyond the end of its file is 0.
  int pointer(int n) const;
  int available_record(int n) const;
  int available_count() const { return static_cast<int>(available.size() / 2); }
};

struct FileSet {
  RecipeHeader header;
  std::string records;       // .R
  std::string instructions;  // .RA (full layout)
  std::string pointers;      // .RPO
  std::string available;     // .RAV
  bool has_records = true;
  bool has_instructions = true;
  bool has_available = true;

  // What the strings hold now, for as long as they are not changed.
  SetBytes bytes() const {
    return {header, records, instructions, pointers, available, has_records, has_instructions, has_available};
  }
  operator SetBytes() const { return bytes(); }
  // As SetBytes has them.
  bool full() const { return is_full_layout(header.last_line); }
  int record_length() const { return layout_record_length(full()); }
  int record_count() const;
  std::string record(int n) const;
  std::string instruction(int n) const;
  std::string_view record_view(int n) const;
  std::string_view instruction_view(int n) const;
  void set_record(int n, const std::string& bytes);
  int pointer(int n) const;
  void set_pointer(int n, int value);
  int available_record(int n) const;
  int available_count() const { return static_cast<int>(available.size() / 2); }
};

// A set's files as they lie on the disk, held for as long as this lives.
class SetOnDisk {
 public:
  // Reads the header with the store's own reader; a header the store would
  // not open throws ToolError with the reason.
  SetOnDisk(Disk& disk, const std::string& set);
  const SetBytes& bytes() const { return bytes_; }

 private:
  std::vector<std::unique_ptr<FileView>> views_;
  SetBytes bytes_;
};

// The same, copied into a FileSet to change.
FileSet load_file_set(Disk& disk, const std::string& set);
FileSet load_file_set(const SetName& set);

// The files of a set written anew beside it and put in the place of the
// old ones all at once (platform/set_replacement.h): a failure or a kill
// leaves the old set, or the new one once the next opener has finished
// the renames. On a disk that others share, the new pointer file is locked
// before its rename, and the lock handed to held (the caller keeps it
// until it is done with the set).
void save_file_set(const FileSet& files, Disk& disk, const std::string& set, FileLock* held = nullptr);
void save_file_set(const FileSet& files, const SetName& set);
// The header file's bytes, as the store's writer writes them.
std::string header_file_bytes(const RecipeHeader& header);

}  // namespace larder::tool
