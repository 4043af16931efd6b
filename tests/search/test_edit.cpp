// The edit of a found recipe: the loop over the three views, cancelling,
// and the save, in place when no key changed and relinked when one did.
#include "search/search.h"
#include "search/search_test.h"
#include "format/record_bytes.h"

namespace larder::test {
namespace {

using Names = std::vector<std::string>;

class Edit : public SearchTest {
 protected:
  // Adds a name at each key wait on the command line, so a recipe that stays up for two keys is
  // listed twice. The choices after an edit add nothing.
  void collect_shown() {
    con->before_wait = [this] {
      if (at_command_line()) shown.push_back(name_shown());
    };
  }
  // Reads record n from the disk file, not from the session, so a test sees what was really saved.
  // Records count from 1 and share one length, so record 2 starts one length into the file.
  std::string record(int n) const {
    const int length = s->record_length();
    return read_file(file(".R")).substr(static_cast<std::size_t>((n - 1) * length), static_cast<std::size_t>(length));
  }
  std::string instructions(int n) const {
    return read_file(file(".RA"))
        .substr(static_cast<std::size_t>((n - 1) * kInstructionRecordLength), kInstructionRecordLength);
  }
  // Holds the link block of each record up to the highest; equal lists before and after a save
  // mean that no record was relinked.
  std::vector<std::string> link_blocks() const {
    std::vector<std::string> blocks;
    for (int n = 1; n <= s->heads.highest_record; ++n) blocks.push_back(record(n).substr(0, kLinkBlockLength));
    return blocks;
  }
  static std::string padded(std::string text, int width) {
    text.resize(static_cast<std::size_t>(width), ' ');
    return text;
  }
  void expect_after_edit_choices() const {
    EXPECT_EQ(con->text_at(22, 18, 44), "Choices: (P)rint, Mar(K), (B)ack, (F)orward,");
    EXPECT_EQ(con->text_at(23, 18, 30), "(C)hange Search, (M)ain Menu: ");
  }
  // Every text the edit loop offered, in order.
  void collect_edit_choices() {
    // Runs before each key wait, so a refused key puts the same text in the list twice.
    con->before_wait = [this] {
      if (con->text_at(23, 21, 35) == "(N)o more changes, <CTRL>(Q)ancel: ")
        edit_choices.push_back(trimmed(con->text_at(22, 21, 40)));
    };
  }
  Names shown;
  std::vector<std::string> edit_choices;
};

TEST_F(Edit, OnlyOccasionChangedRewritesTheRecordInPlace) {
  open("browse");
  const std::string pointers = read_file(file(".RPO"));
  const std::string available = read_file(file(".RAV"));
  const std::vector<std::string> links = link_blocks();
  const std::string before = record(1);
  collect_edit_choices();
  con->type("1\rE12\rHARVEST SUPPER\r\rN");
  run_out();
  EXPECT_EQ(disk->writes_done(), 2);  // the record and its instructions
  EXPECT_EQ(read_file(file(".RPO")), pointers);
  EXPECT_EQ(read_file(file(".RAV")), available);
  EXPECT_EQ(link_blocks(), links);
  const std::string after = record(1);
  EXPECT_EQ(after.substr(173, 22), padded("HARVEST SUPPER", 22));
  EXPECT_EQ(after.substr(0, 173), before.substr(0, 173));
  // The field takes bytes 173 to 194, so the three checks together cover the whole record.
  EXPECT_EQ(after.substr(195), before.substr(195));
  EXPECT_EQ(check().status, 0) << check().output;
  EXPECT_EQ(edit_choices, (std::vector<std::string>{"(L)ist Ingredients, (I)nstructions,"}));
  // The saved recipe on its form, with the choices after an edit.
  EXPECT_EQ(con->text_at(15, 34, 14), "HARVEST SUPPER");
  EXPECT_EQ(con->text_at(1, 24, 33), "RECIPE  1  IN FILE BROWSE KITCHEN");
  expect_after_edit_choices();
  EXPECT_EQ(letter_of(s->mode_letter), 'S');
}

TEST_F(Edit, AKeyTypedAgainWithOtherPaddingIsNoChange) {
  for (const char* keys : {"2\rAPPLES  \r", "1\rAPPLE PIE\r", "1\rAPPLE PIE   \r", "5\rGRANDMA ROSE \r"}) {
    SCOPED_TRACE(keys);
    open("browse");
    const std::string pointers = read_file(file(".RPO"));
    const std::vector<std::string> links = link_blocks();
    // The disk outlives open(), so the count is measured from a starting value for each case.
    const int writes = disk->writes_done();
    con->type(std::string("1\rE") + keys + "\rN");
    run_out();
    EXPECT_EQ(disk->writes_done() - writes, 2);
    EXPECT_EQ(read_file(file(".RPO")), pointers);
    EXPECT_EQ(link_blocks(), links);
    EXPECT_EQ(check().status, 0) << check().output;
    expect_after_edit_choices();
  }
}

TEST_F(Edit, TheIndexesAreUpdatedOnlyWhenAKeyChanged) {
  // The first write fails, so the screen stays as the save left it.
  for (const auto& [keys, relinked] :
       std::vector<std::pair<std::string, bool>>{{"12\rHARVEST\r", false}, {"1\rPEACH PIE\r", true}}) {
    SCOPED_TRACE(keys);
    open("browse");
    con->type("1\rE" + keys + "\rN");
    disk->fail_writes_from(1);
    EXPECT_THROW(search_screen(*s), DeviceError);
    disk->clear_faults();
    // The message must be there in one case and absent in the other, hence the comparison with
    // relinked.
    EXPECT_EQ(con->text_at(23, 21, 34) == "Updating sort and search indexes. ", relinked);
    if (relinked) {
      EXPECT_EQ(con->row_text(22), std::string(80, ' '));
    }
  }
}

TEST_F(Edit, ARenamedRecipeMovesAndForwardGoesOnFromItsFormerPlace) {
  open("browse");
  collect_shown();
  // A search without criteria walks in name order. The first F goes on from the old place to APPLE
  // TART, and the fourth meets the edited recipe again under its new name.
  con->type(search_keys({}) + "E1\rPEACH PIE\r\rN" + "FFFFF");
  run_out();
  EXPECT_EQ(shown, (Names{"APPLE PIE", "APPLE TART", "BEEF STEW", "PANCAKES", "PEACH PIE", "PIE CRUST"}));
  EXPECT_EQ(check().status, 0) << check().output;
  // Out of the A/M-R bucket of NAME, into P/A-F behind PANCAKES.
  EXPECT_EQ(s->heads.head[3], 10);
  EXPECT_EQ(s->heads.head[76], 2);
  // Record 2, PANCAKES, now points forward to record 1. After its first byte, record 1 holds 0000
  // for no next record and 0002 for the one before it.
  EXPECT_EQ(record(2).substr(1, 4), "0001");
  EXPECT_EQ(record(1).substr(0, 9), "100000002");
  EXPECT_EQ(record(1).substr(41, 31), padded("PEACH PIE", 31));
  EXPECT_EQ(s->heads.recipe_count, 11);
  EXPECT_EQ(live_names().count("PEACH PIE"), 1u);
  EXPECT_EQ(live_names().count("APPLE PIE"), 0u);
}

TEST_F(Edit, TheCriteriaSurviveARelinkingSave) {
  // Linking moves the recipe in its chains; with the Name criterion A
  // the walk must still pass APPLE TART and end after it.
  open("browse");
  collect_shown();
  con->type(search_keys({{1, "A"}}) + "E1\rPEACH PIE\r\rN" + "FF");
  run_out();
  EXPECT_EQ(shown, (Names{"APPLE PIE", "APPLE TART"}));
  EXPECT_EQ(con->text_at(22, 21, 34), "Recipe not found. CHOICES: (B)ack,");
  EXPECT_EQ(s->search.criteria.field[1], "A");
  EXPECT_EQ(check().status, 0) << check().output;
}

TEST_F(Edit, AChoiceFieldEditedDoesNotChangeTheSearch) {
  // Entering Meal(s) writes its words where the criteria are; Forward
  // must still look for BRUNCH or SNACK.
  open("browse");
  collect_shown();
  // The search is for codes 2 and 5. Storing 4 takes this recipe out of that search, yet PIZZA and
  // QUICHE must still come up.
  con->type(search_keys({{7, "25"}}) + "E7\r4\r\rN" + "FF");
  run_out();
  EXPECT_EQ(shown, (Names{"PANCAKES", "PIZZA", "QUICHE"}));
  EXPECT_EQ(s->search.criteria.field[7], "25");
  EXPECT_EQ(record(2).substr(158, 3), "4  ");
  EXPECT_EQ(check().status, 0) << check().output;
}

TEST_F(Edit, TheLoopOffersTheOtherViewsAndEditsEachOfThem) {
  open("browse");
  collect_edit_choices();
  con->type("1\rE\r");                      // the form: nothing changed
  con->type("L17\r3\rCUPS FLOUR\r\r");      // ingredient line 17
  con->type("IE2\rBake 50 minutes.\r\rN");  // instruction line 2
  // The loop waits five times, for L, I, Z, X and the last N; the N on the line above is taken by
  // the instruction editor. Z is refused with the beep and the same text is offered again.
  con->type("ZX\rN");
  run_out();
  EXPECT_EQ(edit_choices,
            (std::vector<std::string>{"(L)ist Ingredients, (I)nstructions,", "Inde(X), (I)nstructions,",
                                      "Inde(X), (L)ist of Ingredients,", "Inde(X), (L)ist of Ingredients,",
                                      "(L)ist Ingredients, (I)nstructions,"}));
  EXPECT_EQ(con->beep_count(), 1);
  // Though two views were changed, the save at the end writes the record once and the instructions
  // once.
  EXPECT_EQ(disk->writes_done(), 2);
  EXPECT_EQ(record(1).substr(297, 35), padded("3 CUPS FLOUR", 35));
  EXPECT_EQ(instructions(1).substr(47, 47), padded("Bake 50 minutes.", 47));
  EXPECT_EQ(instructions(1).substr(0, 47), padded("Heat the oven to 425 degrees.", 47));
  EXPECT_EQ(check().status, 0) << check().output;
  expect_after_edit_choices();
}

TEST_F(Edit, CancelledAfterAResizeTheRecipeComesBackAsStored) {
  open("browse");
  std::vector<std::string> asked;
  con->before_wait = [&] {
    if (con->text_at(23, 21, 29) == "Go back to original servings?") asked.push_back(con->text_at(23, 21, 37));
  };
  // R4 resizes 8 servings to 4; E asks about the original servings and N keeps the 4. Ctrl-Q then
  // drops both the edit and the resize, so L shows 6 APPLES, as stored.
  con->type("1\rR4\rEN\x11L");
  run_out();
  EXPECT_EQ(asked, (std::vector<std::string>{"Go back to original servings? (Y/N): "}));
  EXPECT_FALSE(s->resized);
  EXPECT_EQ(s->table.at(1, 15), "8  ");
  EXPECT_EQ(con->text_at(1, 63, 3), "8  ");
  EXPECT_EQ(con->text_at(4, 29, 16), "6 APPLES, SLICED");
  EXPECT_EQ(disk->writes_done(), 0);
  EXPECT_EQ(s->history[1], 1);
  EXPECT_EQ(s->history[2], 0);
  EXPECT_EQ(con->text_at(24, 10, 30), "(C)hange Search, (M)ain Menu: ");
}

TEST_F(Edit, CtrlQAnywhereInTheEditAbandonsIt) {
  // Ctrl-Q comes at the loop's prompt after a change, in the middle of a field, at the line
  // number, and in the instructions.
  for (const char* keys : {"12\rX\r\r\x11", "12\rXY\x11", "\x11", "\rI\x11"}) {
    SCOPED_TRACE(keys);
    open("browse");
    con->type(std::string("1\rE") + keys);
    run_out();
    EXPECT_EQ(disk->writes_done(), 0);
    EXPECT_EQ(letter_of(s->mode_letter), 'S');
    EXPECT_EQ(con->text_at(15, 34, 12), "THANKSGIVING");
    EXPECT_EQ(con->text_at(22, 10, 54), "(E)dit, (D)elete, (P)rint, (B)ack, (F)orward, Inde(x),");
    EXPECT_EQ(s->table.at(1, 12), padded("THANKSGIVING", 22));
  }
}

TEST_F(Edit, AResizedRecipeIsSavedWithItsServingsAndQuantities) {
  open("browse");
  con->type("1\rR100\rEN\rNK");
  run_out();
  const std::string r = record(1);
  EXPECT_EQ(r.substr(259, 3), "100");
  // From 8 to 100 servings is a factor of 12.5: 6 apples become 75, and 1/2 cup becomes 6-1/4.
  EXPECT_EQ(r.substr(262, 35), padded("75 APPLES, SLICED", 35));
  EXPECT_EQ(r.substr(332, 35), padded("6-1/4 CUP SUGAR", 35));
  EXPECT_EQ(r.substr(367, 35), padded("112 CUPS FLOUR, SIFTED WITH SALT", 35));
  EXPECT_EQ(check().status, 0) << check().output;
  // The flag survives the save: the mark holds the servings.
  ASSERT_EQ(s->marked.count, 1);
  EXPECT_EQ(s->marked.entries[1].servings, 100.0f);
  expect_after_edit_choices();
}

TEST_F(Edit, ShortLayoutSavesStraightAfterTheFirstChange) {
  open("short");
  collect_edit_choices();
  // No N is typed: with no other views to offer, the empty Return goes straight to the save, and
  // the one write is the record.
  con->type("1\rE12\rSUMMER\r\r");
  run_out();
  EXPECT_TRUE(edit_choices.empty());
  EXPECT_EQ(disk->writes_done(), 1);
  EXPECT_EQ(record(1).substr(173, 22), padded("SUMMER", 22));
  EXPECT_EQ(check().status, 0) << check().output;
  expect_after_edit_choices();
}

TEST_F(Edit, TheChoicesAfterAnEdit) {
  // Other keys are ignored without a sound; K marks; B with nothing older
  // keeps the choices; F goes on; C and M leave.
  open("browse");
  con->type("1\rE\rNZK?B");
  run_out();
  EXPECT_EQ(con->beep_count(), 0);
  EXPECT_EQ(s->marked.count, 1);
  expect_after_edit_choices();
  open("browse");
  // Opened by its number, the recipe is followed in record order, so F brings up record 2.
  con->type("1\rE\rNF");
  run_out();
  EXPECT_EQ(name_shown(), "PANCAKES");
  open("browse");
  // B steps back from PIE CRUST to PANCAKES, and the ordinary command line returns with it.
  con->type(search_keys({{1, "P"}}) + "FE\rNB");
  run_out();
  EXPECT_EQ(name_shown(), "PANCAKES");
  EXPECT_EQ(con->text_at(24, 10, 30), "(C)hange Search, (M)ain Menu: ");
  open("browse");
  con->type("1\rE\rNC");
  run_out();
  EXPECT_EQ(con->text_at(22, 10, 43), "press <Return> to search by index criteria,");
  open("browse");
  con->type("1\rE\rNM");
  // M makes the search screen return normally, so run_out(), which expects ProgramEnd, would fail
  // here.
  EXPECT_NO_THROW(search_screen(*s));
}

}  // namespace
}  // namespace larder::test
