#pragma once
// The recipes every benchmark runs on, made afresh from a fixed seed: the
// same collection on every machine and every run, never kept in the tree.
#include <filesystem>
#include <string>

#include "tools/set/source.h"

namespace larder::bench {

enum class Spread {
  buckets,     // keys spread over the buckets as a real collection's are
  one_bucket,  // every key of every index in one bucket: the longest chains
};

// The readable source of a collection of `count` recipes.
std::string collection_text(int count, Spread spread);

// Criteria that the collection is built to answer: a bucket whose first
// word is `first_word` and whose last is `later_word`, a cuisine, an
// ingredient that some recipes hold as a word of its own, and criteria
// that match nothing.
struct Criteria {
  static constexpr const char* first_word = "CREAMY";
  static constexpr const char* later_word = "CRISPY";
  static constexpr const char* cuisine = "ITALIAN";
  static constexpr const char* ingredient = "SAFFRON";
  static constexpr const char* no_name = "CRISPZ";
  static constexpr const char* no_ingredient = "TRUFFLE";
};

// A temporary directory, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace larder::bench
