#include <algorithm>
#include <chrono>
#include <vector>

#include "frame/data_folders.h"
#include "frame/screens.h"
#include "platform/errors.h"
#include "screen/primitives.h"
#include "store/save_journal.h"
#include "store/set_lock.h"

namespace larder {

namespace {

constexpr int kListColumnWidth = 16;
constexpr int kListColumns = 80 / kListColumnWidth;
// Rows 4 to 19: below them the rule, the prompt and the name field must
// still fit on row 24 at the latest.
constexpr int kListRows = 16;
// Long enough to be read; a key ends it sooner.
constexpr std::chrono::milliseconds kTitlePageTime{1500};

std::string without_suffix(const std::string& file) {
  const std::size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

// The names in columns, as many as fit above the name entry.
void write_listing(Session& s, const std::vector<std::string>& files) {
  const std::size_t shown = std::min(files.size(), static_cast<std::size_t>(kListColumns * kListRows));
  for (std::size_t i = 0; i < shown; ++i) {
    const int column = static_cast<int>(i % kListColumns) * kListColumnWidth + 1;
    s.con.move_cursor(s.con.cursor_row(), column);
    s.con.write_text(without_suffix(files[i]));
    if ((i + 1) % kListColumns == 0 || i + 1 == shown) s.con.end_line();
  }
}

void file_list_failure(Session& s, const DeviceError& e) {
  set_role(s, ColourRole::alert);
  if (e.number() == error::file_not_found) {
    set_role(s, ColourRole::bright);
    s.con.write_text("There are no RECIPE files on " + s.drive_prefix + ".  ");
  } else {
    s.con.write_text("There is a problem reading " + s.drive_prefix + ".  ");
  }
  // The folder behind the letter, so that a user who sees nothing knows
  // where to look; the prompt still comes two rows below the message.
  const int row = s.con.cursor_row();
  const int column = s.con.cursor_column();
  set_role(s, ColourRole::normal);
  write_at(s, row + 1, 1,
           folder_line(s.drive_prefix + " is the folder ", s.disk.drives().drive_dir(s.drive_prefix[0]),
                       " (--drive " + s.drive_prefix.substr(0, 1) + "=DIR names another)"));
  s.con.move_cursor(row, column);
  pause_return(s);
  s.con.clear_screen();
}

void open_failure(Session& s, const std::string& name) {
  s.disk.close_all();
  unlock_recipe_file(s);
  set_role(s, ColourRole::alert);
  s.con.end_line();
  s.con.end_line();
  s.con.write_text("Can't find file named " + name + " on " + s.drive_prefix + ".  ");
  pause_return(s);
  s.con.clear_screen();
}

// Another program has the file open for writing: read-only use, or back
// to the drive question for another file.
bool accept_read_only(Session& s, const std::string& name) {
  set_role(s, ColourRole::alert);
  s.con.end_line();
  s.con.end_line();
  s.con.write_text(name + " on " + s.drive_prefix + " is in use by another program.  ");
  s.con.end_line();
  s.con.end_line();
  set_role(s, ColourRole::prompt);
  const int row = s.con.cursor_row();
  for (;;) {
    write_at(s, row, 15, "Open it (R)ead-only, or choose (A)nother file: ");
    const Key key = wait_key(s);
    if (is_key(key, 'R')) {
      set_role(s, ColourRole::normal);
      use_read_only(s);
      return true;
    }
    if (is_key(key, 'A') || is_key(key, kEscape)) break;
    s.con.beep();
  }
  set_role(s, ColourRole::normal);
  s.disk.close_all();
  s.con.clear_screen();
  return false;
}

void show_title_page(Session& s) {
  const RecipeHeader& h = s.header;
  s.con.clear_screen();
  s.con.show_cursor(false);
  auto centred = [&](int row, const std::string& text, ColourRole role) {
    set_role(s, role);
    s.con.move_cursor(row, 1);
    print_centred(s, text);
  };
  centred(3, h.title, ColourRole::bright);
  centred(5, h.subtitle1, ColourRole::normal);
  centred(7, h.subtitle2, ColourRole::bright);
  centred(12, "Copyright (c) " + h.notice_year + " by", ColourRole::normal);
  centred(14, h.notice_holder, ColourRole::normal);
  centred(16, "All rights reserved.", ColourRole::normal);
  s.con.flush();
}

}  // namespace

std::optional<std::string> choose_recipe_file(Session& s) {
  s.con.clear_screen();
  s.con.move_cursor(1, 1, false);
  s.con.write_text("The following RECIPE files are on " + s.drive_prefix, true);
  s.con.end_line();
  s.con.end_line();
  try {
    const std::vector<std::string> files = s.disk.list_directory(s.drive_prefix + "*.RNA");
    set_role(s, ColourRole::prompt);
    write_listing(s, files);
    set_role(s, ColourRole::normal);
  } catch (const DeviceError& e) {
    file_list_failure(s, e);
    return std::nullopt;
  }
  s.con.end_line();
  s.con.write_text(repeat(glyph::horizontal, 80));
  s.con.move_cursor(s.con.cursor_row(), 1);
  s.con.write_text("Enter the name of the RECIPE file you want (or <ESC> to cancel).", true);
  s.con.end_line();
  const int row = s.con.cursor_row();
  write_at(s, row, 45, ".RNA");
  s.con.move_cursor(row, 36, true);
  const FieldResult field = edit_field(s, row, 8, '*', false);
  if (is_key(field.key, kEscape) || field.text.empty()) return std::nullopt;
  return field.text;
}

bool open_recipe_file(Session& s, const std::string& name) {
  s.marked.count = 0;
  s.file_name = name;
  // A name is a file name on the drive, never a path that leads off it.
  if (!is_short_file_name(name)) {
    open_failure(s, name);
    return false;
  }
  try {
    read_header(s);
    if (!lock_recipe_file(s) && !accept_read_only(s, name)) return false;
    finish_cut_short_save(s);
    const bool title_page = !s.header.notice_holder.empty();
    if (title_page) show_title_page(s);
    const auto shown_at = std::chrono::steady_clock::now();
    open_recipe_files(s);
    load_bucket_heads(s);
    remember_opened_files(s);
    // Opening the files counts towards the time the page stays.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(kTitlePageTime - (std::chrono::steady_clock::now() - shown_at));
    if (title_page && left.count() > 0) s.con.read_key_for(left);
  } catch (const DeviceError&) {
    open_failure(s, name);
    return false;
  }
  return true;
}

}  // namespace larder
