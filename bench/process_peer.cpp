/*
 * Builds the command lines of both sides of a comparison and the sqlite3 database its peer side
 * reads, runs a program for its output, and picks the record numbers out of that output. The calls
 * have an order: write_plan_database deletes the file and starts it anew with the recipes table,
 * write_pantry_tables then adds its tables to the same file, and only then can the statement of
 * pantry_pair join them. find_pair needs the first step alone.
 */
#include "process_peer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>

#include "format/choice_words.h"
#include "kitchen/densities.h"
#include "kitchen/synonyms.h"
#include "tools/plan/pantry_needs.h"
#include "tools/plan/plan_io.h"
#include "tools/plan/recipe_records.h"

extern char** environ;

namespace larder::bench {

namespace {

// The message belongs to sqlite's allocator, so it is copied and freed before the throw.
void exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string why = message ? message : "?";
    sqlite3_free(message);
    throw std::runtime_error(sql + ": " + why);
  }
}

std::string joined(const tool::SourceRecipe& r, int first, int last, char between) {
  std::string text;
  for (int line = first; line <= last; ++line) {
    const std::string& t = r.lines[static_cast<std::size_t>(line)];
    if (t.empty()) continue;
    if (!text.empty()) text += between;
    text += t;
  }
  return text;
}

// Fields 2-14 as find reads them, the choice fields by their words.
std::string fields_text(const tool::SourceRecipe& r) {
  std::string text;
  for (int line = 2; line <= 14; ++line) {
    const std::string& value = r.lines[static_cast<std::size_t>(line)];
    // Choice lines become words before the test for empty, so a choice that yields no words adds
    // no separator.
    const std::string t = line >= 7 && line <= 10 ? choice_words_text(line, value) : value;
    if (t.empty()) continue;
    if (!text.empty()) text += '\n';
    text += t;
  }
  return text;
}

}  // namespace

std::string run_process(const std::vector<std::string>& argv, int also_fine) {
  int out[2];
  // Close-on-exec drops the pipe's own two descriptors in the child; its copy on 1, made by dup2,
  // survives the exec.
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end has to go, or the read below would never see the end of the output.
  close(out[1]);
  if (started != 0) {
    close(out[0]);
    throw std::runtime_error("cannot start " + argv[0] + " (scripts/deps.sh bench installs it)");
  }
  std::string text;
  char buffer[1 << 16];
  // Read to the end before waiting: a child with more output than the pipe holds would block on
  // its write and never exit.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // With also_fine 1, statuses 0 and 1 pass and 2 throws; a death by signal throws in any case.
  if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != also_fine))
    throw std::runtime_error(argv[0] + " " + (argv.size() > 1 ? argv[1] : "") + " failed");
  return text;
}

void write_plan_database(const std::filesystem::path& path, const tool::Source& source) {
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path.string());
  exec(db,
       "CREATE TABLE recipes(number INTEGER PRIMARY KEY, name TEXT, fields TEXT, ingredients TEXT,"
       " instructions TEXT)");
  exec(db, "BEGIN");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO recipes VALUES(?1, ?2, ?3, ?4, ?5)", -1, &st, nullptr);
  int n = 0;
  for (const tool::SourceRecipe& r : source.recipes) {
    // Deleted recipes use up a number too, which keeps number the recipe's place in the source.
    ++n;
    if (r.deleted) continue;
    // Ingredient lines stay apart, but instructions are joined by spaces, so LIKE can match a
    // phrase that runs over a line end.
    const std::string texts[] = {r.lines[1], fields_text(r), joined(r, 16, 31, '\n'), joined(r, 32, 50, ' ')};
    sqlite3_bind_int(st, 1, n);
    // SQLITE_TRANSIENT has sqlite copy the text, as texts ends with this pass. Column c goes to
    // parameter c + 2, since ?1 is the number.
    for (int c = 0; c < 4; ++c) sqlite3_bind_text(st, c + 2, texts[c].c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE) throw std::runtime_error("insert");
    sqlite3_reset(st);
  }
  // Finalized before the close, since sqlite3_close refuses a connection with open statements.
  sqlite3_finalize(st);
  exec(db, "COMMIT");
  sqlite3_close(db);
}

