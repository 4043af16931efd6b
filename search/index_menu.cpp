#include "search/index_menu.h"

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/numbers.h"
#include "print/print_jobs.h"
#include "print/printed_lines.h"
#include "screen/form.h"
#include "screen/menu.h"
#include "screen/notices.h"
#include "screen/primitives.h"
#include "search/search.h"
#include "store/index_cursor.h"
#include "store/indexes.h"
#include "store/recipes.h"
#include "store/set_lock.h"

namespace larder {

namespace {

constexpr int kLinesPerPage = 20;

// A listed recipe: its number and its listing text.
struct PageLine {
  int record = 0;
  std::string text;
};

// Where the listing of index k stands between pages of one visit. The
// cursor also bounds the records a damaged file can make the listing read.
struct Listing {
  int index = 0;
  IndexCursor cursor;
  int next = 0;  // the next record to list; 0 at the end of the index
};

std::string fitted(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

constexpr MenuItem kItems[] = {
    {6, 25, "1  NAME Index", '1', 1},      {8, 25, "2  KEY INGREDIENT Index", '2', 2},
    {10, 25, "3  KEY WORD Index", '3', 3}, {12, 25, "4  CUISINE Index", '4', 4},
    {14, 25, "5  SOURCE Index", '5', 5},
};

constexpr MenuPrompt kPrompt{18, 25, "Select a number between 1 and 5: ", ColourRole::bright};

// Returns the index chosen, 0 for Esc, -1 for a key that was refused.
int menu_choice(Session& s) {
  draw_frame(s, 4, 20, 13);
  draw_menu_title(s, 3, "INDEX MENU        <Esc> to Main Menu");
  draw_menu_items(s, kItems);
  show_menu_prompt(s, kPrompt);
  const Key key = wait_key(s);
  set_role(s, ColourRole::normal);
  if (is_key(key, kEscape)) return 0;
  if (const MenuItem* item = chosen_item(kItems, key)) return item->choice;
  s.con.beep();
  return -1;
}

void write_heading_row(Session& s) {
  set_role(s, ColourRole::tag);
  s.con.move_cursor(1, 1, false);
  s.con.write_text("NO.");
  s.con.tab_to(6);
  s.con.write_text("NAME");
  s.con.tab_to(31);
  s.con.write_text("KEY INGRED.");
  s.con.tab_to(45);
  s.con.write_text("KEY W'D");
  s.con.tab_to(53);
  s.con.write_text("CUISINE");
  s.con.tab_to(61);
  s.con.write_text("EF'T");
  s.con.tab_to(66);
  s.con.write_text("TIME");
  s.con.tab_to(72);
  s.con.write_text("SOURCE  ", true);
  set_role(s, ColourRole::normal);
}

void write_page_line(Session& s, const PageLine& line) {
  // A four-digit number runs past column 5; the text then follows it.
  s.con.write_text(inline_number(line.record));
  s.con.tab_to(6);
  s.con.write_text(line.text, true);
}

void show_page_again(Session& s, const std::vector<PageLine>& page) {
  set_role(s, ColourRole::normal);
  s.con.clear_screen();
  write_heading_row(s);
  for (const PageLine& line : page) write_page_line(s, line);
}

// Lists up to twenty recipes from the listing's next record on a cleared
// screen. A deleted recipe still in a chain takes no line.
void fill_page(Session& s, Listing& listing, std::vector<PageLine>& page) {
  page.clear();
  write_heading_row(s);
  while (listing.next != 0) {
    read_recipe(s, kRecipeSlot, listing.next);
    if (s.links[kRecipeSlot].status != '0') {
      clear_empty_markers(s);
      page.push_back({listing.next, index_line(s)});
      write_page_line(s, page.back());
    }
    listing.next = listing.cursor.next(s, s.links[kRecipeSlot]);
    if (static_cast<int>(page.size()) == kLinesPerPage) break;
  }
}

// The page as listed; a page that listed nothing prints nothing. A
// printer fault is said so and the page is shown again.
void print_page(Session& s, const std::vector<PageLine>& page) {
  try {
    PrinterJob job(s.printer);
    for (const PageLine& line : page) {
      printed::at(s, 1, inline_number(line.record));
      printed::at(s, 6, line.text);
      printed::end_line(s);
    }
    job.finish();
  } catch (const DeviceError& e) {
    if (!is_printer_error(e)) throw;
    printer_off_notice(s);
    show_page_again(s, page);
  }
}

Key page_prompt(Session& s, int k) {
  set_role(s, ColourRole::banner);
  s.con.move_cursor(23, 5);
  s.con.write_text(repeat(' ', 70), true);
  s.con.move_cursor(23, 5, true);
  s.con.write_text(order_name(k) + " order.  (S)elect record, (P)rint, (F)orward, (M)enu: ");
  set_role(s, ColourRole::normal);
  return wait_key(s);
}

// The recipe number typed, or 0 when it names no record (after the beep)
// or the entry was cancelled.
int select_number(Session& s) {
  set_role(s, ColourRole::banner);
  s.con.move_cursor(23, 1);
  s.con.write_text(repeat(' ', 79), true);
  write_at(s, 23, 21, "Recipe number: ");
  set_role(s, ColourRole::normal);
  const FieldResult answer = edit_field(s, 23, digit_count(s.heads.highest_record));
  if (is_key(answer.key, kCtrlQ)) return 0;
  const int n = typed_record_number(answer.text, 1, s.heads.highest_record);
  if (n != 0) return n;
  s.con.beep();
  return 0;
}

// The pages of index k (not empty) from its first record. Returns the record
// chosen with (S)elect, or 0 when the user went back to the menu.
int browse_pages(Session& s, int k) {
  Listing listing{k, IndexCursor(), 0};
  listing.next = listing.cursor.start(s, k, "");
  std::vector<PageLine> page;
  for (;;) {
    fill_page(s, listing, page);
    for (bool next_page = false; !next_page;) {
      const Key key = page_prompt(s, k);
      const char c = key_char(key);
      switch (c) {
        case 'F':
          s.con.clear_screen();
          if (listing.next == 0) listing.next = listing.cursor.start(s, k, "");
          next_page = true;
          break;
        case 'M': return 0;
        case 'P':
          if (s.header.printer == 'Y')
            print_page(s, page);
          else
            s.con.beep();
          break;
        case 'S':
          if (const int n = select_number(s); n != 0) return n;
          break;
        default: s.con.beep(); break;
      }
    }
  }
}

}  // namespace

std::string index_line(Ui& ui) {
  const std::vector<std::string>& words = choice_words(10);
  const std::string& code = ui.table.at(kRecipeSlot, 10);
  std::string effort;
  if (!code.empty() && code[0] >= '1' && code[0] - '0' <= static_cast<int>(words.size()))
    effort = words[static_cast<std::size_t>(code[0] - '1')];
  const RecipeTable& t = ui.table;
  return fitted(t.at(kRecipeSlot, 1), 24) + ' ' + fitted(t.at(kRecipeSlot, 2), 13) + ' ' +
         fitted(t.at(kRecipeSlot, 3), 7) + ' ' + fitted(t.at(kRecipeSlot, 4), 7) + ' ' + fitted(effort, 4) + ' ' +
         fitted(t.at(kRecipeSlot, 11), 6) + ' ' + fitted(t.at(kRecipeSlot, 5), 7);
}

void index_menu(Session& s) {
  for (;;) {
    reread_if_read_only(s);
    if (s.heads.recipe_count == 0) {
      no_recipes_notice(s);
      return;
    }
    const int k = menu_choice(s);
    if (k == 0) return;
    if (k < 0) continue;
    s.con.clear_screen();
    if (!s.header.index_on[static_cast<std::size_t>(k)]) {
      index_off_notice(s, order_name(k));
      continue;
    }
    if (IndexCursor().start(s, k, "") == 0) continue;
    const int n = browse_pages(s, k);
    if (n == 0) continue;
    s.history.fill(0);
    show_by_number(s, n);
    return;
  }
}

}  // namespace larder
