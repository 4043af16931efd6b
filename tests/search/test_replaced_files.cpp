// Files renamed over the open recipe file while the program holds it (by
// hand, or by a tool on a file system that ignores the lock): the save
// reads them again, says so, and writes nothing it read before.
#include <functional>

#include "search/search.h"
#include "search/search_test.h"
#include "print/printer_setup.h"
#include "state/read_only.h"
#include "store/set_lock.h"
#include "support/tool_runner.h"

namespace larder::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNoMoreChanges = "(N)o more changes, <CTRL>(Q)ancel: ";

class ReplacedFiles : public SearchTest {
 protected:
  void open_locked() {
    notices.clear();
    open("browse");
    ASSERT_TRUE(lock_recipe_file(*s));
    remember_opened_files(*s);
  }

  // Opens BROWSE as the program does; the files are replaced at the first
  // key wait that shows `prompt` on row 23 from column 21.
  void open_held(const std::string& prompt, std::function<void()> also = {}) {
    open_locked();
    con->before_wait = [this, prompt, also, replaced = false]() mutable {
      if (!replaced && con->text_at(23, 21, static_cast<int>(prompt.size())) == prompt) {
        replace_with_one_more();
        if (also) also();
        replaced = true;
      }
      if (con->text_at(22, 21, 47) == kChangedLine1) notices.push_back(trimmed(con->text_at(23, 21, 50)));
    };
  }

  // The set packed again with one more recipe, APPLE BUTTER (13), which
  // goes ahead of APPLE PIE (1) in the NAME and KEY INGREDIENT chains, and
  // renamed over the open files.
  void replace_with_one_more() {
    const fs::path other = tmp.path() / "other";
    fs::create_directories(other);
    const std::string source =
        run_tool("unpack " + set_path()).out +
        "\nrecipe: 13\nname: APPLE BUTTER\nkey-ingredient: APPLES\nkey-word: SIMMERED\ncuisine: AMERICAN\n"
        "source: GRANDMA ROSE\nfood-group: FRUIT\nmeals: 4\ncourses: 7\ntemperatures: 1\neffort: 1\n"
        "time: 3:00\noccasion: HARVEST\ncomments:\ncomments:\nserves: 6\ningredient: 4 APPLES\n";
    write_file(other / "b.txt", source);
    ASSERT_EQ(larder_file("pack " + quoted((other / "b.txt").string()) + " " + quoted((other / name).string())).status,
              0);
    for (const char* suffix : {".R", ".RA", ".RPO", ".RAV", ".RNA"}) fs::rename(other / (name + suffix), file(suffix));
  }

  std::vector<std::string> notices;
};

TEST_F(ReplacedFiles, AnEditIsSavedAgainOverTheNewFiles) {
  struct Case {
    const char* what;
    std::string change;  // typed at the line-number prompt
    std::string saved;   // a line of the unpacked set afterwards
    std::string gone;    // the name that went, if any
  };
  for (const Case& c : {Case{"in place", "12\rHARVEST SUPPER\r", "occasion: HARVEST SUPPER", ""},
                        Case{"relinked", "1\rPEACH PIE\r", "name: PEACH PIE", "APPLE PIE"}}) {
    SCOPED_TRACE(c.what);
    open_held(kNoMoreChanges);
    // The edit, then the notice's key and the edit again, ended at once.
    con->type("1\rE" + c.change + "\rN" + "x" + "\rN");
    run_out();
    EXPECT_EQ(notices, (std::vector<std::string>{"it was read again.  Press any key:"}));
    const ToolRun checked = run_tool("check " + set_path());
    EXPECT_EQ(checked.out, "OK: 12 recipes\n");
    const auto names = live_names();
    EXPECT_EQ(names.count("APPLE BUTTER"), 1u);
    EXPECT_EQ(names.count(c.gone), 0u);
    EXPECT_NE(run_tool("unpack " + set_path()).out.find("\n" + c.saved + "\n"), std::string::npos);
    EXPECT_EQ(s->heads.recipe_count, 12);
    EXPECT_EQ(s->heads.highest_record, 13);
    EXPECT_FALSE(files_replaced(*s));
  }
}

TEST_F(ReplacedFiles, ADeletionIsAskedAgain) {
  open_held("any other character to keep it: ");
  con->type(
      "1\rDD"
      "x"
      "DD");
  run_out();
  EXPECT_EQ(notices, (std::vector<std::string>{"it was read again.  Press any key:"}));
  EXPECT_EQ(check().status, 0) << check().output;
  const auto names = live_names();
  EXPECT_EQ(names.count("APPLE BUTTER"), 1u);
  EXPECT_EQ(names.count("APPLE PIE"), 0u);
  EXPECT_EQ(s->heads.recipe_count, 11);
}

// The new files are another program's by the time we look: the edit cannot
// be saved, and says so.
TEST_F(ReplacedFiles, WhenAnotherProgramHoldsTheNewFilesNothingIsWritten) {
  FileLock other;
  std::string before;
  open_held(kNoMoreChanges, [&] {
    ASSERT_TRUE(other.acquire(file(".RPO"), LockByte::session, true, LockWait::no));
    before = read_file(file(".R")) + read_file(file(".RPO"));
  });
  con->type(
      "1\rE12\rHARVEST SUPPER\r\rN"
      "x");
  run_out();
  EXPECT_EQ(notices, (std::vector<std::string>{"it is open read-only now.  Press any key:"}));
  EXPECT_TRUE(s->read_only);
  EXPECT_EQ(read_file(file(".R")) + read_file(file(".RPO")), before);
  EXPECT_EQ(check().status, 0) << check().output;
}

TEST_F(ReplacedFiles, PrinterAnswersGoOverTheNewHeader) {
  open_locked();
  replace_with_one_more();
  con->type(
      "YYY"
      "x");
  printer_setup(*s);
  EXPECT_EQ(con->text_at(16, 22, 47), kChangedLine1);
  EXPECT_EQ(con->text_at(17, 22, 34), "it was read again.  Press any key:");
  EXPECT_FALSE(con->keys_left());
  EXPECT_EQ(s->heads.recipe_count, 12);
  const std::string text = run_tool("unpack " + set_path()).out;
  EXPECT_NE(text.find("\nauto-line-feed: Y\n"), std::string::npos);
  EXPECT_NE(text.find("\nname: APPLE BUTTER\n"), std::string::npos);
  EXPECT_EQ(check().status, 0) << check().output;
}

}  // namespace
}  // namespace larder::test