ProcessPair find_pair(const std::filesystem::path& set, const std::filesystem::path& database, const std::string& word,
                      const std::string& figure) {
  // EGG becomes '%EGG%', which matches inside longer words as well; LIKE ignores the case of ASCII
  // letters.
  const std::string like = "'%" + word + "%'";
  return {figure,
          "sqlite3 program, LIKE",
          1.0,
          {LARDER_FILE_PROGRAM, "find", set.string(), word},
          {"sqlite3", "-readonly", database.string(),
           "SELECT number, name FROM recipes WHERE name LIKE " + like + " OR fields LIKE " + like +
               " OR ingredients LIKE " + like + " OR instructions LIKE " + like + " ORDER BY number"}};
}

void write_pantry_tables(const std::filesystem::path& database, const std::filesystem::path& set,
                         const std::filesystem::path& synonyms, const std::filesystem::path& densities,
                         const std::vector<std::string>& pantry) {
  KitchenFiles files;
  files.synonyms = read_synonyms(tool::read_text_file(synonyms.string()));
  files.densities = read_densities(tool::read_text_file(densities.string()));
  const tool::ReadSet reading(tool::SetName{set.parent_path(), set.filename().string()}, false);
  const tool::SetView& view = reading.view();
  tool::PantryNeeds needs(files);

  sqlite3* db = nullptr;
  if (sqlite3_open(database.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + database.string());
  exec(db, "CREATE TABLE needs(number INTEGER, name TEXT)");
  exec(db, "CREATE TABLE pantry(name TEXT PRIMARY KEY)");
  exec(db, "BEGIN");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO needs VALUES(?1, ?2)", -1, &st, nullptr);
  std::vector<tool::Need> of;
  for (int n = 1; n <= view.record_count(); ++n) {
    if (!tool::in_use(view, n)) continue;
    needs(view.record(n), of);
    for (const tool::Need& need : of) {
      sqlite3_bind_int(st, 1, n);
      sqlite3_bind_text(st, 2, need.ingredient.data(), static_cast<int>(need.ingredient.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(st) != SQLITE_DONE) throw std::runtime_error("insert");
      sqlite3_reset(st);
    }
  }
  sqlite3_finalize(st);
  sqlite3_prepare_v2(db, "INSERT INTO pantry VALUES(?1)", -1, &st, nullptr);
  // Under the names the needs are listed as (EGGS is EGG).
  for (const std::string& written : pantry) {
    // name is the primary key, so if EGGS and EGG are both in the pantry and come to one listed
    // name, the second insert fails and throws.
    const std::string name = files.synonyms.listed_as(written);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE) throw std::runtime_error("insert");
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  // Built in one go over the finished rows; its order by number suits the GROUP BY in pantry_pair.
  exec(db, "CREATE INDEX needs_of ON needs(number, name)");
  exec(db, "COMMIT");
  // Gives sqlite's planner statistics for the join.
  exec(db, "ANALYZE");
  sqlite3_close(db);
}

ProcessPair pantry_pair(const std::filesystem::path& set, const std::filesystem::path& database,
                        const std::filesystem::path& pantry, const std::filesystem::path& synonyms,
                        const std::filesystem::path& densities, const std::string& figure) {
  // The LEFT JOIN leaves p.name null for a need the pantry lacks. With needs EGG, FLOUR and MILK
  // and a pantry of EGG and FLOUR, missing is 1, used is 2 and the list is MILK. A recipe without
  // needs has no rows to group, so it is not listed.
  return {figure,
          "sqlite3 program, grouped anti-join",
          2.0,
          {LARDER_FILE_PROGRAM, "pantry", "--pantry", pantry.string(), "--synonyms", synonyms.string(), "--density",
           densities.string(), set.string()},
          {"sqlite3", "-readonly", database.string(),
           "SELECT n.number, r.name, SUM(p.name IS NULL) AS missing, SUM(p.name IS NOT NULL) AS used,"
           " group_concat(CASE WHEN p.name IS NULL THEN n.name END, ', ')"
           " FROM needs n JOIN recipes r ON r.number = n.number LEFT JOIN pantry p ON p.name = n.name"
           " GROUP BY n.number HAVING missing <= 2 ORDER BY missing, used DESC, n.number"}};
}

std::vector<int> records_of(const std::string& output) {
  std::vector<int> out;
  std::size_t at = 0;
  while (at < output.size()) {
    std::size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    std::size_t k = at;
    while (k < end && output[k] == ' ') ++k;
    int n = 0;
    bool digits = false;
    for (; k < end && std::isdigit(static_cast<unsigned char>(output[k])); ++k, digits = true)
      n = n * 10 + (output[k] - '0');
    // digits tells a line that starts with 0 from one with no number, which is skipped.
    if (digits) out.push_back(n);
    at = end + 1;
  }
  return out;
}

}  // namespace larder::bench
