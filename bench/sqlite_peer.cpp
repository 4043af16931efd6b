/*
 * Keeps the recipes in an SQLite database and runs searches, saves and a bulk load on it. The
 * constructor loads the rows and then prepares a statement for each kind of search and save; these
 * are bound, stepped and reset on each call until the destructor finalizes them. The searches all
 * collect their rows through ids, which adds to bytes_read. bulk_insert stands apart, with a
 * connection and a file of its own.
 */
#include "sqlite_peer.h"

#include <stdexcept>

namespace larder::bench {
namespace {

// The three fields of each index's chain order, as the store sorts them.
constexpr const char* kOrder[6] = {"",
                                   "name, key_ingredient, key_word",
                                   "key_ingredient, name, key_word",
                                   "key_word, key_ingredient, name",
                                   "cuisine, key_word, key_ingredient",
                                   "source, key_word, key_ingredient"};
// Entry i names the column that holds line i of a recipe. Slot 0 is empty so that field numbers 1
// to 5 index both arrays directly.
constexpr const char* kField[6] = {"", "name", "key_ingredient", "key_word", "cuisine", "source"};

void check(sqlite3* db, int rc, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3* db, const std::string& sql) {
  check(db, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), sql.c_str());
}

sqlite3_stmt* prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* st = nullptr;
  check(db, sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr), sql.c_str());
  return st;
}

sqlite3* open_db(const std::filesystem::path& path) {
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path.string());
  exec(db, "PRAGMA synchronous=FULL");
  return db;
}

void create_schema(sqlite3* db) {
  exec(db,
       "CREATE TABLE recipes(id INTEGER PRIMARY KEY, name TEXT, key_ingredient TEXT, key_word TEXT,"
       " cuisine TEXT, source TEXT, rest TEXT, ingredients TEXT, steps TEXT)");
  for (int i = 1; i <= 5; ++i) exec(db, std::string("CREATE INDEX by_") + kField[i] + " ON recipes(" + kOrder[i] + ")");
}

// Both ends are included, and empty lines leave no blank row: "2 eggs", "" and "1 cup milk" give
// two rows with one newline between them.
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

// The caller opens the transaction; without one each row would be committed and synced by itself.
// Values go in by position, so the columns in create_schema and the nine bindings here must change
// together.
void insert_all(sqlite3* db, const tool::Source& source) {
  sqlite3_stmt* st = prepare(db, "INSERT INTO recipes VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
  int n = 0;
  for (const tool::SourceRecipe& r : source.recipes) {
    ++n;
    if (r.deleted) continue;
    sqlite3_bind_int(st, 1, n);
    for (int f = 1; f <= 5; ++f)
      sqlite3_bind_text(st, f + 1, r.lines[static_cast<std::size_t>(f)].c_str(), -1, SQLITE_TRANSIENT);
    const std::string rest = joined(r, 6, 15), ingredients = ingredient_text(r), steps = joined(r, 32, 50);
    sqlite3_bind_text(st, 7, rest.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 8, ingredients.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 9, steps.c_str(), -1, SQLITE_TRANSIENT);
    check(db, sqlite3_step(st), "insert");
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
}

// The records found; each row is read whole, as Larder reads each recipe
// it finds to show it.
std::vector<int> ids(sqlite3* db, sqlite3_stmt* st, std::size_t& bytes) {
  std::vector<int> out;
  int rc;
  // The loop ends on SQLITE_DONE or on an error, and the check after it tells them apart. Column 0
  // is the id. The others are fetched as text first, so that sqlite3_column_bytes gives the length
  // of that text. The reset ends the read and lets the statement be bound again.
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    out.push_back(sqlite3_column_int(st, 0));
    for (int c = 1; c < sqlite3_column_count(st); ++c) {
      sqlite3_column_text(st, c);
      bytes += static_cast<std::size_t>(sqlite3_column_bytes(st, c));
    }
  }
  check(db, rc, "query");
  sqlite3_reset(st);
  return out;
}

// The least text greater than every text that begins with prefix.
std::string prefix_end(std::string prefix) {
  while (!prefix.empty() && static_cast<unsigned char>(prefix.back()) == 0xFF) prefix.pop_back();
  // "CH" becomes "CI", so the range from "CH" up to but not including "CI" takes in "CHEESE" and
  // "CHILI" and leaves out "CIDER".
  if (!prefix.empty()) prefix.back() = static_cast<char>(prefix.back() + 1);
  return prefix;
}

}  // namespace

std::string ingredient_text(const tool::SourceRecipe& recipe) { return joined(recipe, 16, 31); }

