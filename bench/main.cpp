// make bench: every figure measured side by side with its peer in one run,
// printed one line each with its budget; the exit status says whether every
// budget held.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "tools/set/pack.h"
#include "tools/set/check.h"
#include "dataset.h"
#include "figures.h"
#include "tools/set/file_set.h"
#include "larder_side.h"
#include "process_figures.h"
#include "process_peer.h"
#include "platform/terminal_console.h"
#include "shop_peer.h"
#include "sqlite_peer.h"
#include "terminal_bytes.h"

namespace larder::bench {
namespace {

// Mean real time of each benchmark, in microseconds.
class Collector : public benchmark::BenchmarkReporter {
 public:
  // Returning false would make the library skip the benchmarks.
  bool ReportContext(const Context&) override { return true; }
  // A run that ended in an error leaves no time behind, so its figure drops out of the table, and
  // failed makes the whole run fail in its place.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        std::cerr << run.benchmark_name() << ": " << run.error_message << "\n";
        failed = true;
        continue;
      }
      // The name as registered, without the options Google Benchmark adds.
      std::string name = run.benchmark_name();
      // "pack (100) / bulk insert in one transaction / larder/min_time:0.300" goes back to the
      // name that run() looks up. The mark for manual time follows min_time and is cut with it.
      // Without a suffix, find gives npos and the name stays whole.
      name = name.substr(0, name.find("/min_time:"));
      // The time comes in the unit of the benchmark, which is microseconds because everything here
      // is registered so.
      us[name] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> us;
  bool failed = false;
};

// One collection, on both sides.
struct Collection {
  // Members are made in the order of their declaration, so that order matters: the directory and
  // the parsed source must exist before the two sides that use them. In reverse, both sides are
  // gone before the directory is removed.
  Collection(int count, Spread spread)
      : count(count), text(collection_text(count, spread)), source(tool::parse_source(text, "bench.txt")),
        larder(dir.path(), source), sqlite(dir.path() / "bench.db", source) {}
  int count;
  ScratchDir dir;
  std::string text;
  tool::Source source;
  LarderSide larder;
  SqlitePeer sqlite;
};

using FormCriteria = std::vector<std::pair<int, std::string>>;

// A figure shown for comparison only.
constexpr double kNoBudget = 0;

// One question put to both sides: as lines of Larder's form and as a call on the peer. An empty
// peer_name means the usual SQLite query.
struct Search {
  std::string name;
  FormCriteria larder;
  std::function<std::vector<int>(SqlitePeer&)> peer;
  std::string peer_name;
  double budget;
};

// The growth and terminal benchmarks take the additional ingredient as searches()[3], so a new
// entry must not go in before it.
std::vector<Search> searches() {
  using C = bench::Criteria;
  return {
      {"name prefix, first word of its bucket",
       {{1, C::first_word}},
       [](SqlitePeer& p) { return p.prefix(1, C::first_word); },
       "",
       1.0},
      {"name prefix, a later word of the bucket",
       {{1, C::later_word}},
       [](SqlitePeer& p) { return p.prefix(1, C::later_word); },
       "",
       1.0},
      {"exact cuisine", {{4, C::cuisine}}, [](SqlitePeer& p) { return p.prefix(4, C::cuisine); }, "", 1.0},
      {"additional ingredient",
       {{16, C::ingredient}},
       [](SqlitePeer& p) { return p.ingredient_like(C::ingredient); },
       "LIKE scan",
       1.0},
      {"additional ingredient",
       {{16, C::ingredient}},
       [](SqlitePeer& p) { return p.ingredient_fts(C::ingredient); },
       "FTS5",
       4.0},
      {"name that matches nothing", {{1, C::no_name}}, [](SqlitePeer& p) { return p.prefix(1, C::no_name); }, "", 2.0},
      {"ingredient that matches nothing",
       {{16, C::no_ingredient}},
       [](SqlitePeer& p) { return p.ingredient_like(C::no_ingredient); },
       "LIKE scan",
       1.0},
      {"ingredient that matches nothing",
       {{16, C::no_ingredient}},
       [](SqlitePeer& p) { return p.ingredient_fts(C::no_ingredient); },
       "FTS5",
       kNoBudget},
  };
}

std::string with_count(const std::string& name, int count) {
  char digits[32];
  if (count >= 1000) {
    // The part after the comma keeps its zeros: 9999 gives " (9,999)" and 1005 gives " (1,005)".
    std::snprintf(digits, sizeof digits, " (%d,%03d)", count / 1000, count % 1000);
  } else {
    std::snprintf(digits, sizeof digits, " (%d)", count);
  }
  return name + digits;
}

// The peer of the index walk: the file is opened and read to its end in blocks of 64 KB on every
// pass. The time is kept by the state, not by the value returned.
double file_read_us(const std::filesystem::path& path, benchmark::State& state) {
  std::vector<char> buf(1 << 16);
  for (auto _ : state) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ssize_t n;
    std::size_t total = 0;
    while ((n = ::read(fd, buf.data(), buf.size())) > 0) total += static_cast<std::size_t>(n);
    ::close(fd);
    // Keeps the compiler from treating the reads' total as unused.
    benchmark::DoNotOptimize(total);
  }
  return 0;
}

