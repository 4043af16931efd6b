#include "store/open_files.h"

#include "platform/errors.h"

namespace larder::store_files {

namespace {

RecordFile& open_file(StoreState& s, std::string_view suffix, int length) {
  const std::string name = s.file_named(suffix);
  RecordFile* file = s.disk.open_file(name);
  if (!file || file->record_length() != length) throw DeviceError(error::disk_not_ready, name + " is not open");
  return *file;
}

// As ==, without a library call for names of a few characters.
bool same(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

RecordFile& records(StoreState& s) {
  // The record file is asked for at every candidate of a walk: found once
  // for as long as no file is opened or closed and the name stays.
  StoreState::RecordsCache& c = s.records_cache;
  if (c.file && c.generation == s.disk.open_generation() && c.length == s.record_length() &&
      same(c.drive_prefix, s.drive_prefix) && same(c.file_name, s.file_name))
    return *c.file;
  RecordFile& file = open_file(s, ".R", s.record_length());
  c = {&file, s.disk.open_generation(), s.record_length(), s.drive_prefix, s.file_name};
  return file;
}
RecordFile& instructions(StoreState& s) { return open_file(s, ".RA", kInstructionRecordLength); }
RecordFile& pointers(StoreState& s) { return open_file(s, ".RPO", 2); }
RecordFile& available(StoreState& s) { return open_file(s, ".RAV", 2); }

int get_number(RecordFile& file, int n) {
  if (n < 1 || n > file.record_count()) return 0;
  return unpack_int16(file.get_record(n));
}

void put_number(RecordFile& file, int n, int value) { file.put_record(n, pack_int16(value)); }

}  // namespace larder::store_files
