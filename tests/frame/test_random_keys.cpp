// Random keys through every menu of each edition, from fixed seeds so that
// a failure replays: the program never crashes or hangs (the sanitizer
// build runs this too), and the recipe file passes check afterwards.
// LARDER_RANDOM_KEYS sets the keys per edition (100000 by default).
#include <cstdlib>
#include <random>
#include <set>

#include "frame/screens.h"
#include "search/search_test.h"

namespace larder::test {
namespace {

// Keys weighted towards what the screens take: digits and command letters,
// Return and Escape, with some of everything else a keyboard sends.
std::string random_keys(std::mt19937& rng, std::size_t count) {
  static const std::string common = "123456789\r\r\r\x1b\x1bYNEDFBCMPRKSIAT \b\x11";
  std::uniform_int_distribution<int> pick(0, 99);
  std::uniform_int_distribution<std::size_t> in_common(0, common.size() - 1);
  std::uniform_int_distribution<int> any_byte(1, 255);
  std::string keys;
  while (keys.size() < count) {
    const int p = pick(rng);
    if (p < 85) {
      keys += common[in_common(rng)];
    } else if (p < 95) {
      keys += static_cast<char>('A' + p % 26);
    } else {
      keys += static_cast<char>(any_byte(rng));
    }
  }
  return keys;
}

std::size_t keys_per_run() {
  const char* env = std::getenv("LARDER_RANDOM_KEYS");
  return env ? std::strtoul(env, nullptr, 10) : 100000;
}

class RandomKeys : public SearchTest {
 protected:
  std::set<std::string> screens;  // rows 1 and 4 at every key wait
  // Restarts from the exit screen as the program does, until the keys
  // run out; a chunk at a time so that a failure names where it was.
  void run_keys(Edition edition, unsigned seed) {
    copy_fixture("browse", drive_b);
    name = "BROWSE";
    std::mt19937 rng(seed);
    const std::size_t total = keys_per_run();
    constexpr std::size_t chunk = 2000;
    for (std::size_t done = 0; done < total; done += chunk) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", keys from " + std::to_string(done));
      s.reset();
      con = std::make_unique<ProbeConsole>();
      s = std::make_unique<Session>(*con, *disk, printer, edition);
      // Every chunk starts by opening the file, then goes where the keys lead.
      con->type("nbbrowse\r" + random_keys(rng, chunk));
      con->before_wait = [this] { screens.insert(con->text_at(1, 1, 80) + con->text_at(4, 1, 80)); };
      // A quit starts the program again too: the keys go on.
      for (;;) {
        try {
          run(*s);
        } catch (const ProgramEnd&) {
          break;
        }
        s = std::make_unique<Session>(*con, *disk, printer, edition);
      }
      EXPECT_FALSE(con->keys_left());
      const ToolResult checked = check();
      ASSERT_EQ(checked.status, 0) << checked.output;
    }
    // The keys got about: the rows that head the screens differ widely.
    EXPECT_GT(screens.size(), 100u);
    RecordProperty("keys", static_cast<int>(total));
  }
};

TEST_F(RandomKeys, FullEdition) { run_keys(Edition::full, 1); }
TEST_F(RandomKeys, ReducedEdition) { run_keys(Edition::reduced, 2); }

}  // namespace
}  // namespace larder::test
