// Random keys through every menu of each edition, from fixed seeds so that
// a failure replays: the program never crashes or hangs (the sanitizer
// build runs this too), and the recipe file passes check afterwards.
// LARDER_RANDOM_KEYS sets the keys per edition (100000 by default).
#include <cstdlib>
#include <functional>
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

// Damaged files under random keys: every screen that meets the damage
// ends its walk or shows its failure and the keys run out as usual, with
// no crash, no hang and nothing the sanitizers object to.
TEST_F(RandomKeys, DamagedFilesEndCleanly) {
  auto patch = [this](const char* suffix, std::size_t at, const std::string& bytes) {
    std::string data = read_file(file(suffix));
    if (data.size() < at + bytes.size()) data.resize(at + bytes.size(), ' ');
    data.replace(at, bytes.size(), bytes);
    write_file(file(suffix), data);
  };
  auto cut = [this](const char* suffix, std::size_t size) {
    write_file(file(suffix), read_file(file(suffix)).substr(0, size));
  };
  auto int16 = [](int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; };
  auto next_link = [](int n, int i) {
    return static_cast<std::size_t>(n - 1) * 822 + 1 + 8 * static_cast<std::size_t>(i - 1);
  };
  const std::string header = "BROWSE KITCHEN,Y,N, 50 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n\r\n\r\n\r\n\r\n";
  const std::pair<const char*, std::function<void()>> damages[] = {
      {"record file ends in a partial record", [&] { cut(".R", 5 * 822 + 300); }},
      {"instruction file cut short", [&] { cut(".RA", 893 + 100); }},
      {"links out of range",
       [&] {
         for (int i = 1; i <= 5; ++i) patch(".R", next_link(1, i), "9999");
       }},
      {"chains that loop",
       [&] {
         for (int n = 1; n <= 11; ++n) patch(".R", next_link(n, 1), "0001");
       }},
      {"negative links", [&] { patch(".R", next_link(2, 2), "-001"); }},
      {"heads out of range",
       [&] {
         for (int b = 1; b <= 650; b += 7) patch(".RPO", 2 * (b - 1), int16(-300 - b));
       }},
      {"highest record number past the file", [&] { patch(".RPO", 1302, int16(30000)); }},
      {"highest record number negative", [&] { patch(".RPO", 1302, int16(-5)); }},
      {"wrong recipe count", [&] { patch(".RPO", 1300, int16(-1)); }},
      {"short pointer file", [&] { cut(".RPO", 1000); }},
      {"available top far past its file", [&] { patch(".RAV", 0, int16(32000)); }},
      {"record file of zero bytes", [&] { write_file(file(".R"), std::string(11 * 822, '\0')); }},
      {"header flag too large for an int",
       [&] { write_file(file(".RNA"), "T,Y,N, 50 \r\n 99999999999999 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n\r\n"); }},
      {"header last line 14.5",
       [&] { write_file(file(".RNA"), "T,Y,N, 14.5 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n\r\n"); }},
      {"header flags negative",
       [&] { write_file(file(".RNA"), "T,Y,N, 50 \r\n-1 \r\n-7 \r\n 1 \r\n 1 \r\n 1 \r\n\r\n"); }},
      {"title of 200 characters", [&] { write_file(file(".RNA"), std::string(200, 'T') + header.substr(14)); }},
  };
  unsigned seed = 100;
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    copy_fixture("browse", drive_b);
    name = "BROWSE";
    damage();
    std::mt19937 rng(++seed);
    s.reset();
    con = std::make_unique<ProbeConsole>();
    // The title on row 2 of the main menu stays on its row.
    int menus = 0;
    con->before_wait = [this, &menus] {
      if (con->text_at(4, 36, 9) != "MAIN MENU") return;
      menus++;
      EXPECT_EQ(con->text_at(3, 1, 80), std::string(80, ' '));
    };
    s = std::make_unique<Session>(*con, *disk, printer, Edition::full);
    con->type("nbbrowse\r" + random_keys(rng, 3000));
    for (;;) {
      try {
        run(*s);
      } catch (const ProgramEnd&) {
        break;
      }
      s = std::make_unique<Session>(*con, *disk, printer, Edition::full);
    }
    EXPECT_FALSE(con->keys_left());
    if (std::string(what) == "title of 200 characters") {
      EXPECT_GT(menus, 0);
    }
  }
  RecordProperty("damaged_files", static_cast<int>(std::size(damages)));
}
TEST_F(RandomKeys, ReducedEdition) { run_keys(Edition::reduced, 2); }

}  // namespace
}  // namespace larder::test
