/*
 * Closes the .R file; reopening also reads one item of .RNA and drops that reader before opening
 * .R.
 */
#include "store/recipe_file.h"

namespace larder {

void close_record_file(StoreState& s) { s.disk.close(s.file_named(".R")); }

void reopen_record_file(StoreState& s) {
  s.disk.close(s.file_named(".R"));
  {
    std::unique_ptr<TextReader> probe = s.disk.open_input(s.file_named(".RNA"));
    probe->read_item();
  }
  s.disk.open_records(s.file_named(".R"), s.record_length());
}

}  // namespace larder
