#pragma once
// Larder's side of each benchmark: a recipe file packed on drive B of a
// scratch directory, opened as the program opens it, and searched through
// the program's own search steps.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/disk.h"
#include "platform/printer.h"
#include "platform/scripted_console.h"
#include "tools/set/source.h"
#include "state/session.h"

namespace larder::bench {

class LarderSide {
 public:
  // Packs the source as larder-file does into dir/B/NAME and opens it on
  // the given console (a scripted one when none is given).
  LarderSide(const std::filesystem::path& dir, const tool::Source& source, Console* console = nullptr);

  // The records a search by these criteria finds, in the order the walk
  // shows them: (line, text) pairs of the form; ingredient lines 16-31 ask
  // the additional-ingredient question with Yes.
  std::vector<int> search(const std::vector<std::pair<int, std::string>>& criteria);
  // Follows index i from end to end; the number of recipes in it.
  int walk_index(int i);
  // Recipe n saved with a new Name, as an edit that changes a key saves it.
  void save_name(int n, const std::string& name);
  // Takes the record file's bytes, as the program holds them, out of the
  // processor's caches: a search then starts with them in memory alone,
  // whatever the size of the file. False where this processor cannot.
  bool evict_records();

  std::filesystem::path record_file() const { return drive_ / "BENCH.R"; }
  std::filesystem::path set_path() const { return drive_ / "BENCH"; }
  Session& session() { return *session_; }

 private:
  // The key that starts each of them: the disk is checked once after it.
  void key_wait();

  std::filesystem::path drive_;
  ScriptedConsole own_console_;
  std::unique_ptr<Disk> disk_;
  ScriptedPrinter printer_;
  std::unique_ptr<Session> session_;
};

}  // namespace larder::bench
