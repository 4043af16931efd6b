// A save or a deletion that a disk error cuts short, at every one of its
// writes: the program's disk-missing recovery takes over and the main menu
// comes back, and the set is as it was before the save: check passes with
// no reindex and no recipe lost.
#include "frame/screens.h"
#include "search/search_test.h"

namespace larder::test {
namespace {

using NameSet = std::multiset<std::string>;

class Faults : public SearchTest {
 protected:
  // The whole program on a fresh copy of BROWSE, failing from the n-th
  // write on (0: never). Ends at the main menu when the keys run out.
  void run_program(const std::string& keys, int fail_from) {
    s.reset();
    copy_fixture("browse", drive_b);
    name = "BROWSE";
    con = std::make_unique<ProbeConsole>();
    s = std::make_unique<Session>(*con, *disk, printer, Edition::full);
    recovered = false;
    writes_before_save = -1;
    con->before_wait = [this] {
      if (con->text_at(1, 21, 17) == "Insert the Recipe") recovered = true;
      if (con->text_at(23, 21, 35) == "(N)o more changes, <CTRL>(Q)ancel: " ||
          con->text_at(23, 21, 32) == "any other character to keep it: ")
        writes_before_save = disk->writes_done() - start;
    };
    con->type("nbbrowse\r1" + keys + "M1\x1b");
    disk->clear_faults();
    start = disk->writes_done();
    if (fail_from > 0) disk->fail_writes_from(fail_from);
    EXPECT_THROW(run(*s), ProgramEnd);
    disk->clear_faults();
    writes = disk->writes_done() - start;
    EXPECT_EQ(con->text_at(21, 25, 29), "Select a number from 1 to 7: ");
    EXPECT_EQ(con->text_at(4, 36, 9), "MAIN MENU");
    EXPECT_FALSE(con->keys_left());
    // The program ends before larder-file looks at its file.
    s.reset();
  }

  // Runs the change once to count its writes, then once failing at each:
  // a save's writes reach the files only once all of them were made, so a
  // failure at any leaves the set as it was.
  void fail_at_every_write(const std::string& keys, const NameSet& untouched, const NameSet& changed) {
    run_program(keys, 0);
    const int total = writes;
    ASSERT_GT(total, 2);
    EXPECT_EQ(writes_before_save, 0);
    EXPECT_FALSE(recovered);
    EXPECT_EQ(check().status, 0) << check().output;
    EXPECT_EQ(live_names(), changed);
    for (int n = 1; n <= total; ++n) {
      SCOPED_TRACE("failing from write " + std::to_string(n) + " of " + std::to_string(total));
      run_program(keys, n);
      EXPECT_TRUE(recovered);
      const ToolResult checked = check();
      EXPECT_EQ(checked.status, 0) << checked.output;
      EXPECT_EQ(checked.output, "OK: " + std::to_string(untouched.size()) + " recipes\n");
      EXPECT_EQ(live_names(), untouched);
    }
  }

  int start = 0;
  int writes = 0;
  int writes_before_save = -1;
  bool recovered = false;
};

NameSet browse_names() {
  return {"APPLE PIE", "APPLE TART", "BEEF STEW", "PANCAKES",     "PIE CRUST", "PIZZA",
          "PLUM CAKE", "PORK CHOPS", "PUDDING",   "PYRAMID CAKE", "QUICHE"};
}

TEST_F(Faults, ASaveThatRelinksFailingAtAnyWrite) {
  NameSet renamed = browse_names();
  renamed.erase("APPLE PIE");
  renamed.insert("PEACH PIE");
  // No criteria: APPLE PIE comes first; its Name becomes PEACH PIE.
  fail_at_every_write("\r" + criteria_keys({}) + "N" + "E1\rPEACH PIE\r\rN", browse_names(), renamed);
}

TEST_F(Faults, ADeletionFailingAtAnyWrite) {
  NameSet fewer = browse_names();
  fewer.erase("APPLE PIE");
  fail_at_every_write("1\rDD", browse_names(), fewer);
}

TEST_F(Faults, ASaveInPlaceFailing) {
  run_program("1\rE12\rHARVEST SUPPER\r\rN", 0);
  EXPECT_EQ(writes, 2);
  for (int n : {1, 2}) {
    run_program("1\rE12\rHARVEST SUPPER\r\rN", n);
    EXPECT_TRUE(recovered);
    EXPECT_EQ(check().status, 0) << check().output;
    EXPECT_EQ(live_names(), browse_names());
  }
}

}  // namespace
}  // namespace larder::test
