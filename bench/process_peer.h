#pragma once
// The planning commands measured as a user runs them, whole processes,
// beside the sqlite3 program answering the same question over the same
// recipes in a database file of its own.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/set/source.h"

namespace larder::bench {

// A program run to its end; its standard output. Throws when it cannot
// start or ends with a status other than 0 or `also_fine`.
std::string run_process(const std::vector<std::string>& argv, int also_fine = 0);

// The recipes in use of a source as the sqlite3 program's database at
// path: a row per recipe with its name, its other form fields (the choice
// fields by their words), its ingredient lines and its instructions as one
// running text.
void write_plan_database(const std::filesystem::path& path, const tool::Source& source);

// One figure: the command lines of both sides, which must answer the same
// records in the same order (`records` reads them from each output).
struct ProcessPair {
  std::string figure;
  std::string peer_name;
  double budget = 0;
  std::vector<std::string> larder;
  std::vector<std::string> peer;
};

// larder-file find over the set, and sqlite3's LIKE over the database.
ProcessPair find_pair(const std::filesystem::path& set, const std::filesystem::path& database, const std::string& word,
                      const std::string& figure);

// The tables of the pantry's peer in the database at path: what each
// recipe in use needs (its ingredient names, read by larder-file's own
// rules, so that both sides compare the same names) and the pantry's names.
void write_pantry_tables(const std::filesystem::path& database, const std::filesystem::path& set,
                         const std::filesystem::path& synonyms, const std::filesystem::path& densities,
                         const std::vector<std::string>& pantry);

// larder-file pantry over the set, and sqlite3's grouped anti-join of the
// needs against the pantry table, ranked alike.
ProcessPair pantry_pair(const std::filesystem::path& set, const std::filesystem::path& database,
                        const std::filesystem::path& pantry, const std::filesystem::path& synonyms,
                        const std::filesystem::path& densities, const std::string& figure);

// The record numbers that begin the lines of a command's output ("  12  NAME",
// "12|NAME"), in order.
std::vector<int> records_of(const std::string& output);

}  // namespace larder::bench