// Runs larder-file pack and reports its peak resident size. A child forked
// from the benchmark would count the benchmark's own pages, so the runs are
// forked from a small process made before anything else is loaded.
class PackRunner {
 public:
  // The child answers requests until its input ends. It has to be forked while this process is
  // still small, so the object is made first in run().
  PackRunner() {
    int down[2], up[2];
    if (pipe(down) != 0 || pipe(up) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      // Each side closes the ends that it does not use. If the child kept its copy of the writing
      // end of down, it would not see the end of input when the parent closes its own, and the
      // destructor would wait forever.
      close(down[1]);
      close(up[0]);
      serve(down[0], up[1]);
      // _exit leaves out the exit handlers and buffered output copied from the parent.
      _exit(0);
    }
    close(down[0]);
    close(up[1]);
    to_ = down[1];
    from_ = up[0];
  }
  ~PackRunner() {
    // Closing comes before waiting: the end of input is what makes the child leave its loop.
    close(to_);
    close(from_);
    waitpid(pid_, nullptr, 0);
  }
  // In megabytes; a failed pack answers a figure no budget takes.
  double peak_mb(const std::filesystem::path& source, const std::filesystem::path& target) {
    // A request is two lines, source and then target, so a path must not hold a newline. The
    // answer is one raw long.
    const std::string line = source.string() + "\n" + target.string() + "\n";
    long kb = -1;
    if (write(to_, line.data(), line.size()) != static_cast<ssize_t>(line.size()) ||
        read(from_, &kb, sizeof kb) != sizeof kb || kb < 0)
      return 1e9;
    // Linux gives the peak in kilobytes: 20480 becomes 20 MB.
    return static_cast<double>(kb) / 1024.0;
  }

