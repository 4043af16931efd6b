#pragma once
// The open fixed-length files of the recipe file, for the store's own use.
#include "platform/disk.h"
#include "store/recipe_file.h"

namespace larder::store_files {

// Each throws DeviceError when its file is not open: a write must never
// create a file that open_recipe_files did not open.
RecordFile& records(StoreState& s);
RecordFile& instructions(StoreState& s);
RecordFile& pointers(StoreState& s);
RecordFile& available(StoreState& s);

// A 2-byte record; one beyond the end of the file is 0.
int get_number(RecordFile& file, int n);
void put_number(RecordFile& file, int n, int value);

}  // namespace larder::store_files
