/*
 * Times whole child processes in pairs and turns each pair of means into a figure. process_figures
 * writes the recipes to a scratch directory twice, as the text that pack reads and as an SQL
 * script for sqlite3, then hands in_turn two closures that each end in a call of run. run gives
 * back one program's wall-clock seconds; a program that cannot start or exits with a nonzero
 * status throws, which ends the whole measurement.
 */
#include "process_figures.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "dataset.h"

extern char** environ;

namespace larder::bench {
namespace {

namespace fs = std::filesystem;

// The three fields of each index's chain order, as the in-process peer has them.
constexpr const char* kOrder[6] = {"",
                                   "name, key_ingredient, key_word",
                                   "key_ingredient, name, key_word",
                                   "key_word, key_ingredient, name",
                                   "cuisine, key_word, key_ingredient",
                                   "source, key_word, key_ingredient"};
// Slot 0 is a filler, so that an index is also the field's place in SourceRecipe::lines; kOrder
// runs in parallel.
constexpr const char* kField[6] = {"", "name", "key_ingredient", "key_word", "cuisine", "source"};

// An SQL string literal, made by doubling each single quote: BAKER'S becomes 'BAKER''S'.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += c;
  }
  out += '\'';
  return out;
}

// Both ends are included, and empty lines leave no blank line behind.
std::string joined(const tool::SourceRecipe& r, int first, int last) {
  std::string text;
  for (int line = first; line <= last; ++line) {
    const std::string& t = r.lines[static_cast<std::size_t>(line)];
    if (t.empty()) continue;
    if (!text.empty()) text += '\n';
    text += t;
  }
  return text;
}

// What the sqlite3 program is given: the same tables, indexes and rows as
// the in-process bulk insert, in one transaction.
std::string bulk_insert_sql(const tool::Source& source) {
  std::string sql =
      "PRAGMA synchronous=FULL;\n"
      "CREATE TABLE recipes(id INTEGER PRIMARY KEY, name TEXT, key_ingredient TEXT, key_word TEXT,"
      " cuisine TEXT, source TEXT, rest TEXT, ingredients TEXT, steps TEXT);\n";
  // The indexes exist before the rows, so the timed insert also pays for keeping them up to date.
  for (int i = 1; i <= 5; ++i) sql += std::string("CREATE INDEX by_") + kField[i] + " ON recipes(" + kOrder[i] + ");\n";
  sql += "BEGIN;\n";
  int n = 0;
  for (const tool::SourceRecipe& r : source.recipes) {
    // Counted before deleted recipes are skipped, so an id is the place in the source: with the
    // second of three deleted, the ids are 1 and 3.
    ++n;
    if (r.deleted) continue;
    sql += "INSERT INTO recipes VALUES(";
    sql += std::to_string(n);
    auto value = [&sql](const std::string& text) {
      sql += ',';
      sql += quoted(text);
    };
    // INSERT names no columns, so the values must keep the order of CREATE TABLE: id, five single
    // fields, three joined ranges.
    for (int f = 1; f <= 5; ++f) value(r.lines[static_cast<std::size_t>(f)]);
    value(joined(r, 6, 15));
    value(joined(r, 16, 31));
    value(joined(r, 32, 50));
    sql += ");\n";
  }
  return sql + "COMMIT;\n";
}

// Runs the program to its end, its input from a file (or nothing), its
// output kept in out; the seconds it took.
double run(const std::vector<std::string>& args, const fs::path& input, const fs::path& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot run " + args[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A death by signal is a failure too. The message reads args[1], so callers pass at least two
  // arguments.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " " + args[1] + " failed");
  return seconds;
}

// Both sides in turn, so that they meet the same load; the mean of each
// in milliseconds, over as many runs as fill a second or at least five.
std::pair<double, double> in_turn(const std::function<double()>& ours, const std::function<double()>& theirs) {
  // One uncounted run of each, so that the means leave out first-run costs such as files not yet
  // cached.
  ours();
  theirs();
  double a = 0, b = 0;
  int runs = 0;
  // The time limit is on the sum of both: at 0.1 s and 0.2 s a pair takes 0.3 s, so the loop ends
  // after 7 pairs, at 2.1 s.
  while (runs < 5 || a + b < 2.0) {
    a += ours();
    b += theirs();
    runs++;
  }
  return {a * 1000 / runs, b * 1000 / runs};
}

}  // namespace

std::vector<Figure> process_figures(const std::string& label, const std::string& text, const tool::Source& source,
                                    const fs::path& set, const fs::path& database) {
  ScratchDir dir;
  const fs::path pack_source = dir.path() / "pack.txt", sql = dir.path() / "bulk.sql", out = dir.path() / "out.txt";
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // child reads it.
  std::ofstream(pack_source, std::ios::binary) << text;
  std::ofstream(sql, std::ios::binary) << bulk_insert_sql(source);
  const fs::path packed = dir.path() / "packed";
  const fs::path bulk = dir.path() / "bulk.db";
  std::vector<Figure> figures;
  const auto [pack_ms, insert_ms] = in_turn(
      [&] {
        // Clearing the last run's result happens before run starts its clock, so it is not timed.
        fs::remove_all(packed);
        fs::create_directories(packed);
        return run({LARDER_FILE_PROGRAM, "pack", pack_source.string(), (packed / "BENCH").string()}, {}, out);
      },
      [&] {
        // CREATE TABLE would fail on a database left by the run before.
        fs::remove(bulk);
        fs::remove(dir.path() / "bulk.db-journal");
        return run({"sqlite3", bulk.string()}, sql, out);
      });
  figures.push_back(ratio_figure("pack as a process " + label, pack_ms, insert_ms, "ms", 1.0,
                                 "sqlite3 bulk insert in one transaction"));
  const auto [check_ms, integrity_ms] = in_turn(
      [&] {
        return run({LARDER_FILE_PROGRAM, "check", set.string()}, {}, out);
      },
      [&] {
        return run({"sqlite3", database.string(), "PRAGMA integrity_check"}, {}, out);
      });
  figures.push_back(
      ratio_figure("check as a process " + label, check_ms, integrity_ms, "ms", 1.0, "sqlite3 PRAGMA integrity_check"));
  return figures;
}

}  // namespace larder::bench
