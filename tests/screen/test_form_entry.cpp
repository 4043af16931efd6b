/*
 * Drives field entry with scripted keys and checks the stored text, the screen and the key left in
 * ui.ending_key. Keys are queued with con.type before enter_field, enter_fields or change_fields
 * reads them. When the script runs out in the middle of an entry the console throws ProgramEnd,
 * which the tests use to look at hints and half-filled fields before entering the field again in
 * full. The mode letter selects the rules: A amends a recipe, while S and P enter search criteria.
 */
#include <string>

#include "test_form_fixture.h"

namespace larder::test {
namespace {

const std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST_F(FormTest, NameFollowsTheLetterRule) {
  struct Case {
    char mode;
    const char* keys;
    const char* stored;
    const char* ending;
  };
  // Criteria names take letters and blanks, so 1a and a1 are refused and the next text is read
  // instead. An empty name is accepted as a criterion but asked for again when amending. In mode
  // A, Ctrl-Q ends the entry even with a text like 1A, which is stored.
  for (Case c : {Case{'S', "p\r", "P", "\r"}, Case{'S', "1a\rb\r", "B", "\r"}, Case{'S', "a1\rb\r", "B", "\r"},
                 Case{'S', "a b\r", "A B", "\r"}, Case{'S', "\r", "", "\r"}, Case{'P', "ab\x1b", "AB", "\x1b"},
                 // criteria entry edits a bad text again even after Ctrl-Q
                 Case{'S',
                      "1a\x11"
                      "b\r",
                      "B", "\r"},
                 Case{'A', "\r\rx\r", "X", "\r"}, Case{'A', "1a\x11", "1A", "\x11"}}) {
    mode(c.mode);
    // The old value makes sure that an empty result comes from the entry itself.
    line(1) = "OLD";
    con.type(c.keys);
    enter_field(ui, 1);
    EXPECT_EQ(line(1), c.stored) << c.mode << ' ' << c.keys;
    EXPECT_EQ(ui.ending_key, c.ending) << c.keys;
    // No keys may be left over, which shows that the refused attempts were read too.
    EXPECT_FALSE(con.keys_left()) << c.keys;
  }
  EXPECT_EQ(con.beep_count(), 0);  // refusals are silent
}

TEST_F(FormTest, NameTakesThirtyCharacters) {
  mode('S');
  // The 31st letter is dropped and Return still ends the entry.
  con.type(std::string(31, 'a') + "\r");
  enter_field(ui, 1);
  EXPECT_EQ(line(1), std::string(30, 'A'));
  EXPECT_EQ(con.text_at(3, 34, 31), std::string(30, 'A') + " ");
}

TEST_F(FormTest, AmendEntrySaysEntryRequiredUntilAccepted) {
  mode('A');
  show_form(ui);
  // The empty Return is refused and brings up the message. The x is then typed without an end, so
  // the script runs out while the message is still showing.
  con.type("\rx");
  EXPECT_THROW(enter_field(ui, 1), ProgramEnd);
  EXPECT_EQ(con.text_at(18, 34, 14), "Entry required");
  EXPECT_EQ(con.cell(18, 34).fg, 15);       // heading
  EXPECT_EQ(con.row_text(20), blanks(80));  // the search-speed hint is for criteria only
  // Places not yet filled show asterisks, 29 of them behind one letter in a field of 30.
  EXPECT_EQ(con.text_at(3, 34, 30), "X" + std::string(29, '*'));
  // Entry starts afresh after the interruption, so the earlier x does not join this one.
  con.type("x\r");
  enter_field(ui, 1);
  EXPECT_EQ(line(1), "X");
  // The message stood on the frame's bottom line, so removing it has to put the line's characters
  // back, not blanks.
  for (int c = 33; c <= 48; ++c) EXPECT_EQ(ch(18, c), 205) << c;
}

TEST_F(FormTest, HelpTextsOfTheKeyFields) {
  mode('S');
  show_form(ui);
  con.type("a");
  EXPECT_THROW(enter_field(ui, 2), ProgramEnd);
  EXPECT_EQ(con.text_at(20, 7, 68), "At least one entry in fields 1-5 greatly increases the search speed.");
  EXPECT_EQ(con.text_at(18, 34, 14), std::string(14, static_cast<char>(205)));
  con.type("a\r");
  enter_field(ui, 2);
  // The hint goes as soon as the field is accepted. Otherwise it would still stand there for the
  // next field.
  EXPECT_EQ(con.row_text(20), std::string(80, ' '));

  con.type("a");
  EXPECT_THROW(enter_field(ui, 3), ProgramEnd);
  EXPECT_EQ(con.text_at(20, 1, 79), blanks(79));  // no search-speed hint for field 3
  EXPECT_EQ(con.text_at(21, 11, 60), " Preparation Method:  e.g., Baked, Broiled, Fried, Poached, ");
  EXPECT_EQ(con.text_at(22, 11, 19), " Sauteed, Uncooked ");
  con.type("a\r");
  enter_field(ui, 3);

  mode('A');
  con.type("a");
  EXPECT_THROW(enter_field(ui, 4), ProgramEnd);
  EXPECT_EQ(con.text_at(20, 15, 53), "E.G., French, Italian, American, Mexican, Vegetarian,");
  EXPECT_EQ(con.text_at(21, 15, 30), "Contemporary, Nouvelle, Creole");
  con.type("a\r");
  enter_field(ui, 4);
  for (int r = 20; r <= 23; ++r) EXPECT_EQ(con.row_text(r), std::string(80, ' ')) << r;
  EXPECT_EQ(line(4), "A");
}

TEST_F(FormTest, MealsAreCheckedCodesShownAsWords) {
  mode('S');
  show_form(ui);
  // The codes keep the order in which they were typed: 7 gives PICNIC first, then 1 gives
  // BREAKFAST. Slot 1 stores the digits and slot 2 the words.
  con.type("71");
  EXPECT_THROW(enter_field(ui, 7), ProgramEnd);
  EXPECT_EQ(con.text_at(20, 15, 10), "(1)BREAKFA");
  EXPECT_EQ(con.text_at(10, 34, 4), "71* ");
  con.type("71\r");
  enter_field(ui, 7);
  EXPECT_EQ(line(7), "71");
  EXPECT_EQ(ui.table.at(2, 7), "PICNIC, BREAKFAST");
  EXPECT_EQ(con.text_at(10, 34, 18), "PICNIC, BREAKFAST ");
  for (int r = 20; r <= 22; ++r) EXPECT_EQ(con.row_text(r), std::string(80, ' ')) << r;

  // Meals are numbered 1 to 7, so 8 and 0 are refused without a beep. Repeated codes are accepted,
  // and three of them fill the field.
  con.type("8\r0\r111\r");
  enter_field(ui, 7);
  EXPECT_EQ(line(7), "111");
  EXPECT_EQ(ui.table.at(2, 7), "BREAKFAST, BREAKFAST, BREAKFAST");
  EXPECT_EQ(con.text_at(10, 34, 31), "BREAKFAST, BREAKFAST, BREAKFAST");
  EXPECT_FALSE(con.keys_left());
  EXPECT_EQ(con.beep_count(), 0);
}

TEST_F(FormTest, EmptyingAChoiceFieldErasesItsWords) {
  mode('P');
  show_form(ui);
  line(8) = "13";
  ui.table.at(2, 8) = "HORS D'OEUVRE, MAIN";
  show_choice_field(ui, 8);
  EXPECT_EQ(con.text_at(11, 34, 19), "HORS D'OEUVRE, MAIN");
  con.type("\r");
  enter_field(ui, 8);
  EXPECT_EQ(line(8), "");
  // The words in slot 2 have to go together with the code, or they would outlast the criterion
  // they came from.
  EXPECT_EQ(ui.table.at(2, 8), "");
  EXPECT_EQ(con.text_at(11, 34, 26), blanks(26));
}

// A recipe being amended leaves the criteria of the walk it was found by.
TEST_F(FormTest, AmendingAChoiceFieldKeepsTheCriteria) {
  mode('A');
  show_form(ui);
  line(8) = "13";
  // This value differs from anything the codes typed below would write, so an overwritten
  // criterion would show.
  ui.table.at(2, 8) = "3";
  con.type("\r");
  enter_field(ui, 8);
  EXPECT_EQ(line(8), "");
  EXPECT_EQ(con.text_at(11, 34, 26), blanks(26));
  con.type("2\r");
  enter_field(ui, 8);
  EXPECT_EQ(line(8), "2");
  EXPECT_EQ(con.text_at(11, 34, 9), "APPETIZER");
  EXPECT_EQ(ui.table.at(2, 8), "3");
}

TEST_F(FormTest, EffortSharesItsRowWithTime) {
  mode('S');
  show_form(ui);
  // There are three effort words, so 4 is refused and 2 is taken.
  con.type("4\r2\r");
  enter_field(ui, 10);
  EXPECT_EQ(line(10), "2");
  EXPECT_EQ(con.text_at(13, 34, 8), "AVERAGE ");
  EXPECT_EQ(con.text_at(13, 50, 9), "11. Time:");
  con.type("\r");
  enter_field(ui, 10);
  EXPECT_EQ(line(10), "");
  // Nine blanks cover DIFFICULT, the longest effort word. Clearing has to stop before column 50,
  // where the time's label stands on the same row.
  EXPECT_EQ(con.text_at(13, 34, 9), blanks(9));
  EXPECT_EQ(con.text_at(13, 50, 9), "11. Time:");
}

TEST_F(FormTest, TimeIsStoredAsTyped) {
  mode('S');
  show_form(ui);
  // The time is not checked on entry. ABC is stored as it stands and later counts as 0 hours.
  con.type("abc");
  EXPECT_THROW(enter_field(ui, 11), ProgramEnd);
  EXPECT_EQ(con.text_at(20, 23, 35), "Hours and minutes in the form HH:MM");
  EXPECT_EQ(con.text_at(13, 60, 5), "ABC**");
  con.type("abc\r");
  enter_field(ui, 11);
  EXPECT_EQ(line(11), "ABC");
  EXPECT_FLOAT_EQ(time_to_hours(line(11)), 0.0f);
  EXPECT_EQ(con.row_text(20), std::string(80, ' '));
}

TEST_F(FormTest, FoodGroupOccasionAndComments) {
  mode('S');
  show_form(ui);
  con.type("meat");
  EXPECT_THROW(enter_field(ui, 6), ProgramEnd);
  EXPECT_EQ(con.text_at(20, 15, 47), "Meat, Poultry, Fish, Seafood, Vegetable, Pasta,");
  EXPECT_EQ(con.text_at(21, 15, 38), "Grain, Legume, Fruit, Dairy, Egg, Etc.");
  con.type("meat\r");
  enter_field(ui, 6);
  EXPECT_EQ(line(6), "MEAT");
  EXPECT_EQ(con.row_text(21), std::string(80, ' '));

  con.type("party\r");
  enter_field(ui, 12);
  EXPECT_EQ(line(12), "PARTY");
  EXPECT_EQ(con.text_at(15, 34, 6), "PARTY ");

  con.type("x");
  EXPECT_THROW(enter_field(ui, 13), ProgramEnd);
  EXPECT_EQ(con.text_at(20, 11, 57), "Fields 13 and 14 work together.  Put one search selection");
  EXPECT_EQ(con.text_at(21, 11, 37), "in Field 13 and a second in Field 14.");
  con.type("x\r");
  enter_field(ui, 13);
  EXPECT_EQ(line(13), "X");

  mode('A');
  con.type("y");
  // The hint for field 14 depends on the mode: when amending it takes one row and says that
  // several entries are accepted.
  EXPECT_THROW(enter_field(ui, 14), ProgramEnd);
  EXPECT_EQ(con.text_at(20, 11, 60), "Fields 13 and 14 work together.  Multiple entries accepted. ");
  EXPECT_EQ(con.row_text(21), std::string(80, ' '));
  con.type("y\r");
  enter_field(ui, 14);
  EXPECT_EQ(line(14), "Y");
  for (int r = 20; r <= 22; ++r) EXPECT_EQ(con.row_text(r), std::string(80, ' ')) << r;
}

TEST_F(FormTest, ServesInAmendEntryMustBeAtLeastOne) {
  mode('A');
  ingredient_view();
  struct Case {
    const char* keys;
    const char* stored;
  };
  // The number at the start decides, so 2-3 passes as 2 and is stored whole. In the last case the
  // empty answer, 0, .5 and x are refused one after another until 6 is typed.
  for (Case c : {Case{"4\r", "4"}, Case{"2-3\r", "2-3"}, Case{"\r0\r.5\rx\r6\r", "6"}}) {
    line(15) = "1";
    con.type(c.keys);
    enter_field(ui, 15);
    EXPECT_EQ(line(15), c.stored) << c.keys;
    EXPECT_FALSE(con.keys_left()) << c.keys;
  }
  EXPECT_EQ(con.text_at(1, 63, 4), "6   ");
  line(15) = "4";
  // Ctrl-Q drops the typed 9 and keeps the old servings, whereas a name typed before Ctrl-Q is
  // stored.
  con.type("9\x11");
  enter_field(ui, 15);
  EXPECT_EQ(line(15), "4");
  EXPECT_EQ(ui.ending_key, "\x11");
}

TEST_F(FormTest, ServesIsPassedOverInCriteriaEntry) {
  mode('S');
  ingredient_view();
  // Clearing the key first shows that passing over the field neither reads a key nor sets this
  // one.
  ui.ending_key = "";
  enter_field(ui, 15);
  EXPECT_EQ(con.key_waits(), 0);
  EXPECT_EQ(ui.ending_key, "");
}

TEST_F(FormTest, AmendedIngredientLineHasQuantityBlankAndText) {
  mode('A');
  ingredient_view();
  struct Case {
    const char* keys;
    const char* stored;
    std::string screen;  // row 4 from column 24
  };
  // Quantity and text are two entries, joined by one blank. Without a quantity that blank still
  // leads the line, and without a text the line becomes empty, even if a quantity was typed. On
  // the screen the quantity ends at column 29 and the text begins at column 31.
  const Case cases[] = {
      {"1-1/2\rcups flour\r", "1-1/2 CUPS FLOUR", " 1-1/2 CUPS FLOUR "},
      {"\rcups flour\r", " CUPS FLOUR", blanks(7) + "CUPS FLOUR "},
      {"2\r\r", "", blanks(18)},
      // refused forms are typed again
      {"1.5\r1/\r0\r1 1/2\r12\rsalt\r", "12 SALT", "    12 SALT" + blanks(7)},
      {"3/4\rcup sugar\x11", "3/4 CUP SUGAR", "   3/4 CUP SUGAR**"},
  };
  for (const Case& c : cases) {
    line(16) = "OLD";
    // The mark left in column 23 shows that drawing starts no further left than the quantity
    // field.
    mark_row(4);
    con.type(c.keys);
    enter_field(ui, 16);
    // Ctrl-Q during the text still stores the line, as the last case shows. The field's asterisks
    // are then left on the screen, because the line is not drawn again.
    EXPECT_EQ(line(16), c.stored) << c.keys;
    EXPECT_EQ(con.text_at(4, 23, 19), "#" + c.screen) << c.keys;
    EXPECT_FALSE(con.keys_left()) << c.keys;
  }
  EXPECT_EQ(ui.ending_key, "\x11");  // the text's ending key is passed on
  EXPECT_EQ(con.beep_count(), 0);
}

TEST_F(FormTest, CtrlQAtTheQuantityLeavesTheLine) {
  mode('A');
  ingredient_view();
  line(31) = "1 EGG";
  // At the quantity, Ctrl-Q leaves the old line as it was, unlike Ctrl-Q in the text. The field is
  // six wide, which matches the longest quantity accepted.
  con.type("2\x11");
  enter_field(ui, 31);
  EXPECT_EQ(line(31), "1 EGG");
  EXPECT_EQ(ui.ending_key, "\x11");
  EXPECT_EQ(con.text_at(19, 24, 6), "2*****");  // the last line is on row 19
}

TEST_F(FormTest, IngredientCriterionIsABlankAndTheText) {
  mode('S');
  ingredient_view();
  con.type("flour");
  EXPECT_THROW(enter_field(ui, 17), ProgramEnd);
  EXPECT_EQ(con.text_at(5, 31, 6), "FLOUR*");
  con.type("flour\r");
  enter_field(ui, 17);
  // The leading blank gives the criterion the same form as an ingredient line without a quantity.
  EXPECT_EQ(line(17), " FLOUR");
  // A second entry replaces the first instead of adding to it.
  con.type("sugar\r");
  enter_field(ui, 17);
  EXPECT_EQ(line(17), " SUGAR");
  EXPECT_EQ(con.text_at(5, 24, 12), blanks(7) + "SUGAR");
}

TEST_F(FormTest, EscapeEndsTheRangeAndOnlyFormLinesMayBeChanged) {
  mode('S');
  show_form(ui);
  // Known values in the later fields show that Escape at field 3 stops the range without clearing
  // them.
  for (int f = 4; f <= 14; ++f) line(f) = "KEEP";
  con.type("a\r");
  EXPECT_THROW(enter_fields(ui, 1, 14), ProgramEnd);
  EXPECT_EQ(con.text_at(24, 23, 35), "<ESC> when done, <CTRL> Q to cancel");

  show_form(ui);
  // Escape stores the C typed before it and goes on to the question for a line number, where the
  // script runs out.
  con.type("a\rb\rc\x1b");
  EXPECT_THROW(enter_fields(ui, 1, 14), ProgramEnd);
  EXPECT_EQ(con.text_at(22, 21, 39), "Enter the number of the line to change,");
  EXPECT_EQ(con.text_at(23, 21, 42), "<RETURN> when OK, or <CTRL>Q to cancel: **");
  EXPECT_EQ(con.row_text(24), std::string(80, ' '));
  EXPECT_EQ(con.row_text(20), std::string(80, ' '));  // the key-field hint went with field 3

  show_form(ui);
  con.type(
      "a\rb\rc\x1b"
      "15\r\r");
  enter_fields(ui, 1, 14);
  EXPECT_EQ(line(3), "C");
  for (int f = 4; f <= 14; ++f) EXPECT_EQ(line(f), "KEEP") << f;
  // The beep is for 15, which is not a line of the form view, as that ends at 14.
  EXPECT_EQ(con.beep_count(), 1);
  // The empty Return at the question ends the call, so its key is left here and not the earlier
  // Escape.
  EXPECT_EQ(ui.ending_key, "\r");
  EXPECT_EQ(con.row_text(22), std::string(80, ' '));
  EXPECT_EQ(con.row_text(23), std::string(80, ' '));
}

TEST_F(FormTest, CtrlQEndsTheRangeAtOnce) {
  mode('S');
  show_form(ui);
  con.type("a\rb\x11");
  enter_fields(ui, 1, 14);
  // Ctrl-Q keeps the text typed in the current field but skips the question for line numbers.
  EXPECT_EQ(line(2), "B");
  EXPECT_EQ(ui.ending_key, "\x11");
  EXPECT_EQ(con.text_at(22, 21, 5), blanks(5));
}

TEST_F(FormTest, ChangeFieldsTakesLineNumbersOfTheView) {
  mode('A');
  show_form(ui);
  line(1) = "SOUP";
  mark_row(24);
  // "1." names line 1; ".5" and 0 name none
  con.type("1.\rstew\r.5\r0\r11\r1:15\r\r");
  change_fields(ui);
  EXPECT_EQ(line(1), "STEW");
  EXPECT_EQ(line(11), "1:15");
  // One beep each for .5 and 0; the final empty Return ends the questions silently.
  EXPECT_EQ(con.beep_count(), 2);
  EXPECT_EQ(ui.ending_key, "\r");
  EXPECT_EQ(con.text_at(24, 1, 79), blanks(79));

  // Ctrl-Q inside a field ends the whole call, so no further line number is asked for.
  con.type("2\rab\x11");
  change_fields(ui);
  EXPECT_EQ(line(2), "AB");
  EXPECT_EQ(ui.ending_key, "\x11");
  EXPECT_FALSE(con.keys_left());

  ingredient_view();
  // Which numbers are valid depends on the view: 14 is refused here and 15 is taken. The beep
  // count runs on from the two above, so it reaches three.
  con.type("14\r15\r3\r\x11");
  change_fields(ui);
  EXPECT_EQ(line(15), "3");
  EXPECT_EQ(con.beep_count(), 3);
  EXPECT_EQ(ui.ending_key, "\x11");
}

TEST_F(FormTest, PrinterSelectionMayGoOnToIngredients) {
  mode('P');
  show_form(ui);
  // The Return accepts the form and brings up the ingredient question. Answering N leaves the form
  // view in place.
  con.type("\rN");
  change_fields(ui);
  EXPECT_EQ(con.text_at(22, 21, 42), "Search by additional ingredients? (Y/N): N");
  EXPECT_FALSE(ui.ingredient_search);
  EXPECT_EQ(first_line_of(ui.view), 1);

  show_form(ui);
  // An Escape left over from earlier entry must not cut the ingredient lines short; flour and
  // sugar are both still read.
  ui.ending_key = "\x1b";
  // Serves is passed over; Escape on line 17 goes to the line numbers
  con.type(
      "\rY"
      "flour\r"
      "sugar\x1b"
      "16\rsalt\r"
      "\r");
  change_fields(ui);
  EXPECT_TRUE(ui.ingredient_search);
  EXPECT_EQ(first_line_of(ui.view), 15);
  EXPECT_EQ(last_line_of(ui.view), 31);
  EXPECT_EQ(line(16), " SALT");
  EXPECT_EQ(line(17), " SUGAR");
  EXPECT_EQ(con.text_at(3, 32, 19), "LIST OF INGREDIENTS");
  EXPECT_FALSE(con.keys_left());  // the question is not asked twice
  EXPECT_EQ(ui.ending_key, "\r");
}

TEST_F(FormTest, IngredientQuestionOnlyForAFullLayoutSelection) {
  struct Case {
    char mode;
    bool full;
    const char* keys;
  };
  // The question needs mode P, the full layout and an end by Return. Each case fails exactly one
  // of these conditions.
  for (Case c : {Case{'S', true, "\r"}, Case{'P', false, "\r"}, Case{'P', true, "\x11"}}) {
    mode(c.mode);
    ui.full = c.full;
    ui.view = RecipeView::form;
    con.type(c.keys);
    change_fields(ui);
    EXPECT_EQ(con.text_at(22, 21, 6), blanks(6)) << c.mode << c.full;
  }
  // One key wait per case shows that no question was waiting for an answer.
  EXPECT_EQ(con.key_waits(), 3);
}

}  // namespace
}  // namespace larder::test
