#pragma once
// The same recipes in an SQLite database, an index on each key field in the
// order of its chain and an FTS5 table of the ingredient lines: the peer
// that every search, save, pack and check is measured against.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/set/source.h"

namespace larder::bench {

class SqlitePeer {
 public:
  // Creates the database at path and loads the recipes in use.
  SqlitePeer(const std::filesystem::path& path, const tool::Source& source);
  ~SqlitePeer();
  SqlitePeer(const SqlitePeer&) = delete;
  SqlitePeer& operator=(const SqlitePeer&) = delete;

  // Record numbers in the order the index of field `field` (1-5) lists
  // them, of the recipes whose field begins with prefix.
  std::vector<int> prefix(int field, const std::string& prefix);
  // Of the recipes in name order, those with an ingredient line holding
  // text (a LIKE scan), or holding it as a word (the FTS5 index).
  std::vector<int> ingredient_like(const std::string& text);
  std::vector<int> ingredient_fts(const std::string& word);
  // A key-changing save: the record's fields and its ingredient text, each
  // its own durable transaction.
  void save(int record, const std::string& name, const std::string& ingredients);
  // "ok" when the database is sound.
  std::string integrity_check();

  // A fresh database at path filled in one transaction (tables and the
  // five indexes); the peak of SQLite's own heap while it ran, in bytes.
  static long long bulk_insert(const std::filesystem::path& path, const tool::Source& source);

  // The bytes of the rows the searches read, so that no read is left out.
  std::size_t bytes_read = 0;

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* by_field_[6] = {};
  sqlite3_stmt* like_ = nullptr;
  sqlite3_stmt* fts_ = nullptr;
  sqlite3_stmt* save_record_ = nullptr;
  sqlite3_stmt* save_text_ = nullptr;
};

// The ingredient lines of a recipe as one text, a line per row.
std::string ingredient_text(const tool::SourceRecipe& recipe);

}  // namespace larder::bench