SqlitePeer::SqlitePeer(const std::filesystem::path& path, const tool::Source& source) : db_(open_db(path)) {
  create_schema(db_);
  // With content='' FTS5 keeps the word index but not the text, so a search gets only rowids from
  // it. They are filled with the recipe ids, by which fts_ fetches the rows from recipes.
  exec(db_, "CREATE VIRTUAL TABLE ingredients_fts USING fts5(ingredients, content='')");
  exec(db_, "BEGIN");
  insert_all(db_, source);
  exec(db_, "INSERT INTO ingredients_fts(rowid, ingredients) SELECT id, ingredients FROM recipes");
  exec(db_, "COMMIT");
  // Run before the statements are prepared, so that their plans can use its statistics.
  exec(db_, "ANALYZE");
  // The range is on the first column of that field's index, and SQLite ends each index entry with
  // the rowid, so one index can give both the range and the order without a sort.
  for (int i = 1; i <= 5; ++i)
    by_field_[i] = prepare(db_, std::string("SELECT * FROM recipes WHERE ") + kField[i] + " >= ?1 AND " + kField[i] +
                                    " < ?2 ORDER BY " + kOrder[i] + ", id");
  like_ = prepare(db_, std::string("SELECT * FROM recipes WHERE ingredients LIKE ?1 ORDER BY ") + kOrder[1] + ", id");
  fts_ = prepare(db_, std::string("SELECT * FROM recipes WHERE id IN (SELECT rowid FROM ingredients_fts WHERE "
                                  "ingredients_fts MATCH ?1) ORDER BY ") +
                          kOrder[1] + ", id");
  save_record_ = prepare(db_, "UPDATE recipes SET name = ?2 WHERE id = ?1");
  save_text_ = prepare(db_, "UPDATE recipes SET ingredients = ?2 WHERE id = ?1");
}

SqlitePeer::~SqlitePeer() {
  // Slot 0 of by_field_ is never prepared, and finalizing a null statement does nothing. The
  // statements go before the connection, as sqlite3_close refuses while one is open.
  for (sqlite3_stmt* st : by_field_) sqlite3_finalize(st);
  for (sqlite3_stmt* st : {like_, fts_, save_record_, save_text_}) sqlite3_finalize(st);
  sqlite3_close(db_);
}

std::vector<int> SqlitePeer::prefix(int field, const std::string& prefix) {
  sqlite3_stmt* st = by_field_[field];
  const std::string end = prefix_end(prefix);
  sqlite3_bind_text(st, 1, prefix.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, end.c_str(), -1, SQLITE_TRANSIENT);
  return ids(db_, st, bytes_read);
}

std::vector<int> SqlitePeer::ingredient_like(const std::string& text) {
  const std::string pattern = "%" + text + "%";
  sqlite3_bind_text(like_, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
  return ids(db_, like_, bytes_read);
}

std::vector<int> SqlitePeer::ingredient_fts(const std::string& word) {
  // The quotes make the word an FTS5 string, so that AND or NOT is looked up as a word and not
  // read as an operator.
  const std::string query = "\"" + word + "\"";
  sqlite3_bind_text(fts_, 1, query.c_str(), -1, SQLITE_TRANSIENT);
  return ids(db_, fts_, bytes_read);
}

// The name is part of three of the five indexes, so a changed name moves the record in those too;
// the ingredient text is in none of them.
void SqlitePeer::save(int record, const std::string& name, const std::string& ingredients) {
  sqlite3_bind_int(save_record_, 1, record);
  sqlite3_bind_text(save_record_, 2, name.c_str(), -1, SQLITE_TRANSIENT);
  check(db_, sqlite3_step(save_record_), "update");
  sqlite3_reset(save_record_);
  sqlite3_bind_int(save_text_, 1, record);
  sqlite3_bind_text(save_text_, 2, ingredients.c_str(), -1, SQLITE_TRANSIENT);
  check(db_, sqlite3_step(save_text_), "update");
  sqlite3_reset(save_text_);
}

std::string SqlitePeer::integrity_check() {
  sqlite3_stmt* st = prepare(db_, "PRAGMA integrity_check");
  std::string result;
  if (sqlite3_step(st) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  return result;
}

long long SqlitePeer::bulk_insert(const std::filesystem::path& path, const tool::Source& source) {
  // The argument 1 sets the mark back to the memory in use now, so the call at the end returns the
  // peak since this point. The count is for the whole process and includes what other open
  // connections hold.
  sqlite3_int64 before = sqlite3_memory_highwater(1);
  (void)before;
  sqlite3* db = open_db(path);
  create_schema(db);
  exec(db, "BEGIN");
  insert_all(db, source);
  exec(db, "COMMIT");
  sqlite3_close(db);
  return sqlite3_memory_highwater(1);
}

}  // namespace larder::bench
