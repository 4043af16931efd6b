// The search screen, the number prompt, the choice of the index, the walk
// with its key cut-off and Escape poll, and the two not-found dialogs.
#include <algorithm>
#include <cstdint>

#include "search/search.h"
#include "search/search_test.h"
#include "store/indexes.h"
#include "store/recipes.h"

namespace larder::test {
namespace {

using Names = std::vector<std::string>;

// Tests queue all their keys first and then run the screen until a key is wanted that was not
// typed. The screen as it stands at that last wait is what the checks after run_out() read.
class Search : public SearchTest {
 protected:
  // Collects the Name of every recipe that reaches the command line.
  void collect_shown() {
    // The hook runs at the last wait too, where no key is left, so a recipe reached by the final
    // key is still collected. A recipe shown again by (B)ack is collected again.
    con->before_wait = [this] {
      if (at_command_line()) shown.push_back(name_shown());
    };
  }
  // Opening another fixture does not empty this list. A test that opens several and compares the
  // names clears it in between.
  Names shown;
};

TEST_F(Search, NumberPromptIsAsWideAsTheHighestRecordAndRefusesOtherNumbers) {
  open("browse7");
  std::vector<std::string> prompts;
  con->before_wait = [this, &prompts] {
    // Waits at the recipe's own command line are left out by this text. The 21 columns read from
    // column 10 reach one past the field at column 29, so the blank at column 30 proves the field
    // is one character wide.
    if (con->text_at(22, 10, 43) == "press <Return> to search by index criteria,")
      prompts.push_back(con->text_at(23, 10, 21));
  };
  // Records run to 7, so 0 and 8 are out of range. X is taken into the field and refused at
  // Return; had the field been empty there, Return would have led to the index criteria. Those
  // three refusals account for the three beeps, so the surplus "2" of "12" makes none.
  con->type("0\r8\rX\r12\r");
  run_out();
  EXPECT_EQ(con->beep_count(), 3);
  // The first wait of each of the four answers: a one-character field at
  // column 29, drawn again after every refusal.
  ASSERT_GE(prompts.size(), 4u);
  // Each refused answer takes two waits, one for its character and one for Return, so the four
  // answers begin at waits 0, 2, 4 and 6.
  const std::vector<std::size_t> firsts = {0, 2, 4, 6};
  for (std::size_t i : firsts) {
    ASSERT_LT(i, prompts.size());
    EXPECT_EQ(prompts[i], "or <Esc> for Menu: * ") << i;
  }
  // "12" keeps only its first digit: recipe 1.
  EXPECT_TRUE(at_command_line());
  EXPECT_EQ(name_shown(), "ALPHA CAKE");
  EXPECT_EQ(s->current_record, 1);
  // Index 0 means the recipe was reached by number, and Forward then goes by record number instead
  // of along an index chain.
  EXPECT_EQ(s->search.criteria.index, 0);
}

TEST_F(Search, PromptRowsAndTheSearchHeader) {
  open("browse7");
  run_out();
  // The heading is centred: its 27 characters start at (80 - 27) / 2 = 26, rounded down. The 36
  // characters for BROWSE KITCHEN start at 22 in the Escape test further down.
  EXPECT_EQ(con->text_at(1, 26, 27), "Search for Recipes in SEVEN");
  EXPECT_EQ(con->text_at(1, 1, 25), std::string(25, ' '));
  EXPECT_EQ(con->cell(1, 26).fg, 15);  // heading, monochrome
  EXPECT_EQ(con->text_at(21, 10, 56), "Recipes are numbered from 1 to  7 .  Type recipe number,");
  EXPECT_EQ(con->text_at(22, 10, 43), "press <Return> to search by index criteria,");
  EXPECT_EQ(con->text_at(23, 10, 20), "or <Esc> for Menu: *");
  EXPECT_EQ(con->row_text(20), std::string(80, ' '));
  EXPECT_EQ(con->cursor_row(), 23);
  EXPECT_EQ(con->cursor_column(), 29);
}

TEST_F(Search, EscapeOrCtrlQAtThePromptReturnsToTheMainMenu) {
  // Escape is tried on an empty field and after a digit, so a half-typed number must not hold the
  // user at the prompt.
  for (const char* keys : {"\x1b", "3\x1b", "\x11"}) {
    open("browse7");
    con->type(keys);
    // A plain return means the main menu is due. A screen that went on asking would run out of
    // keys and throw ProgramEnd.
    EXPECT_NO_THROW(search_screen(*s)) << keys;
    EXPECT_FALSE(con->keys_left());
  }
}

TEST_F(Search, DeletedRecipeNumberOffersToReenterTheCriteria) {
  open("browse7");
  // Record 3 is deleted but lies within 1 to 7, so the prompt accepts it and the single beep
  // belongs to the dialog.
  con->type("3\r");
  run_out();
  EXPECT_EQ(con->beep_count(), 1);
  EXPECT_EQ(con->text_at(22, 21, 32), "Recipe not found. Do you wish to");
  EXPECT_EQ(con->text_at(23, 21, 24), "reenter search criteria ");
  EXPECT_EQ(con->row_text(21), std::string(80, ' '));
  // The 23 visible characters from column 21 end at column 43, and the cursor waits on the blank
  // after them.
  EXPECT_EQ(con->cursor_column(), 44);

  // Other keys beep; Y opens the search screen again, N the main menu.
  open("browse7");
  con->type("3\rxY");
  run_out();
  EXPECT_EQ(con->beep_count(), 2);
  EXPECT_EQ(con->text_at(22, 10, 43), "press <Return> to search by index criteria,");
  open("browse7");
  con->type("3\rN");
  EXPECT_NO_THROW(search_screen(*s));
}

TEST_F(Search, ForwardInRecordOrderPassesDeletedRecordsAndEndsInTheChoices) {
  open("browse7");
  collect_shown();
  // Records 3 and 6 are deleted, so four Forwards go 1, 2, 4, 5, 7. The fifth runs past the
  // highest record and brings up the choices.
  con->type("1\rFFFFF");
  run_out();
  EXPECT_EQ(shown, (Names{"ALPHA CAKE", "BRAVO BREAD", "DELTA DUMPLINGS", "ECHO ECLAIRS", "GOLF GRATIN"}));
  EXPECT_EQ(con->beep_count(), 1);
  EXPECT_EQ(con->text_at(22, 21, 34), "Recipe not found. CHOICES: (B)ack,");
  EXPECT_EQ(con->text_at(23, 21, 30), "(C)hange search, (M)ain Menu: ");
  for (int row = 1; row <= 21; ++row) EXPECT_EQ(con->row_text(row), std::string(80, ' ')) << row;

  // Another key beeps and draws the choices again; B shows the newest
  // recipe of the history without adding it again.
  open("browse7");
  shown.clear();
  collect_shown();
  con->type("1\rFFFFFZB");
  run_out();
  EXPECT_EQ(con->beep_count(), 2);
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown.back(), "GOLF GRATIN");
  // The history holds the newest first: 7, 5, 4, 2, 1. Had (B)ack added GOLF GRATIN again, slot 2
  // would hold 7 as well and slot 6 would hold 1 instead of 0.
  EXPECT_EQ(s->history[1], 7);
  EXPECT_EQ(s->history[2], 5);
  EXPECT_EQ(s->history[6], 0);

