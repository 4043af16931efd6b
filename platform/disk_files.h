#pragma once
// The file kinds behind Disk (private to the platform layer).
// Implemented in disk_text.cpp, disk_records.cpp and disk_journal.cpp.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/disk.h"

namespace larder::disk_files {

// document: read as platform/document_text.h makes a text for people.
std::unique_ptr<TextReader> open_text_reader(const std::filesystem::path& path, bool document = false);
// A reader over bytes already in memory.
std::unique_ptr<TextReader> text_reader_over(std::string data);
std::unique_ptr<TextWriter> open_text_writer(Disk& disk, const std::filesystem::path& path);
std::unique_ptr<RecordFile> open_record_file(Disk& disk, const std::filesystem::path& path, int length);
// The file with what is put to it held in memory until the disk commits
// it (Disk::hold_writes); suffix is the part of its name after the set's.
std::unique_ptr<RecordFile> hold_writes_of(Disk& disk, std::unique_ptr<RecordFile> file, std::string_view suffix);

// "." and one to three characters a file name may hold: ".R", ".RNA".
bool is_suffix(std::string_view suffix);
// The folder of a path, synced: a name made, renamed or removed in it lasts.
void sync_folder_of(const std::filesystem::path& path);

}  // namespace larder::disk_files
