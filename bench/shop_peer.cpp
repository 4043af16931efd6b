/*
 * Fills an SQLite file with the parsed ingredient lines of the recipes in use, builds the SQL that
 * totals them for a set of chosen recipes, and runs outside programs to their end. The constructor
 * makes the tables anew each time, and the queries rely on them. query only returns text, which
 * names runs in this process. run_to_end and output_of share one spawning helper and differ in
 * where the program's output goes.
 */
#include "shop_peer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "kitchen/ingredient_line.h"
#include "kitchen/shopping_list.h"

extern char** environ;

namespace larder::bench {
namespace {

void check(sqlite3* db, int rc, const std::string& what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
    throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3* db, const std::string& sql) {
  check(db, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), sql);
}

// Holds one connection for the length of a scope. Copying is barred, since two copies would close
// the same handle twice.
struct Db {
  explicit Db(const std::filesystem::path& path) {
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path.string());
  }
  ~Db() { sqlite3_close(db); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  sqlite3* db = nullptr;
};

// The text is part of the query's GROUP BY key, so each family needs its own: amounts of two
// families sharing one would be summed together.
const char* family_name(Family f) {
  switch (f) {
    case Family::us_volume: return "TSP";
    case Family::us_weight: return "OZ";
    case Family::metric_volume: return "ML";
    case Family::metric_weight: return "G";
    case Family::count: break;
  }
  return "COUNT";
}

// Runs argv with its standard output on `out` (a descriptor), its error
// output thrown away.
int spawn_and_wait(const std::vector<std::string>& argv, int out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A program ended by a signal gives -1, which no exit status can be, as those run from 0 to 255.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ShopPeer::ShopPeer(std::filesystem::path path, const tool::Source& source) : path_(std::move(path)) {
  // CREATE TABLE would fail on tables left in the file by an earlier run.
  std::filesystem::remove(path_);
  Db d(path_);
  exec(d.db, "CREATE TABLE recipes(number INTEGER PRIMARY KEY, name TEXT, serves REAL)");
  exec(d.db,
       "CREATE TABLE ingredients(recipe INTEGER, line INTEGER, quantity REAL, family TEXT, unit_size REAL,"
       " name TEXT, notes TEXT)");
  exec(d.db, "BEGIN");
  sqlite3_stmt* recipe = nullptr;
  sqlite3_stmt* line = nullptr;
  check(d.db, sqlite3_prepare_v2(d.db, "INSERT INTO recipes VALUES(?1, ?2, ?3)", -1, &recipe, nullptr), "prepare");
  check(d.db,
        sqlite3_prepare_v2(d.db, "INSERT INTO ingredients VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)", -1, &line, nullptr),
        "prepare");
  int n = 0;
  for (const tool::SourceRecipe& r : source.recipes) {
    // Deleted recipes are counted before they are skipped, so numbers follow the place in the
    // source: with the second of three deleted, the rows are 1 and 3.
    ++n;
    if (r.deleted) continue;
    const std::optional<Rational> serves = servings_of(r.lines[kServesLine]);
    sqlite3_bind_int(recipe, 1, n);
    sqlite3_bind_text(recipe, 2, r.lines[1].c_str(), -1, SQLITE_TRANSIENT);
    // A recipe with no servings to read counts as serving 1, so its amounts are multiplied by the
    // full number of servings chosen.
    sqlite3_bind_double(recipe, 3, serves ? static_cast<double>(serves->numerator()) / serves->denominator() : 1.0);
    check(d.db, sqlite3_step(recipe), "insert");
    sqlite3_reset(recipe);
    for (int k = kFirstIngredientLine; k <= kLastIngredientLine; ++k) {
      const IngredientLine parsed = read_ingredient_line(r.lines[static_cast<std::size_t>(k)]);
      if (parsed.kind != IngredientLine::Kind::quantified || parsed.name.empty()) continue;
      std::string notes;
      for (const std::string& note : parsed.notes) notes += (notes.empty() ? "" : "; ") + note;
      sqlite3_bind_int(line, 1, n);
      sqlite3_bind_int(line, 2, k - kFirstIngredientLine + 1);
      sqlite3_bind_double(line, 3, static_cast<double>(parsed.quantity.numerator()) / parsed.quantity.denominator());
      // The family name is a literal that outlives the statement, so SQLite need not copy it; the
      // name and notes end with this pass of the loop and are copied.
      sqlite3_bind_text(line, 4, family_name(parsed.unit.family), -1, SQLITE_STATIC);
      sqlite3_bind_double(line, 5, static_cast<double>(parsed.unit.size.numerator()) / parsed.unit.size.denominator());
      sqlite3_bind_text(line, 6, parsed.name.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(line, 7, notes.c_str(), -1, SQLITE_TRANSIENT);
      check(d.db, sqlite3_step(line), "insert");
      sqlite3_reset(line);
    }
  }
  sqlite3_finalize(recipe);
  sqlite3_finalize(line);
  exec(d.db, "CREATE INDEX by_recipe ON ingredients(recipe)");
  exec(d.db, "COMMIT");
}

// The chosen list is written out twice because a WITH clause lasts for one statement. chosen must
// not be empty, as VALUES without a row is a syntax error, and a recipe chosen twice is summed
// twice. A line of quantity 2 and unit size 3, in a recipe that serves 4 and is made for 8, adds 2
// * 3 * 8 / 4 = 12.
std::string ShopPeer::query(const Chosen& chosen) const {
  std::string values;
  for (const auto& [n, servings] : chosen) {
    if (!values.empty()) values += ',';
    values += '(';
    values += std::to_string(n);
    values += ',';
    values += std::to_string(servings);
    values += ')';
  }
  // The recipes and their servings at the top, then each ingredient's
  // total per family with its notes, as the list shows them.
  return "WITH chosen(recipe, servings) AS (VALUES " + values +
         ") "
         "SELECT r.number, r.name, r.serves, c.servings FROM chosen c JOIN recipes r ON r.number = c.recipe; "
         "WITH chosen(recipe, servings) AS (VALUES " +
         values +
         ") "
         "SELECT i.name, i.family, SUM(i.quantity * i.unit_size * c.servings / r.serves), group_concat(DISTINCT "
         "i.notes) FROM chosen c JOIN recipes r ON r.number = c.recipe JOIN ingredients i ON i.recipe = c.recipe "
         "GROUP BY i.name, i.family ORDER BY i.name;";
}

std::set<std::string> ShopPeer::names(const Chosen& chosen) const {
  Db d(path_);
  const std::string sql = query(chosen);
  // sqlite3_prepare_v2 compiles only the first statement it is given, so the one listing the
  // recipes is cut off. The chosen values are plain numbers, so the first ';' is its end, and 2
  // more skips the space as well.
  const std::string grouped = sql.substr(sql.find(';') + 2);
  sqlite3_stmt* st = nullptr;
  check(d.db, sqlite3_prepare_v2(d.db, grouped.c_str(), -1, &st, nullptr), "prepare");
  std::set<std::string> out;
  while (sqlite3_step(st) == SQLITE_ROW) out.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  return out;
}

bool run_to_end(const std::vector<std::string>& argv) {
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const int status = spawn_and_wait(argv, null);
  ::close(null);
  return status == 0;
}

std::string output_of(const std::vector<std::string>& argv) {
  char templ[] = "/tmp/larder-bench-out-XXXXXX";
  // The output goes to a file because nothing reads it until the program has ended; a pipe could
  // fill up and block the program for good.
  const int fd = ::mkstemp(templ);
  if (fd < 0) throw std::runtime_error("mkstemp");
  const int status = spawn_and_wait(argv, fd);
  std::string out;
  char buf[65536];
  ::lseek(fd, 0, SEEK_SET);
  ssize_t got;
  while ((got = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(got));
  ::close(fd);
  ::unlink(templ);
  // Tested last, so that the temporary file is already closed and removed when this throws.
  if (status != 0) throw std::runtime_error(argv[0] + " failed");
  return out;
}

}  // namespace larder::bench