  // C opens the search screen, M the main menu.
  open("browse7");
  con->type("1\rFFFFFC");
  run_out();
  EXPECT_EQ(con->text_at(22, 10, 43), "press <Return> to search by index criteria,");
  open("browse7");
  con->type("1\rFFFFFM");
  EXPECT_NO_THROW(search_screen(*s));
}

TEST_F(Search, BackFromTheChoicesPassesOverARecipeDeletedMeanwhile) {
  // 5, Forward to 7, delete 7 (the highest record: the highest becomes 6),
  // Forward ends the walk; B finds 7 deleted and shows 5.
  open("browse7");
  collect_shown();
  con->type("5\rFDdFB");
  run_out();
  EXPECT_EQ(shown, (Names{"ECHO ECLAIRS", "GOLF GRATIN", "ECHO ECLAIRS"}));
  // The highest drops by one, to 6, although record 6 is itself deleted.
  EXPECT_EQ(s->heads.highest_record, 6);
  // Going back also takes the deleted 7 out of the history, leaving 5 as its one entry.
  EXPECT_EQ(s->history[1], 5);
  EXPECT_EQ(s->history[2], 0);
  EXPECT_EQ(check().status, 0) << check().output;

  // With nothing older in use the choices come back.
  open("browse7");
  // Here 7 is the whole history, so once it is deleted (B)ack has nothing to show. The choices are
  // drawn a second time, with a second beep.
  con->type("7\rDdFB");
  run_out();
  EXPECT_EQ(con->beep_count(), 2);
  EXPECT_EQ(con->text_at(22, 21, 34), "Recipe not found. CHOICES: (B)ack,");
}

// One search of BROWSE KITCHEN: what is typed, which indexes are switched off, and what the walk
// must show and examine.
struct WalkCase {
  const char* what;
  std::vector<Criterion> criteria;
  std::vector<std::string> ingredients;
  std::vector<int> indexes_off;
  Names expected;
  // Null when the walk should meet no candidate at all, in which case no progress message is
  // expected.
  const char* order;
  // Record numbers in the order examined, including those that fail the criteria. For "PIE" that
  // is 4 and 5: PIZZA has to be looked at to learn that the names have gone past the key. An empty
  // list means unchecked, not that none are expected.
  std::vector<int> candidates;  // checked when given
};

// BROWSE KITCHEN in NAME order: APPLE PIE, APPLE TART, BEEF STEW, PANCAKES,
// PIE CRUST, PIZZA, PLUM CAKE, PORK CHOPS, PUDDING, PYRAMID CAKE, QUICHE.
const std::vector<WalkCase> walk_cases = {
    {"no criterion walks the whole NAME index",
     {},
     {},
     {},
     {"APPLE PIE", "APPLE TART", "BEEF STEW", "PANCAKES", "PIE CRUST", "PIZZA", "PLUM CAKE", "PORK CHOPS", "PUDDING",
      "PYRAMID CAKE", "QUICHE"},
     "Recipe Name",
     {1, 10, 11, 2, 4, 5, 12, 6, 7, 8, 9}},
    {"one letter walks the five buckets of P and no further",
     {{1, "P"}},
     {},
     {},
     {"PANCAKES", "PIE CRUST", "PIZZA", "PLUM CAKE", "PORK CHOPS", "PUDDING", "PYRAMID CAKE"},
     "Recipe Name",
     {2, 4, 5, 12, 6, 7, 8}},
    {"three letters walk one bucket and stop at the first name past them",
     {{1, "PIE"}},
     {},
     {},
     {"PIE CRUST"},
     "Recipe Name",
     {4, 5}},
    {"key ingredient", {{2, "P"}}, {}, {}, {"PLUM CAKE", "PORK CHOPS"}, "Key Ingredient", {12, 6}},
    {"key word, in KEY WORD order",
     {{3, "BAKED"}},
     {},
     {},
     {"APPLE PIE", "APPLE TART", "PIZZA", "QUICHE", "PIE CRUST", "PLUM CAKE", "PYRAMID CAKE"},
     "Key Word",
     {}},
    {"cuisine, in CUISINE order",
     {{4, "FRENCH"}},
     {},
     {},
     {"APPLE TART", "QUICHE", "PIE CRUST", "PYRAMID CAKE"},
     "Cuisine",
     {}},
    {"source, in SOURCE order",
     {{5, "GRANDMA ROSE"}},
     {},
     {},
     {"APPLE PIE", "PLUM CAKE", "BEEF STEW", "PORK CHOPS"},
     "Source",
     {}},
    {"food group is a prefix",
     {{6, "GR"}},
     {},
     {},
     {"PANCAKES", "PIE CRUST", "PIZZA", "PYRAMID CAKE"},
     "Recipe Name",
     {}},
    {"meals: any code in common", {{7, "25"}}, {}, {}, {"PANCAKES", "PIZZA", "QUICHE"}, "Recipe Name", {}},
    {"courses", {{8, "35"}}, {}, {}, {"BEEF STEW", "PANCAKES", "PIZZA", "PORK CHOPS", "QUICHE"}, "Recipe Name", {}},
    {"temperatures", {{9, "2"}}, {}, {}, {"PUDDING"}, "Recipe Name", {}},
    {"effort at most easy", {{10, "1"}}, {}, {}, {"PANCAKES", "PUDDING"}, "Recipe Name", {}},
    {"time at most an hour; 45 is 45 hours",
     {{11, "1:00"}},
     {},
     {},
     {"PANCAKES", "PIE CRUST", "PUDDING", "QUICHE"},
     "Recipe Name",
     {}},
    {"occasion occurs anywhere", {{12, "PARTY"}}, {}, {}, {"PIZZA", "PYRAMID CAKE"}, "Recipe Name", {}},
    {"both comments, in either line",
     {{13, "LOW FAT"}, {14, "QUICK"}},
     {},
     {},
     {"PANCAKES", "QUICHE"},
     "Recipe Name",
     {}},
    {"an ingredient at the start of a word",
     {},
     {"FLOUR"},
     {},
     {"APPLE PIE", "APPLE TART", "PANCAKES", "PIZZA", "PUDDING", "PYRAMID CAKE"},
     "Recipe Name",
     {}},
    {"every ingredient must be found", {}, {"FLOUR", "SUGAR"}, {}, {"APPLE PIE", "PYRAMID CAKE"}, "Recipe Name", {}},
    {"name and key word: NAME is walked",
     {{1, "P"}, {3, "BAKED"}},
     {},
     {},
     {"PIE CRUST", "PIZZA", "PLUM CAKE", "PYRAMID CAKE"},
     "Recipe Name",
     {}},
    {"name with NAME off: KEY WORD is walked, the name still a prefix test",
     {{1, "P"}, {3, "BAKED"}},
     {},
     {1},
     {"PIZZA", "PIE CRUST", "PLUM CAKE", "PYRAMID CAKE"},
     "Key Word",
     {1, 10, 5, 9, 4, 12, 8}},
    {"name with NAME off and no other key: the whole KEY INGREDIENT index",
     {{1, "P"}},
     {},
     {1},
     {"PIZZA", "PANCAKES", "PIE CRUST", "PUDDING", "PLUM CAKE", "PORK CHOPS", "PYRAMID CAKE"},
     "Key Ingredient",
     {}},
    {"NAME and KEY INGREDIENT off: the whole KEY WORD index",
     {},
     {},
     {1, 2},
     {"APPLE PIE", "APPLE TART", "PIZZA", "QUICHE", "PIE CRUST", "PLUM CAKE", "PYRAMID CAKE", "BEEF STEW", "PORK CHOPS",
      "PANCAKES", "PUDDING"},
     "Key Word",
     {}},
    {"only SOURCE on",
     {},
     {},
     {1, 2, 3, 4},
     {"QUICHE", "PIE CRUST", "PUDDING", "PIZZA", "PANCAKES", "APPLE PIE", "PLUM CAKE", "BEEF STEW", "PORK CHOPS",
      "APPLE TART", "PYRAMID CAKE"},
     "Source",
     {}},
    {"nothing passes", {{1, "Q"}, {6, "MEAT"}}, {}, {}, {}, "Recipe Name", {9}},
    {"an empty bucket range", {{1, "X"}}, {}, {}, {}, nullptr, {}},
};

TEST_F(Search, CriteriaFindExactlyTheMatchingRecipesInIndexOrder) {
  for (const WalkCase& c : walk_cases) {
    SCOPED_TRACE(c.what);
    open("browse");
    // The index is switched off in the session's header after opening, before the search chooses
    // which index to walk.
    for (int k : c.indexes_off) s->header.index_on[static_cast<std::size_t>(k)] = 0;
    shown.clear();
    collect_shown();
    std::vector<int> candidates;
    std::vector<std::string> progress;
    // The walk polls for Escape once per candidate, with current_record already set to it, so the
    // polls give the exact list of records visited.
    con->at_poll = [&] {
      candidates.push_back(s->current_record);
      progress.push_back(con->text_at(22, 21, 40) + "|" + con->text_at(23, 21, 30));
    };
    con->type(search_keys(c.criteria, c.ingredients));
    // The first match appears without a Forward, so n matches need n of them: n - 1 to reach the
    // others and one to run off the end. With no match, none is typed and the search ends in its
    // dialog by itself.
    con->type(std::string(c.expected.size(), 'F'));
    run_out();
    EXPECT_EQ(shown, c.expected);
    if (!c.candidates.empty()) {
      EXPECT_EQ(candidates, c.candidates);
    }
    if (c.order) {
      ASSERT_FALSE(progress.empty());
      const std::string line = std::string("Searching in ") + c.order + " order.";
      // Comparing all 40 columns also checks that the rest of the row is blank: "Searching in
      // Recipe Name order." has 31 characters, so 9 blanks follow.
      EXPECT_EQ(progress.front(), line + std::string(40 - line.size(), ' ') + "|Press <Esc> to cancel search. ");
    } else {
      EXPECT_TRUE(progress.empty());
    }
    // The dialog depends on whether this search has shown a recipe: with none there is nothing to
    // go back to, so it offers new criteria instead of the choices.
    if (c.expected.empty()) {
      EXPECT_EQ(con->text_at(22, 21, 32), "Recipe not found. Do you wish to");
    } else {
      EXPECT_EQ(con->text_at(22, 21, 34), "Recipe not found. CHOICES: (B)ack,");
    }
    EXPECT_EQ(con->beep_count(), 1);
  }
}

TEST_F(Search, ShortLayoutAsksNoIngredientQuestion) {
  open("short");
  collect_shown();
  con->type(search_keys({{3, "SIMMERED"}}) + "FF");
  run_out();
  EXPECT_EQ(shown, (Names{"LENTIL STEW", "ONION SOUP"}));
  EXPECT_FALSE(s->ingredient_search);
  EXPECT_EQ(con->text_at(22, 21, 34), "Recipe not found. CHOICES: (B)ack,");
}

TEST_F(Search, CtrlQInTheCriteriaOpensTheSearchScreenAgain) {
  // Ctrl-Q is pressed in a criterion, in a criterion picked by number after Escape, and in an
  // ingredient. The second string is split because a hex escape takes in every hex digit after it,
  // so "\x1b6" would be read as one character.
  for (const char* keys : {"\rPI\x11",
                           "\r\x1b"
                           "6\rGR\x11",
                           "\rP\x1b\rYFLOUR\x11"}) {
    open("browse");
    con->type(keys);
    run_out();
    EXPECT_EQ(con->text_at(22, 10, 43), "press <Return> to search by index criteria,") << keys;
    EXPECT_EQ(con->text_at(3, 34, 31), std::string(31, ' ')) << keys;
    // No poll means that no walk was begun with the abandoned criteria.
    EXPECT_EQ(con->polls, 0) << keys;
  }
}

TEST_F(Search, EscapeDuringTheWalkOpensAFreshSearchScreen) {
  open("browse");
  // One entry is used up per poll: none at PANCAKES, "x" at PIE CRUST, Escape at PIZZA. The third
  // recipe is therefore not shown, although it matches.
  con->press_during_poll("");
  con->press_during_poll("x");  // other keys are taken and ignored
  con->press_during_poll(key_of(kEscape));
  collect_shown();
  con->type(search_keys({{1, "P"}}) + "FF");
  run_out();
  EXPECT_EQ(shown, (Names{"PANCAKES", "PIE CRUST"}));
  EXPECT_EQ(con->polls, 3);
  EXPECT_EQ(con->text_at(22, 10, 43), "press <Return> to search by index criteria,");
  EXPECT_EQ(con->text_at(1, 22, 36), "Search for Recipes in BROWSE KITCHEN");
  for (int row = 3; row <= 7; ++row) EXPECT_EQ(con->text_at(row, 34, 31), std::string(31, ' ')) << row;
  // The fresh screen also forgets the two recipes already shown, in the history and in the recipe
  // table.
  EXPECT_TRUE(std::all_of(s->history.begin(), s->history.end(), [](int n) { return n == 0; }));
  for (int line = 1; line <= 50; ++line) EXPECT_EQ(s->table.at(1, line), "") << line;
}

TEST_F(Search, AWalkPassingOverCandidatesLeavesTheLastOneExaminedInTheLinks) {
  // Stopped by Escape at the second or third poll, or run to the end of
  // the chain: every candidate is ruled out by the cuisine.
  for (int escape_at : {2, 3, 0}) {
    // An escape_at of 0 queues no Escape and lets the walk reach the end of the chain.
    open("browse");
    std::vector<int> polled;
    con->at_poll = [this, &polled] { polled.push_back(s->current_record); };
    for (int i = 1; i < escape_at; ++i) con->press_during_poll("");
    if (escape_at > 0) con->press_during_poll(key_of(kEscape));
    con->type(search_keys({{1, "P"}, {4, "ZZZ"}}));
    run_out();
    ASSERT_GE(polled.size(), escape_at > 0 ? static_cast<std::size_t>(escape_at) : 3u) << escape_at;
    // The poll comes before the candidate is read. Escape at the third poll, with 2, 4 and 5
    // polled, stops before 5 is read, so the links still hold those of 4, at position 3 - 2 = 1.
    // Without Escape the last one polled was read as well.
    const int last = escape_at > 0 ? polled[static_cast<std::size_t>(escape_at - 2)] : polled.back();
    EXPECT_EQ(s->links[kRecipeSlot], record_links(*s, last)) << escape_at;
    // Links besides the walk's own next one, so that the whole block counts.
    const IndexLinks& links = s->links[kRecipeSlot];
    int others = 0;
    for (std::size_t i = 1; i <= 5; ++i) others += links.prev[i] + (i == 1 ? 0 : links.next[i]);
    EXPECT_GT(others, 0) << escape_at;
  }
}

TEST_F(Search, NoRecipesNoticeWhenTheFileIsEmpty) {
  open("empty");
  con->type("x");
  // The key answers the notice and the screen returns to the main menu without asking for a
  // number.
  EXPECT_NO_THROW(search_screen(*s));
  EXPECT_EQ(con->beep_count(), 1);
  EXPECT_EQ(con->text_at(1, 1, 35), "There are no recipes in this file. ");
  EXPECT_EQ(con->text_at(14, 27, 27), "Press any key to continue: ");
}

TEST_F(Search, GoingRoundSearchesKeepsTheStackFlat) {
  open("browse");
  constexpr int rounds = 3000;
  // Each round: a search that shows PIE CRUST, Forward to the end of the
  // walk, Change Search from the not-found choices; every third one goes
  // through Change Search on the command line instead.
  for (int i = 0; i < rounds; ++i) con->type(search_keys({{1, "PIE"}}) + (i % 3 == 2 ? "C" : "FC"));
  std::uintptr_t first = 0;
  std::uintptr_t lowest = UINTPTR_MAX;
  int prompts = 0;
  con->before_wait = [&] {
    if (con->text_at(22, 10, 43) != "press <Return> to search by index criteria,") return;
    // The highest record is 12, so the field is two wide. Both asterisks stand there just until
    // the first digit or Return, which counts each opening of the prompt once.
    if (con->text_at(23, 29, 2) != "**") return;
    ++prompts;
    // The hook's own frame address serves as a measure of stack depth. It is the same each time if
    // the prompt is reached through the same depth of calls.
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (first == 0) first = here;
    // The stack grows downwards on the usual platforms, so the lowest address marks the deepest
    // call.
    lowest = std::min(lowest, here);
  };
  run_out();
  // One prompt opens at the start and one after each round, 3001 in all. This proves that every
  // round really came back to the search screen.
  EXPECT_EQ(prompts, rounds + 1);
  EXPECT_NE(first, 0u);
  // The difference must be exactly zero. If a search screen called the next one instead of
  // returning first, each round would leave its frames behind and the address would sink 3000
  // times.
  EXPECT_EQ(first - lowest, 0u);
}

}  // namespace
}  // namespace larder::test
