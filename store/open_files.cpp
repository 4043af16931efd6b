#include "store/open_files.h"

#include "platform/errors.h"

namespace larder::store_files {

namespace {

RecordFile& open_file(StoreState& s, std::string_view suffix, int length) {
  const std::string name = s.file_named(suffix);
  RecordFile* file = s.disk.open_file(name);
  if (!file || file->record_length() != length)
    throw DeviceError(error::disk_not_ready, name + " is not open");
  return *file;
}

}  // namespace

RecordFile& records(StoreState& s) { return open_file(s, ".R", s.record_length()); }
RecordFile& instructions(StoreState& s) { return open_file(s, ".RA", kInstructionRecordLength); }
RecordFile& pointers(StoreState& s) { return open_file(s, ".RPO", 2); }
RecordFile& available(StoreState& s) { return open_file(s, ".RAV", 2); }

int get_number(RecordFile& file, int n) {
  if (n < 1 || n > file.record_count()) return 0;
  return unpack_int16(file.get_record(n));
}

void put_number(RecordFile& file, int n, int value) { file.put_record(n, pack_int16(value)); }

}  // namespace larder::store_files
