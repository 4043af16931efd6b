#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/scripted_console.h"
#include "screen/line_editors.h"

namespace larder {
namespace {

using Lines = std::vector<std::string>;

// The size is compared before subtracting because the lengths are unsigned: a longer text would
// otherwise ask for a huge run of blanks. Text of the full width or more comes back unchanged.
std::string pad(const std::string& s, std::size_t width = 47) {
  return s + std::string(width > s.size() ? width - s.size() : 0, ' ');
}

Lines numbered(int n) {
  Lines l;
  for (int k = 1; k <= n; ++k) l.push_back("line " + std::to_string(k));
  return l;
}

// 41 characters with blanks, so that a word typed after it crosses the 47th column.
const std::string sentence = "Stir the flour and sugar into the butter,";
const std::string command_row_22 = "(E)dit line, (A)dd, (I)nsert, (D)elete,";
const std::string command_row_23 = "(R)eformat, (N)o changes, <CTRL> Q: ";

// Keeps the console, the table and the starting count across several runs within one test. The
// editor reports its new count only in its result, so a second run starts again from the count
// that set_lines stored, while the table keeps what the first run did to it.
struct Editor : ::testing::Test {
  ScriptedConsole con;
  Ui ui{con};
  int count = 0;

  void SetUp() override { ui.table.at(1, 1) = "APPLE PIE"; }
  // Writes only the lines given. Table lines past the new count keep their old text, which matters
  // when a test calls this twice.
  void set_lines(const Lines& lines) {
    count = static_cast<int>(lines.size());
    for (int k = 1; k <= count; ++k) instruction_line(ui, k) = lines[static_cast<std::size_t>(k - 1)];
  }
  // The list as the recipe view leaves it, then the editor on the keys.
  InstructionEdit run(std::string_view keys) {
    show_instruction_title(ui);
    show_instruction_lines(ui, 1, count);
    con.type(keys);
    return edit_instructions(ui, count);
  }
  // Runs until the keys are used up, to look at the screen mid-way.
  void run_out(std::string_view keys) { EXPECT_THROW(run(keys), ProgramEnd); }
  Lines lines(int n) const {
    Lines l;
    for (int k = 1; k <= n; ++k) l.push_back(ui.table.at(1, 31 + k));
    return l;
  }
  // The text field is columns 18 to 64; comparing all 47 shows up remains of a longer earlier
  // text.
  std::string shown(int k) const { return con.text_at(k + 2, 18, 47); }
  std::string number_shown(int k) const { return con.text_at(k + 2, 13, 3); }
};

TEST_F(Editor, TitleIsTheNameCentredOnRow1) {
  ui.colour_monitor = 'Y';
  show_instruction_title(ui);
  EXPECT_EQ(con.text_at(1, 27, 27), " APPLE PIE -- INSTRUCTIONS ");
  EXPECT_EQ(con.cell(1, 28).fg, 12);
  EXPECT_EQ(ui.role, ColourRole::normal);
}

// The number field starts with a blank, so the digits begin at column 14, and both 1 and 10 leave
// the text at column 18.
TEST_F(Editor, ListShowsNumbersAtColumn13AndTextAt18) {
  ui.colour_monitor = 'Y';
  set_lines(numbered(10));
  run_out("");
  EXPECT_EQ(con.text_at(3, 13, 11), " 1   line 1");
  EXPECT_EQ(con.text_at(12, 13, 12), " 10  line 10");
  EXPECT_EQ(con.cell(3, 14).fg, 14);  // prompt
  EXPECT_EQ(con.cell(3, 18).fg, 15);  // normal
}

// The junk at both ends of row 23 lies outside the 36 characters of the prompt, so only blanking
// the whole row removes it. With no keys typed, the editor stops while waiting for its first
// command.
TEST_F(Editor, CommandLineBlanksRow23ThenAsks) {
  show_instruction_title(ui);
  write_at(ui, 23, 1, "junk");
  write_at(ui, 23, 75, "junk!!");
  EXPECT_THROW(edit_instructions(ui, 0), ProgramEnd);
  EXPECT_EQ(con.row_text(22), std::string(20, ' ') + command_row_22 + std::string(21, ' '));
  EXPECT_EQ(con.row_text(23), std::string(20, ' ') + command_row_23 + std::string(24, ' '));
}

TEST_F(Editor, OtherKeysBeepAndCommandsAreUpperCased) {
  set_lines({"one"});
  // Queued before the typed keys, so the editor meets the arrow first; the arrow, x and 5 give the
  // three beeps.
  con.press(extended_key(extended::up));
  const InstructionEdit e = run("x5n");
  EXPECT_EQ(con.beep_count(), 3);
  EXPECT_EQ(e.count, 1);
  EXPECT_FALSE(e.cancelled);
  EXPECT_EQ(con.row_text(22), std::string(80, ' '));
}

TEST_F(Editor, FinishEmptiesTheLinesPastTheCount) {
  set_lines(numbered(5));
  // Lowering the count by hand leaves text in the table that the editor has to clear on finishing.
  count = 3;  // lines 4 and 5 hold old text past the count
  const InstructionEdit e = run("N");
  EXPECT_EQ(e.count, 3);
  EXPECT_FALSE(e.cancelled);
  EXPECT_EQ(lines(6), (Lines{"line 1", "line 2", "line 3", "", "", ""}));
}

TEST_F(Editor, CtrlQCancelsWithTheCurrentCount) {
  set_lines({"one"});
  // Escape ends adding and only then does Ctrl-Q reach the command line. The count of 2 includes
  // the line just added, so cancelling does not take it back.
  const InstructionEdit e = run("Atwo\x1b\x11");
  EXPECT_TRUE(e.cancelled);
  EXPECT_EQ(e.count, 2);
}

// --- Add ---------------------------------------------------------------

struct AddCase {
  const char* what;
  Lines before;
  std::string typed;  // after the A
  Lines after;
};

// The wrap is decided when the 47th character arrives. In the first case 41 characters, a blank
// and "crumb" make 47, so "crumb" moves down and "les" is typed after it. The blank before a
// carried word is dropped, and without a blank to break at the line stays whole and a new one
// opens, which Escape then leaves empty. Ctrl-Q here only ends a line; it cancels only at the
// command line.
TEST(AddLines, WrapAndEndingKeys) {
  const std::vector<AddCase> cases = {
      {"50-character sentence wraps its last word", {}, sentence + " crumbles\x1b", {sentence, "crumbles"}},
      {"47 characters without a blank stay whole", {}, std::string(47, 'x') + "\x1b", {std::string(47, 'x'), ""}},
      {"47th character a blank: no wrap", {}, std::string(46, 'y') + " \x1b", {std::string(46, 'y') + " ", ""}},
      {"blank at 46 carries one letter", {}, std::string(45, 'z') + " ab\x1b", {std::string(45, 'z'), "ab"}},
      {"Return and Ctrl-Q both end a line", {"old"}, "abc\rdef\x11ghi\x1b", {"old", "abc", "def", "ghi"}},
      {"Escape on a fresh line keeps it, empty", {"old"}, "\x1b", {"old", ""}},
      {"the carried word can be erased", {}, sentence + " crumb\b\b\b\b\x1b", {sentence, "c"}},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedConsole con;
    Ui ui{con};
    int count = 0;
    for (const std::string& l : c.before) instruction_line(ui, ++count) = l;
    show_instruction_title(ui);
    show_instruction_lines(ui, 1, count);
    con.type("a" + c.typed + "N");
    const InstructionEdit e = edit_instructions(ui, count);
    EXPECT_EQ(e.count, static_cast<int>(c.after.size()));
    for (int k = 1; k <= e.count; ++k) {
      const std::string& want = c.after[static_cast<std::size_t>(k - 1)];
      EXPECT_EQ(instruction_line(ui, k), want) << k;
      EXPECT_EQ(con.text_at(k + 2, 18, 47), pad(want)) << k;
    }
    EXPECT_EQ(con.beep_count(), 0);
  }
}

// The keys stop exactly on the 47th character, so the screen shows the wrap itself: the five
// carried letters fill columns 18 to 22 and the cursor waits at 23.
TEST_F(Editor, AddWrapMovesTheWordDownWithTheCursorAfterIt) {
  ui.colour_monitor = 'Y';
  run_out("A" + sentence + " crumb");
  EXPECT_EQ(con.text_at(23, 21, 21), "Press <ESC> when done");
  EXPECT_EQ(instruction_line(ui, 1), sentence);
  EXPECT_EQ(shown(1), pad(sentence));  // the carried word is gone from row 3
  EXPECT_EQ(number_shown(2), " 2 ");
  EXPECT_EQ(con.cell(4, 14).fg, 14);
  EXPECT_EQ(con.text_at(4, 18, 48), pad("crumb", 48));
  EXPECT_EQ(con.cell(4, 18).fg, 15);
  EXPECT_EQ(con.cursor_row(), 4);
  EXPECT_EQ(con.cursor_column(), 23);
}

// Nineteen lines fill rows 3 to 21, right above the prompt rows, so a further line has no row to
// go to.
TEST_F(Editor, AddOnAFullListSaysNoMoreRoom) {
  set_lines(numbered(19));
  run_out("A");
  EXPECT_EQ(con.text_at(22, 21, 14), "No more room. ");
  EXPECT_EQ(con.cell(22, 21).fg, 31);  // alert blinks
  EXPECT_EQ(con.text_at(23, 21, 28), "Press any key to continue:  ");
  EXPECT_EQ(shown(19), pad("line 19"));
}

TEST_F(Editor, AddStopsAfterTheNineteenthLine) {
  set_lines(numbered(18));
  const InstructionEdit e = run("Alast\rxN");
  EXPECT_EQ(e.count, 19);
  EXPECT_EQ(instruction_line(ui, 19), "last");
  EXPECT_EQ(shown(19), pad("last"));
  EXPECT_EQ(con.row_text(22), std::string(80, ' '));
}

TEST_F(Editor, WrapIntoATwentiethLineDropsTheCarriedWord) {
  set_lines(numbered(18));
  run_out("A" + sentence + " crumb");
  EXPECT_EQ(con.text_at(22, 21, 13), "No more room.");
  EXPECT_EQ(instruction_line(ui, 19), sentence);
  EXPECT_EQ(shown(19), pad(sentence));
}

TEST_F(Editor, WrapIntoATwentiethLineThenCarriesOn) {
  set_lines(numbered(18));
  // The x only answers the message and must not end up in a line.
  const InstructionEdit e = run("A" + sentence + " crumb" + "xN");
  EXPECT_EQ(e.count, 19);
  EXPECT_EQ(lines(19).back(), sentence);
  EXPECT_EQ(con.row_text(24), std::string(80, ' '));
}

// --- Retype ------------------------------------------------------------

TEST_F(Editor, RetypePromptsAndTypesOnRow23) {
  set_lines({"first", "second"});
  run_out("E");
  EXPECT_EQ(con.text_at(22, 21, 30), "Enter number of line to change");
  EXPECT_EQ(con.text_at(23, 21, 35), "or <RETURN> if you are finished: **");
  // The prompt starts at column 21 and has 33 characters before the two asterisks, so typing
  // begins on the first asterisk, at 54.
  EXPECT_EQ(con.cursor_column(), 54);
  EXPECT_EQ(con.row_text(24), std::string(80, ' '));
}

TEST_F(Editor, RetypeLineShowsTheNumberAndAFieldOfAsterisks) {
  set_lines({"first", "second"});
  run_out("E2\r");
  // The number and text use the same columns as in the list, and the field ends at column 64, so
  // the 48th character read is a blank.
  EXPECT_EQ(con.text_at(23, 13, 5), " 2   ");
  EXPECT_EQ(con.text_at(23, 18, 48), std::string(47, '*') + " ");
  EXPECT_EQ(con.text_at(22, 1, 80), std::string(80, ' '));
}

TEST_F(Editor, RetypeReplacesTheLineWhateverIsTyped) {
  set_lines({std::string(47, 'o'), "second", "third"});
  const InstructionEdit e = run("E1\rNew Text\r3\r\r\rN");
  EXPECT_EQ(e.count, 3);
  EXPECT_EQ(lines(3), (Lines{"New Text", "second", ""}));
  EXPECT_EQ(shown(1), pad("New Text"));
  EXPECT_EQ(shown(3), pad(""));
  EXPECT_EQ(number_shown(3), " 3 ");
}

TEST_F(Editor, RetypeTakesAtMost47Characters) {
  set_lines({"first"});
  // The first Return ends the text and the second, on an empty number, ends retyping.
  run("E1\r" + std::string(50, 'q') + "\r\rN");
  EXPECT_EQ(instruction_line(ui, 1), std::string(47, 'q'));
}

TEST_F(Editor, RetypeBeepsAtALineNumberOutsideTheList) {
  set_lines({"first", "second"});
  // With two lines, 3 is too high, 0 too low and "ab" no number: three refusals, three beeps. The
  // empty Return after them finishes without one.
  run("E3\r0\rab\r\rN");
  EXPECT_EQ(con.beep_count(), 3);
  EXPECT_EQ(lines(2), (Lines{"first", "second"}));
}

// --- Insert ------------------------------------------------------------

TEST_F(Editor, InsertAsksOnRow23) {
  set_lines({"a", "b"});
  run_out("I");
  EXPECT_EQ(con.row_text(22), std::string(80, ' '));
  EXPECT_EQ(con.text_at(23, 21, 33), "Insert new line after line # ? **");
  EXPECT_EQ(con.cursor_column(), 52);
}

TEST_F(Editor, InsertAfterZeroPutsANewFirstLine) {
  set_lines({"a", "b", "c"});
  run_out("I0\r");
  EXPECT_EQ(shown(1), pad(""));  // the list is shown with the gap
  EXPECT_EQ(shown(2), pad("a"));
  EXPECT_EQ(shown(4), pad("c"));
  EXPECT_EQ(con.text_at(23, 13, 6), " 1   *");
  // The first run has already shifted the table, so the list is set up again before the full
  // insert.
  set_lines({"a", "b", "c"});
  const InstructionEdit e = run("I0\rnew\rN");
  EXPECT_EQ(e.count, 4);
  EXPECT_EQ(lines(4), (Lines{"new", "a", "b", "c"}));
  EXPECT_EQ(shown(1), pad("new"));
}

struct InsertCase {
  const char* what;
  Lines before;
  std::string typed;
  Lines after;
};

// Refused numbers ask again silently here, unlike in retyping. Zero is valid and means before the
// first line, but "00" is refused, as are an empty entry, a letter and a number past the count.
TEST(InsertLine, Positions) {
  const std::vector<InsertCase> cases = {
      {"after the last line appends", {"a", "b", "c"}, "I3\rnew\r", {"a", "b", "c", "new"}},
      {"in the middle", {"a", "b", "c"}, "I1\rnew\r", {"a", "new", "b", "c"}},
      {"into an empty list", {}, "I0\rnew\r", {"new"}},
      {"bad numbers ask again", {"a", "b"}, "I3\r\rx\r00\r2\rnew\r", {"a", "b", "new"}},
      {"0 after a refused number still goes first", {"a", "b"}, "I3\r0\rnew\r", {"new", "a", "b"}},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedConsole con;
    Ui ui{con};
    int count = 0;
    for (const std::string& l : c.before) instruction_line(ui, ++count) = l;
    con.type(c.typed + "N");
    // The list is not drawn beforehand, so the rows compared below must all come from the editor,
    // including lines above the inserted one.
    const InstructionEdit e = edit_instructions(ui, count);
    EXPECT_EQ(e.count, static_cast<int>(c.after.size()));
    for (int k = 1; k <= e.count; ++k)
      EXPECT_EQ(con.text_at(k + 2, 18, 47), pad(c.after[static_cast<std::size_t>(k - 1)])) << k;
    EXPECT_EQ(con.beep_count(), 0);
  }
}

TEST_F(Editor, InsertOnAFullListSaysNoMoreRoom) {
  set_lines(numbered(19));
  run_out("I");
  EXPECT_EQ(con.text_at(22, 21, 13), "No more room.");
  // The first run stopped at the message without changing the list, so the same 19 lines serve
  // again; x answers the message.
  EXPECT_EQ(run("IxN").count, 19);
  EXPECT_EQ(lines(19), numbered(19));
}

// --- Delete ------------------------------------------------------------

TEST_F(Editor, DeleteTheOnlyLineLeavesAnEmptyList) {
  set_lines({"only"});
  const InstructionEdit e = run("D1\rN");
  EXPECT_EQ(e.count, 0);
  EXPECT_EQ(instruction_line(ui, 1), "");
  // The whole row has to be blank, line number included, while the title on row 1 stays.
  EXPECT_EQ(con.row_text(3), std::string(80, ' '));
  EXPECT_EQ(con.text_at(1, 28, 25), "APPLE PIE -- INSTRUCTIONS");
}

TEST_F(Editor, DeleteLine3Of5MovesTheRestUp) {
  set_lines(numbered(5));
  const InstructionEdit e = run("D3\rN");
  EXPECT_EQ(e.count, 4);
  EXPECT_EQ(lines(5), (Lines{"line 1", "line 2", "line 4", "line 5", ""}));
  EXPECT_EQ(shown(3), pad("line 4"));
  EXPECT_EQ(shown(4), pad("line 5"));
  EXPECT_EQ(con.row_text(7), std::string(80, ' '));
}

TEST_F(Editor, DeleteAsksAgainWithoutABeep) {
  set_lines(numbered(3));
  // Both 4, past the three lines, and an empty Return bring the prompt back, so Return does not
  // leave it as it does in retyping.
  run_out("D4\r\r");
  EXPECT_EQ(con.text_at(23, 21, 31), "Enter line number to delete: **");
  EXPECT_EQ(con.cursor_column(), 50);
  EXPECT_EQ(run("D4\r\r3\rN").count, 2);
  EXPECT_EQ(con.beep_count(), 0);
  EXPECT_EQ(lines(3), (Lines{"line 1", "line 2", ""}));
}

TEST_F(Editor, DeleteOnAnEmptyListAsksNothing) {
  // N must be read as the next command. If D asked for a number, it would swallow the N and the
  // run would end in ProgramEnd.
  const InstructionEdit e = run("DN");
  EXPECT_EQ(e.count, 0);
  EXPECT_FALSE(con.keys_left());
}

// --- Reformat ----------------------------------------------------------

struct ReformatCase {
  const char* what;
  Lines before;
  // The range counts from 1 and includes both ends: 2 to 3 turns a, b, c into a, "b c".
  int start;
  int end;
  Lines after;
};

// A line takes the whole next line if both and one blank fit in 47, as 23 + 1 + 23 does. Otherwise
// it pulls up leading words while they fit. In the first case 13 + 1 + 13 = 27, the 40 characters
// below would make 68, so two words come up: 27 + 9 + 10 = 46. Joining with an empty line still
// adds the blank, hence the two blanks in "word  more".
TEST(ReformatLines, Algorithm) {
  const std::string l40 = "abcdefgh ijklmnopq rstuvwxyz abcdefghijk";
  const std::vector<ReformatCase> cases = {
      {"two 13-character lines join, then words are pulled up to 46",
       {"Peel 6 apples", "Slice thinly.", l40},
       1,
       3,
       {"Peel 6 apples Slice thinly. abcdefgh ijklmnopq", "rstuvwxyz abcdefghijk"}},
      {"46 characters are never extended", {std::string(46, 'x'), "a b"}, 1, 2, {std::string(46, 'x'), "a b"}},
      {"a word longer than the room stays",
       {std::string(40, 'x'), "abcdefghij"},
       1,
       2,
       {std::string(40, 'x'), "abcdefghij"}},
      {"a join may fill all 47",
       {std::string(23, 'x'), std::string(23, 'y')},
       1,
       2,
       {std::string(23, 'x') + " " + std::string(23, 'y')}},
      {"one more character is a pull, which finds no blank",
       {std::string(23, 'x'), std::string(24, 'y')},
       1,
       2,
       {std::string(23, 'x'), std::string(24, 'y')}},
      {"a blank in the first place is not a word break",
       {std::string(40, 'x'), " abcdefgh"},
       1,
       2,
       {std::string(40, 'x'), " abcdefgh"}},
      {"several joins in a row", {"a", "b", "c", "d"}, 1, 4, {"a b c d"}},
      {"an empty first line gives a leading blank", {"", "word"}, 1, 2, {" word"}},
      {"an empty line below adds a trailing blank", {"word", "", "more"}, 1, 3, {"word  more"}},
      {"lines past the end stay", {"a", "b", "c"}, 1, 2, {"a b", "c"}},
      {"lines before the start stay", {"a", "b", "c"}, 2, 3, {"a", "b c"}},
      {"record padding is not measured", {pad("Mix well."), pad("Bake at once.")}, 1, 2, {"Mix well. Bake at once."}},
      {"padding outside the range is kept", {"a", "b", pad("c")}, 1, 2, {"a b", pad("c")}},
  };
  for (const ReformatCase& c : cases) {
    SCOPED_TRACE(c.what);
    RecipeTable t;
    const int count = static_cast<int>(c.before.size());
    for (int k = 1; k <= count; ++k) t.at(1, 31 + k) = c.before[static_cast<std::size_t>(k - 1)];
    // Marks the table line right after the list, which must survive both the moves and the
    // clearing.
    t.at(1, 32 + count) = "beyond";
    const int n = reformat_instruction_lines(t, count, c.start, c.end);
    // Stops the case on a wrong count, because the loop below uses it to index the expected lines.
    ASSERT_EQ(n, static_cast<int>(c.after.size()));
    for (int k = 1; k <= n; ++k) {
      EXPECT_EQ(t.at(1, 31 + k), c.after[static_cast<std::size_t>(k - 1)]) << k;
      EXPECT_LE(t.at(1, 31 + k).size(), 47u);
    }
    // Lines freed by joining are emptied up to the old count.
    for (int k = n + 1; k <= count; ++k) EXPECT_EQ(t.at(1, 31 + k), "") << k;
    EXPECT_EQ(t.at(1, 32 + count), "beyond");
  }
}

TEST_F(Editor, ReformatRedrawsTheRangeAndBlanksWhatMovedUp) {
  set_lines({"Peel 6 apples", "Slice thinly.", "abcdefgh ijklmnopq rstuvwxyz abcdefghijk", "tail"});
  const InstructionEdit e = run("R1\r3\rN");
  EXPECT_EQ(e.count, 3);
  EXPECT_EQ(shown(1), pad("Peel 6 apples Slice thinly. abcdefgh ijklmnopq"));
  EXPECT_EQ(shown(2), pad("rstuvwxyz abcdefghijk"));
  EXPECT_EQ(shown(3), pad("tail"));
  EXPECT_EQ(number_shown(3), " 3 ");
  EXPECT_EQ(con.row_text(6), std::string(80, ' '));
  EXPECT_EQ(lines(4), (Lines{"Peel 6 apples Slice thinly. abcdefgh ijklmnopq", "rstuvwxyz abcdefghijk", "tail", ""}));
}

TEST_F(Editor, ReformatWithOneLineDoesNothing) {
  set_lines({"only"});
  // The command prompt is back at once, with no question about a range, since one line has nothing
  // to join.
  run_out("R");
  EXPECT_EQ(con.text_at(22, 21, 39), command_row_22);
  EXPECT_EQ(shown(1), pad("only"));
}

TEST_F(Editor, ReformatRefusesAStartEqualToTheCount) {
  set_lines({"a", "b", "c"});
  // The start must have a line below it to join with, so the last line is refused and the prompt
  // returns with an empty field.
  run_out("R3\r");
  EXPECT_EQ(con.text_at(22, 21, 14), "Start line: **");
  EXPECT_EQ(con.row_text(23), std::string(80, ' '));
  EXPECT_EQ(con.cursor_column(), 33);
}

TEST_F(Editor, ReformatRefusesAnEndBeforeTheStart) {
  set_lines({"a", "b", "c"});
  // Start 2 is accepted; end 1 lies before it and end 4 past the list, so only the end is asked
  // again and the start stays on row 22.
  run_out("R2\r1\r4\r");
  EXPECT_EQ(con.text_at(22, 21, 14), "Start line: 2 ");
  EXPECT_EQ(con.text_at(23, 21, 12), "End line: **");
  EXPECT_EQ(con.cursor_column(), 31);
  // The earlier run changed no lines, so the same keys followed by a valid end of 3 now join b and
  // c.
  EXPECT_EQ(run("R2\r1\r4\r3\rN").count, 2);
  EXPECT_EQ(lines(3), (Lines{"a", "b c", ""}));
  EXPECT_EQ(con.beep_count(), 0);
}

}  // namespace
}  // namespace larder
