/*
 * Queues keys on a scripted console, lets a screen primitive consume them, then reads back the
 * cells, cursor, colours and beeps that console holds. edit_field is given a row but takes its
 * start column from the cursor, so those tests place the cursor before the call. When the queued
 * keys run out, the next key wait throws ProgramEnd, which several tests use to look at a field
 * halfway through its entry.
 */
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/scripted_console.h"
#include "screen/primitives.h"

namespace larder {
namespace {

struct Screen : ::testing::Test {
  ScriptedConsole con;
  Ui ui{con};
};

TEST(UpcaseKey, OnlySingleLowerCaseLettersChange) {
  EXPECT_EQ(upcase_key("q"), "Q");
  EXPECT_EQ(upcase_key("Q"), "Q");
  EXPECT_EQ(upcase_key("1"), "1");
  EXPECT_EQ(upcase_key("\x1b"), "\x1b");
  EXPECT_EQ(upcase_key(extended_key('q')), extended_key('q'));
}

TEST_F(Screen, AskYesNoBeepsAtOtherKeysAndEchoesTheAnswer) {
  con.move_cursor(14, 22);
  con.type("xy");
  // The x is refused with the one beep; the y is accepted and echoed in upper case.
  EXPECT_TRUE(ask_yes_no(ui, "Change printer parameters"));
  EXPECT_EQ(con.text_at(14, 22, 35), "Change printer parameters? (Y/N): Y");
  EXPECT_EQ(con.beep_count(), 1);
}

TEST_F(Screen, FieldEditorFillsTypesAndRepaintsOnReturn) {
  con.move_cursor(5, 10);
  con.type("ab");
  con.press(extended_key(extended::left));
  // After a and b, the letters c to h fill the eight places, so i and j are dropped before Return.
  con.type("\"cdefghij\r");
  // a ninth key is ignored; quote and cursor keys change nothing
  FieldResult r = edit_field(ui, 5, 8);
  EXPECT_EQ(r.text, "ABCDEFGH");
  EXPECT_EQ(r.key, "\r");
  EXPECT_EQ(con.text_at(5, 10, 10), "ABCDEFGH  ");
  EXPECT_EQ(con.cursor_column(), 19);
}

// Tab, Ctrl-L, form feed and the rest would be stored as invisible bytes
// and act on the printer: they are neither stored nor echoed.
TEST_F(Screen, FieldEditorIgnoresControlCodes) {
  con.move_cursor(5, 10);
  con.type("a\t\x0c\x01\x7f");  // 127 reaches the editor only from a script
  // The explicit length matters: a view made from the bare literal would stop at the null and be
  // empty.
  con.type(std::string_view("\0", 1));
  // The literal is split because a hex escape takes in every hex digit that follows, so the c
  // would become part of the code before it.
  con.type(
      "b\x1a\x13"
      "c\r");
  FieldResult r = edit_field(ui, 5, 8, '*', true);
  EXPECT_EQ(r.text, "abc");
  EXPECT_EQ(con.text_at(5, 10, 9), "abc      ");
  EXPECT_EQ(con.beep_count(), 0);
}

TEST_F(Screen, FieldEditorShowsAsterisksThenClearsThemAtTheEnd) {
  con.move_cursor(5, 10);
  con.type("ab");
  EXPECT_THROW(edit_field(ui, 5, 8), ProgramEnd);  // script ends mid-field
  // The throw leaves the fill standing, which shows that it is Return that wipes it in the second
  // half.
  EXPECT_EQ(con.text_at(5, 10, 9), "AB****** ");
  con.move_cursor(6, 10);
  con.type("ab\r");
  edit_field(ui, 6, 8);
  EXPECT_EQ(con.text_at(6, 10, 10), "AB        ");
}

TEST_F(Screen, BackspaceRemovesOneCharacterOrRepaintsTheField) {
  con.move_cursor(5, 10);
  con.type("abc\bX\r");
  EXPECT_EQ(edit_field(ui, 5, 8).text, "ABX");
  con.move_cursor(6, 10);
  con.type("abc\b");
  EXPECT_THROW(edit_field(ui, 6, 8), ProgramEnd);
  EXPECT_EQ(con.text_at(6, 10, 8), "AB******");
  EXPECT_EQ(con.cursor_column(), 12);
  con.move_cursor(7, 10);
  con.type("a\b");
  EXPECT_THROW(edit_field(ui, 7, 8), ProgramEnd);
  EXPECT_EQ(con.text_at(7, 10, 8), "********");
  EXPECT_EQ(con.cursor_column(), 10);
}

TEST_F(Screen, CtrlQReturnsAtOnceLeavingTheFill) {
  con.move_cursor(5, 10);
  con.type("ab\x11");
  FieldResult r = edit_field(ui, 5, 8);
  EXPECT_EQ(r.text, "AB");
  EXPECT_EQ(r.key, "\x11");
  EXPECT_EQ(con.text_at(5, 10, 8), "AB******");
}

TEST_F(Screen, BlankFilledFieldReturnsAtItsLastCharacter) {
  con.move_cursor(3, 18);
  // 46 letters and the b make 47, the field's width, so the call returns without waiting for
  // Return and the c stays queued.
  std::string line(46, 'a');
  con.type(line + "bc");
  FieldResult r = edit_field(ui, 3, 47, ' ', true);
  EXPECT_EQ(r.text, line + "b");
  EXPECT_EQ(r.key, "b");
  EXPECT_TRUE(con.keys_left());
}

TEST_F(Screen, KeepCaseLeavesLettersAlone) {
  con.move_cursor(3, 18);
  con.type("abc\r");
  EXPECT_EQ(edit_field(ui, 3, 10, '*', true).text, "abc");
}

TEST_F(Screen, ResumeFieldContinuesAfterTheGivenText) {
  con.move_cursor(4, 18);
  con.write_text("word");
  con.type("s\r");
  // The start column is passed in here, and the given text counts as typed: s lands in column 22,
  // after the four letters from 18.
  FieldResult r = resume_field(ui, 4, 18, 47, ' ', true, "word");
  EXPECT_EQ(r.text, "words");
  EXPECT_EQ(con.text_at(4, 18, 6), "words ");
}

TEST_F(Screen, FramesSpanTheirColumns) {
  // The left and right columns add up to 79: 5 goes with 74, and 10 with 69 in the second frame.
  draw_frame(ui, 2, 5, 17);
  // The cast is needed where plain char is signed, since codes above 127 would compare as negative
  // numbers.
  EXPECT_EQ(static_cast<unsigned char>(con.cell(2, 5).ch), 201);
  EXPECT_EQ(static_cast<unsigned char>(con.cell(2, 74).ch), 187);
  EXPECT_EQ(static_cast<unsigned char>(con.cell(10, 5).ch), 186);
  EXPECT_EQ(static_cast<unsigned char>(con.cell(10, 74).ch), 186);
  EXPECT_EQ(static_cast<unsigned char>(con.cell(18, 5).ch), 200);
  EXPECT_EQ(static_cast<unsigned char>(con.cell(18, 74).ch), 188);
  EXPECT_EQ(con.cell(2, 75).ch, ' ');
  EXPECT_EQ(con.cell(19, 5).ch, ' ');
  EXPECT_FALSE(con.cursor_visible());
  draw_frame(ui, 2, 10, 19);
  EXPECT_EQ(static_cast<unsigned char>(con.cell(2, 10).ch), 201);
  EXPECT_EQ(static_cast<unsigned char>(con.cell(2, 69).ch), 187);
  EXPECT_EQ(con.cell(2, 5).ch, ' ');
}

TEST_F(Screen, CentringRecordsTheColumn) {
  con.move_cursor(18, 1);
  print_centred(ui, "Entry required");
  // (80 - 14) / 2 + 1 = 34; for length 9, half of 71 is cut to 35, which gives 36.
  EXPECT_EQ(ui.centre_column, 34);
  EXPECT_EQ(con.text_at(18, 34, 14), "Entry required");
  EXPECT_EQ(con.cursor_row(), 19);
  EXPECT_EQ(centred_column(9), 36);  // odd lengths round down
}

TEST_F(Screen, CentringCutsATextLongerThanTheRow) {
  const std::string text = std::string(80, 'A') + std::string(120, 'B');
  con.move_cursor(3, 1);
  print_centred(ui, text);
  EXPECT_EQ(ui.centre_column, 1);
  EXPECT_EQ(con.text_at(3, 1, 80), std::string(80, 'A'));
  EXPECT_EQ(con.text_at(4, 1, 80), std::string(80, ' '));
  // Filling all 80 columns already carries the cursor to the next row, so one more line feed would
  // leave it on 5.
  EXPECT_EQ(con.cursor_row(), 4);
}

TEST_F(Screen, AlertBlinksInBothMonitorKinds) {
  set_role(ui, ColourRole::alert);
  EXPECT_EQ(con.foreground(), 31);
  EXPECT_EQ(con.background(), 0);
  ui.colour_monitor = 'Y';
  set_role(ui, ColourRole::alert);
  EXPECT_EQ(con.foreground(), 28);
  EXPECT_EQ(con.background(), 1);
}

TEST_F(Screen, ColourAnswerTurnsTheScreenBlue) {
  con.type("Y");
  ask_colour_monitor(ui);
  EXPECT_EQ(ui.colour_monitor, 'Y');
  EXPECT_EQ(con.cell(3, 18).bg, 1);  // cleared after the answer
  EXPECT_EQ(con.cell(3, 18).ch, ' ');
  ScriptedConsole mono;
  Ui mui{mono};
  mono.type("N");
  ask_colour_monitor(mui);
  EXPECT_EQ(mono.text_at(3, 18, 40), "Are you using a color monitor? (Y/N): N ");
}

TEST_F(Screen, ClearRowsBlanksFromTheCursorAndShowsIt) {
  con.move_cursor(20, 1);
  con.write_text(std::string(80, 'x'));
  con.write_text(std::string(80, 'y'));
  con.move_cursor(20, 1, false);
  clear_rows(ui, 1);
  EXPECT_EQ(con.text_at(20, 1, 79), std::string(79, ' '));
  // Column 80 keeps its x: the blanking covers 79 columns, and the cursor still ends on the next
  // row.
  EXPECT_EQ(con.cell(20, 80).ch, 'x');
  EXPECT_EQ(con.text_at(21, 1, 3), "yyy");
  EXPECT_EQ(con.cursor_row(), 21);
  EXPECT_TRUE(con.cursor_visible());
}

TEST_F(Screen, PromptsAppearWhereTheyBelong) {
  con.type(" ");
  pause_any_key(ui);
  EXPECT_EQ(con.text_at(14, 27, 27), "Press any key to continue: ");
  // This prompt and the next are placed from the cursor, two rows below it at column 15: row 5
  // gives 7, and row 9 gives 11.
  con.move_cursor(5, 1);
  con.type("\x1b");
  EXPECT_EQ(pause_or_cancel(ui), "\x1b");
  EXPECT_EQ(con.text_at(7, 15, 47), "Press <RETURN> to continue or <Esc> to cancel: ");
  con.move_cursor(9, 1);
  con.type("\r");
  pause_return(ui);
  EXPECT_EQ(con.text_at(11, 15, 28), "Press <Return> to continue: ");
}

}  // namespace
}  // namespace larder