 private:
  // Reads byte by byte until two newlines are in, then runs one pack and answers. With "a\nb\n"
  // the newlines are at 1 and 3, so the source is "a" and the target is the single character from
  // 2. Requests come one at a time, so clearing the buffer loses nothing.
  static void serve(int in, int out) {
    std::string buffer;
    char c;
    while (read(in, &c, 1) == 1) {
      buffer += c;
      const std::size_t first = buffer.find('\n');
      // When the first newline is missing, npos is passed on, so the one test below covers both.
      const std::size_t second = first == std::string::npos ? first : buffer.find('\n', first + 1);
      if (second == std::string::npos) continue;
      const std::string source = buffer.substr(0, first), target = buffer.substr(first + 1, second - first - 1);
      buffer.clear();
      // Stays at -1 when the fork fails or the pack ends by a signal or with a status other than
      // 0; the parent takes any negative number as failure.
      long kb = -1;
      pid_t pid = fork();
      if (pid == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        // The pack's own output would otherwise mix with the table on standard output.
        dup2(null, 1);
        execl(LARDER_FILE_PROGRAM, "larder-file", "pack", source.c_str(), target.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails; a status other than 0 reports it as a failed pack.
        _exit(127);
      }
      int status = 0;
      rusage usage{};
      // wait4 gives the usage of this one child. The total over all children would keep the
      // highest peak of earlier packs.
      if (pid > 0 && wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        kb = usage.ru_maxrss;
      if (write(out, &kb, sizeof kb) != sizeof kb) return;
    }
  }

  pid_t pid_ = -1;
  int to_ = -1;
  int from_ = -1;
};

// The peak resident size of larder-file packing the text, in megabytes.
double pack_peak_mb(PackRunner& runner, const std::string& text, const std::filesystem::path& dir) {
  const std::filesystem::path source = dir / "pack.txt";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the pack reads it.
  std::ofstream(source) << text;
  std::filesystem::create_directories(dir / "packed");
  return runner.peak_mb(source, dir / "packed" / "BENCH");
}

}  // namespace

// Makes the collections, compares the answers of both sides, registers the benchmarks, runs them
// all at once and turns their times into figures. Registration only stores functions, so whatever
// they point to must live until RunSpecifiedBenchmarks returns. Differing answers do not stop the
// run, but they make its status 1.
int run(int argc, char** argv) {
  // First of all, while there is little memory for the fork to copy.
  PackRunner pack_runner;
  benchmark::Initialize(&argc, argv);
  std::vector<Figure> figures;
  bool sound = true;

  std::cerr << "making the collections...\n";
  std::map<int, std::unique_ptr<Collection>> sizes;
  // Held by pointer because a Collection cannot be copied or moved: its ScratchDir forbids it.
  for (int count : {100, 1000, 9999}) sizes[count] = std::make_unique<Collection>(count, Spread::buckets);
  Collection one_bucket(9999, Spread::one_bucket);

  // Both sides must find the same records in the same order.
  for (auto& [count, c] : sizes)
    for (const Search& s : searches()) {
      // Comparing the vectors compares the order as well as the records.
      const std::vector<int> ours = c->larder.search(s.larder), theirs = s.peer(c->sqlite);
      if (ours != theirs) {
        std::cerr << "DIFFERENT RESULTS: " << with_count(s.name, count) << " (" << s.peer_name << "): Larder found "
                  << ours.size() << ", SQLite " << theirs.size() << "\n";
        sound = false;
      }
    }

  // body is copied into the benchmark, since the caller's function is gone when it runs. The
  // minimum time set here is what adds the suffix that Collector cuts off.
  auto reg = [](const std::string& name, std::function<void(benchmark::State&)> body) {
    benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& st) { body(st); })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.3);
  };

  // Holds the two registered names, so that the times can be looked up after the run.
  struct Pair {
    std::string figure, larder, peer, peer_name;
    double budget;
  };
  std::vector<Pair> pairs;
  auto pair = [&](const std::string& figure, const std::string& peer_name, double budget,
                  std::function<void(benchmark::State&)> ours, std::function<void(benchmark::State&)> theirs) {
    // The peer is part of the key because one figure can have two: "additional ingredient (9,999)"
    // stands against both LIKE scan and FTS5, and without it their times would overwrite each
    // other.
    const std::string key = figure + " / " + peer_name;
    reg(key + " / larder", std::move(ours));
    reg(key + " / peer", std::move(theirs));
    pairs.push_back({figure, key + " / larder", key + " / peer", peer_name, budget});
  };

  for (auto& [count, cp] : sizes) {
    Collection* c = cp.get();
    for (const Search& s : searches()) {
      // The smaller sizes run only the two LIKE scans; the other searches are timed on 9,999
      // recipes alone.
      if (count != 9999 && s.peer_name != "LIKE scan") continue;
      // s is captured by value because the list from searches() ends with this loop, long before
      // the benchmarks run.
      pair(
          with_count(s.name, count), s.peer_name, s.budget,
          [c, s](benchmark::State& st) {
            for (auto _ : st) benchmark::DoNotOptimize(c->larder.search(s.larder));
          },
          [c, s](benchmark::State& st) {
            for (auto _ : st) benchmark::DoNotOptimize(s.peer(c->sqlite));
          });
    }
    pair(
        with_count("walk of the whole name index", count), "reading the record file", 3.0,
        [c](benchmark::State& st) {
          for (auto _ : st) benchmark::DoNotOptimize(c->larder.walk_index(1));
        },
        [c](benchmark::State& st) { file_read_us(c->larder.record_file(), st); });
    pair(
        with_count("pack", count), "bulk insert in one transaction", 1.0,
        [c](benchmark::State& st) {
          // Made outside the timed loop, so every pass writes into the same directory.
          ScratchDir out;
          for (auto _ : st) tool::save_file_set(tool::build_file_set(c->source), tool::SetName{out.path(), "BENCH"});
        },
        [c](benchmark::State& st) {
          ScratchDir out;
          for (auto _ : st) SqlitePeer::bulk_insert(out.path() / "bulk.db", c->source);
        });
    pair(
        with_count("check", count), "integrity_check", 1.0,
        [c](benchmark::State& st) {
          const tool::SetName set{c->larder.set_path().parent_path(), "BENCH"};
          tool::SetDisk disk(set);
          for (auto _ : st) {
            // As the command reads it: the files where they lie.
            const tool::CheckResult r =
                tool::check_file_set(tool::SetOnDisk(disk, tool::set_on_drive(set)).bytes(), set.name);
            // A set with problems ends in an error, which Collector turns into a failed run.
            if (!r.problems.empty()) st.SkipWithError(r.problems.front().c_str());
          }
        },
        [c](benchmark::State& st) {
          for (auto _ : st)
            if (c->sqlite.integrity_check() != "ok") st.SkipWithError("integrity_check");
        });
  }
  // Growth per recipe compares the sizes in the same state. Each search
  // starts with the record file in memory and none of it in the caches:
  // repeated warm, 100 recipes stay in the nearest cache from one search to
  // the next while 9,999 cannot, and the ratio would weigh the cache's size
  // (and whatever else shares it) rather than the work per recipe. And the
  // sizes take turns within each iteration, 100 searches of 100 recipes and
  // one of 9,999, so that both meet the same load on a shared machine.
  bool cold_state = true;
  // Seconds summed over the iterations, kept apart for the two sizes because the library reports
  // only their sum.
  struct Growth {
    double small_s = 0, big_s = 0;
    long iterations = 0;
  };
  std::map<std::string, Growth> growth;
  auto interleaved = [&](const std::string& what, std::function<void(LarderSide&)> body) {
    Collection* small = sizes.at(100).get();
    Collection* big = sizes.at(9999).get();
    // Later entries do not move this one in a map, so the pointer stays good until the benchmark
    // runs.
    Growth* g = &growth[what];
    // One try on each size shows whether the caches can be emptied. A single false stays, and the
    // report then says that growth was measured warm.
    cold_state = small->larder.evict_records() && big->larder.evict_records() && cold_state;
    benchmark::RegisterBenchmark(
        ("growth, cold: " + what).c_str(),
        [small, big, body, g](benchmark::State& st) {
          auto timed = [&body](Collection* c) {
            // Before the clock starts, so that emptying the caches is not counted.
            c->larder.evict_records();
            const auto start = std::chrono::steady_clock::now();
            body(c->larder);
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
          };
          *g = {};  // the last run of the benchmark counts
          for (auto _ : st) {
            double a = 0;
            // 100 times 100 makes 10,000 recipes against 9,999, so both halves do nearly the same
            // amount of work.
            for (int k = 0; k < 100; ++k) a += timed(small);
            const double b = timed(big);
            g->small_s += a;
            g->big_s += b;
            g->iterations++;
            // Only the timed parts count towards the minimum time, not the emptying of the caches
            // between them.
            st.SetIterationTime(a + b);
          }
        })
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.6);
  };
  const FormCriteria growth_ingredient = searches()[3].larder;
  interleaved("walk of the whole name index", [](LarderSide& l) { benchmark::DoNotOptimize(l.walk_index(1)); });
  interleaved("additional ingredient",
              [growth_ingredient](LarderSide& l) { benchmark::DoNotOptimize(l.search(growth_ingredient)); });
  {
    // The same search with the program's real console on a terminal: its
    // key polls between candidates are measured too.
    Collection* c = sizes.at(9999).get();
    const FormCriteria criteria = searches()[3].larder;
    pair(
        "additional ingredient on a terminal (9,999)", "LIKE scan", 1.0,
        [c, criteria](benchmark::State& st) {
          int master = -1, slave = -1;
          winsize ws{};
          ws.ws_row = 25;
          ws.ws_col = 80;
          if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
            st.SkipWithError("openpty");
            return;
          }
          {
            // The inner block ends the side, the directory and the console, in that order, before
            // the terminal they use is closed below.
            TerminalConsole term(slave, slave, true);
            ScratchDir dir;
            // A second opening of the same recipes, because a LarderSide gets its console when it
            // is made.
            LarderSide side(dir.path(), c->source, &term);
            for (auto _ : st) benchmark::DoNotOptimize(side.search(criteria));
          }
          close(slave);
          close(master);
        },
        [c](benchmark::State& st) {
          for (auto _ : st) benchmark::DoNotOptimize(c->sqlite.ingredient_like(bench::Criteria::ingredient));
        });
  }
  {
    // The planning commands as whole processes, on a copy of the set that
    // no session holds, beside the sqlite3 program on a database file.
    Collection* c = sizes.at(9999).get();
    const std::filesystem::path plan = c->dir.path() / "plan";
    std::filesystem::create_directories(plan);
    tool::save_file_set(tool::build_file_set(c->source), tool::SetName{plan, "BENCH"});
    write_plan_database(plan / "plan.db", c->source);
    // A pantry of names alone (each always at hand), as the peer's table
    // holds them: the common half of what the recipes use.
    const std::vector<std::string> at_hand = {"FLOUR",    "EGGS",   "MILK",    "BUTTER", "SALT",  "PEPPER", "SUGAR",
                                              "ONIONS",   "GARLIC", "STOCK",   "OIL",    "CREAM", "RICE",   "POTATOES",
                                              "CHEESE",   "WATER",  "BEEF",    "OATS",   "HONEY", "LEMONS", "APPLES",
                                              "TOMATOES", "BEANS",  "CARROTS", "PARSLEY"};
    std::string pantry_text;
    for (const std::string& name : at_hand) pantry_text += name + "\n";
    std::ofstream(plan / "pantry.txt") << pantry_text;
    const std::filesystem::path kitchen = std::filesystem::path(LARDER_SOURCE_DIR) / "data" / "kitchen";
    // Takes the database and the set made above, so it has to follow them.
    write_pantry_tables(plan / "plan.db", plan / "BENCH", kitchen / "synonyms.txt", kitchen / "density.txt", at_hand);
    for (const ProcessPair& p :
         {find_pair(plan / "BENCH", plan / "plan.db", "SIMMER", "find a word anywhere (9,999)"),
          find_pair(plan / "BENCH", plan / "plan.db", bench::Criteria::no_ingredient,
                    "find a word that is nowhere (9,999)"),
          pantry_pair(plan / "BENCH", plan / "plan.db", plan / "pantry.txt", kitchen / "synonyms.txt",
                      kitchen / "density.txt", "what the pantry makes, ranked (9,999)")}) {
      // find says 1 when it finds nothing, as grep does.
      try {
        // Each command runs once before anything is timed. The 1 lets Larder's side end with that
        // status too; the peer gets no such allowance.
        const std::vector<int> ours = records_of(run_process(p.larder, 1)), theirs = records_of(run_process(p.peer));
        if (ours != theirs) {
          std::cerr << "DIFFERENT RESULTS: " << p.figure << ": Larder found " << ours.size() << ", sqlite3 "
                    << theirs.size() << "\n";
          sound = false;
        }
      } catch (const std::exception& e) {
        // A command that cannot be run fails the whole run, and the continue keeps it from being
        // registered, so the table has no line for it.
        std::cerr << p.figure << ": " << e.what() << "\n";
        sound = false;
        continue;
      }
      pair(
          p.figure, p.peer_name, p.budget,
          [p](benchmark::State& st) {
            for (auto _ : st) benchmark::DoNotOptimize(run_process(p.larder, 1));
          },
          [p](benchmark::State& st) {
            for (auto _ : st) benchmark::DoNotOptimize(run_process(p.peer));
          });
    }
  }
  {
    // Saving changes the files, so this uses the collection that no other benchmark reads. Its
    // names all begin with "AA" and three letters, so "AAAAA FIRST" belongs at the front of the
    // chain and "AAZZZ LAST" at its end.
    Collection* c = &one_bucket;
    // Recipe 5000 moves from one end of its chain to the other and back.
    pair(
        "key-changing save, one bucket (9,999)", "two durable UPDATEs", 2.0,
        [c](benchmark::State& st) {
          bool flip = false;
          for (auto _ : st) {
            c->larder.save_name(5000, flip ? "AAAAA FIRST" : "AAZZZ LAST");
            flip = !flip;
          }
        },
        [c](benchmark::State& st) {
          bool flip = false;
          // Recipe 5000 is at place 4999, counting from zero. The text is made once, outside the
          // timed loop.
          const std::string text = ingredient_text(c->source.recipes[4999]);
          for (auto _ : st) {
            c->sqlite.save(5000, flip ? "AAAAA FIRST" : "AAZZZ LAST", text);
            flip = !flip;
          }
        });
  }

  {
    // A shopping list of fifty recipes spread over the file, each made for
    // other servings, as a whole larder-file process beside the sqlite3
    // program summing the same recipes' parsed ingredient lines.
    Collection* c = sizes.at(9999).get();
    Chosen chosen;
    // Recipes 1, 201, 401 and so on to 9801, for 2 to 8 servings in turn: k = 8 gives recipe 1601
    // for 3.
    for (int k = 0; k < 50; ++k) chosen.emplace_back(1 + 200 * k, 2 + k % 7);
    auto peer = std::make_shared<ShopPeer>(c->dir.path() / "shop.db", c->source);
    const std::string kitchen = std::string(LARDER_SOURCE_DIR) + "/data/kitchen/";
    std::vector<std::string> ours = {LARDER_FILE_PROGRAM,    "shop",       c->larder.set_path().string(), "--aisles",
                                     kitchen + "aisles.txt", "--synonyms", kitchen + "synonyms.txt",      "--density",
                                     kitchen + "density.txt"};
    // Each recipe is passed as number:servings, so the first is "1:2".
    for (const auto& [n, servings] : chosen) ours.push_back(std::to_string(n) + ":" + std::to_string(servings));
    // Starting from an empty init file keeps a user's own sqlite3 settings out of the measurement.
    const std::vector<std::string> theirs = {"sqlite3",          "-batch", "-init", "/dev/null", peer->path().string(),
                                             peer->query(chosen)};
    // Both list the same ingredients before anything is timed.
    try {
      std::vector<std::string> as_json = ours;
      as_json.push_back("--to");
      as_json.push_back("json");
      const nlohmann::json list = nlohmann::json::parse(output_of(as_json));
      std::set<std::string> listed;
      for (const auto& item : list["items"]) listed.insert(item["ingredient"]);
      // Only the names are compared, not the amounts. Empty lists are refused, because two empty
      // answers would agree without showing anything.
      if (listed != peer->names(chosen) || listed.empty() || output_of(theirs).empty()) {
        std::cerr << "DIFFERENT RESULTS: shopping list: Larder listed " << listed.size() << " ingredients, SQLite "
                  << peer->names(chosen).size() << "\n";
        sound = false;
      }
    } catch (const std::exception& e) {
      std::cerr << "shopping list: " << e.what() << " (the sqlite3 program: scripts/deps.sh bench installs it)\n";
      sound = false;
    }
    // Gives back a function with its own copy of the arguments, for both sides alike. A process
    // that fails stops the benchmark with an error.
    auto run = [](std::vector<std::string> argv) {
      return [argv](benchmark::State& st) {
        for (auto _ : st)
          if (!run_to_end(argv)) st.SkipWithError((argv[0] + " failed").c_str());
      };
    };
    pair("shopping list of 50 recipes, whole process (9,999)", "sqlite3 program, grouped query", 2.0, run(ours),
         run(theirs));
  }

  std::cerr << "measuring...\n";
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  if (collector.failed) sound = false;

  for (const Pair& p : pairs) {
    // Without both times there is nothing to compare, so the pair gets no line.
    if (!collector.us.count(p.larder) || !collector.us.count(p.peer)) continue;
    const double ours = collector.us.at(p.larder), theirs = collector.us.at(p.peer);
    // One side of 10,000 us or more puts both in milliseconds, so that they print in the same
    // unit: 12,000 and 900 become 12.0 ms and 0.90 ms.
    const bool ms = ours >= 10000 || theirs >= 10000;
    const double a = ms ? ours / 1000 : ours, b = ms ? theirs / 1000 : theirs;
    figures.push_back(p.budget == kNoBudget ? info_figure(p.figure, a, b, ms ? "ms" : "us", p.peer_name)
                                            : ratio_figure(p.figure, a, b, ms ? "ms" : "us", p.budget, p.peer_name));
  }
  // Linear growth: the time per recipe at 9,999 against that at 100.
  for (const std::string& what :
       {std::string("walk of the whole name index"), std::string("pack"), std::string("additional ingredient")}) {
    double per_big = 0, per_small = 0;
    if (what == "pack") {
      // Pack writes its files afresh each time: no cache to start cold.
      const std::string tail = " / bulk insert in one transaction / larder";
      // These must be spelled exactly as pair() built them above. If the pack figure or its peer
      // is renamed there, the names are not found and this growth line drops out.
      const std::string big = with_count(what, 9999) + tail, small = with_count(what, 100) + tail;
      if (!collector.us.count(big) || !collector.us.count(small)) continue;
      per_big = collector.us.at(big) / 9999;
      per_small = collector.us.at(small) / 100;
    } else {
      // at() throws for an unknown name, so each entry of the list other than pack needs an
      // interleaved benchmark of the same name.
      const Growth& g = growth.at(what);
      if (!collector.us.count("growth, cold: " + what) || g.small_s <= 0) continue;
      // In microseconds per recipe searched: 9,999 and 100 times 100 in each iteration.
      per_big = g.big_s * 1e6 / static_cast<double>(g.iterations) / 9999;
      // With 0.5 s in all over 10 iterations, one iteration takes 50,000 us, which over 10,000
      // recipes is 5 us each.
      per_small = g.small_s * 1e6 / static_cast<double>(g.iterations) / (100 * 100);
    }
    figures.push_back(
        ratio_figure("growth per recipe, 100 to 9,999: " + what, per_big, per_small, "us", 1.5, "itself at 100"));
  }

  {
    ScratchDir tmp;
    const double ours = pack_peak_mb(pack_runner, sizes.at(9999)->text, tmp.path());
    const double theirs =
        static_cast<double>(SqlitePeer::bulk_insert(tmp.path() / "peak.db", sizes.at(9999)->source)) / 1048576.0;
    // Only Larder's value is held to the 20 MB. The peer's is SQLite's heap, not a whole process,
    // so it is shown without being judged.
    figures.push_back(limit_figure("peak memory of pack (9,999)", ours, theirs, "MB", 20, "SQLite heap, bulk insert"));
  }

  {
    Collection* c = sizes.at(9999).get();
    for (Figure& f : process_figures("(9,999)", c->text, c->source, c->larder.set_path(), c->dir.path() / "bench.db"))
      figures.push_back(std::move(f));
  }
  for (Figure& f : terminal_figures()) figures.push_back(std::move(f));

  const std::string table = format_table(figures);
  std::cout << table;
  bool all = sound;
  // Figures without a budget carry pass as true, so they do not affect the result.
  for (const Figure& f : figures) all = all && f.pass;
  if (!cold_state) std::cout << "growth measured warm: this processor cannot take the file out of its caches\n";
  if (!sound) std::cout << "the two sides did not agree (see above)\n";
  std::cout << (all ? "every budget holds\n" : "some budgets FAIL\n");
  // Differing answers, a failed benchmark or a single missed budget is enough for status 1.
  return all ? 0 : 1;
}

}  // namespace larder::bench

int main(int argc, char** argv) { return larder::bench::run(argc, argv); }
