// Packing and checking a recipe file of 9,999 recipes, spread over the
// buckets or all in one bucket (the longest chains a file can have).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "build.h"
#include "check.h"
#include "file_set.h"
#include "source.h"

namespace {

using namespace larder::tool;

constexpr int kRecipes = 9999;

// Writes n in base 26, lowest digit first, as four letters: 27 gives "BBAA". Four letters hold
// 456,976 values, so numbers below 9,999 get keys of their own.
std::string letters(int n) {
  std::string s;
  for (int k = 0; k < 4; ++k) {
    s += static_cast<char>('A' + n % 26);
    n /= 26;
  }
  return s;
}

// one_bucket: every key begins "AA", so each index has one chain of 9,999.
std::string source_text(bool one_bucket) {
  std::string text = "title: BENCH\nprinter: N\nauto-line-feed: Y\nlayout: full\nindexes: 1 1 1 1 1\n";
  for (int n = 1; n <= kRecipes; ++n) {
    // 7919 shares no factor with 9999, so the products modulo 9999 run through each value from 0
    // to 9998 once: the keys are distinct but do not arrive in order. Recipe 1 gets 7919, which is
    // "PSLA". The largest product, about 79 million, fits an int.
    const std::string key = one_bucket ? "AA" + letters(n * 7919 % kRecipes) : letters(n * 7919 % kRecipes);
    // One key serves all five indexed fields, so the five indexes get chains of the same shape.
    text += "\nrecipe: " + std::to_string(n) + "\nname: " + key + " PIE\nkey-ingredient: " + key +
            "\nkey-word: " + key + "\ncuisine: " + key + "\nsource: " + key +
            "\nfood-group: FRUIT\nmeals: 4\ncourses: 7\ntemperatures: 1\neffort: 2\ntime: 1:00\noccasion:\n"
            "comments: A COMMENT\ncomments:\nserves: 4\ningredient: 1-1/2 CUPS FLOUR\ningredient: 2 EGGS\n"
            "step: Mix everything.\nstep: Bake.\n";
  }
  return text;
}

class ScratchDir {
 public:
  ScratchDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "larder-bench-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp");
    path = templ;
  }
  ~ScratchDir() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// Parsing is inside the loop, so the time covers reading the text as well as building and writing
// the set.
void pack(benchmark::State& state, bool one_bucket) {
  const std::string text = source_text(one_bucket);
  ScratchDir dir;
  const SetName set{dir.path, "BENCH"};
  for (auto _ : state) {
    const Source source = parse_source(text, "bench.txt");
    save_file_set(build_file_set(source), set);
  }
}

void check(benchmark::State& state, bool one_bucket) {
  ScratchDir dir;
  const SetName set{dir.path, "BENCH"};
  // The set is written once, before the clock starts; the loop then times loading it from the disk
  // and checking it.
  save_file_set(build_file_set(parse_source(source_text(one_bucket), "bench.txt")), set);
  for (auto _ : state) {
    const CheckResult result = check_file_set(load_file_set(set), set.name);
    if (!result.problems.empty()) state.SkipWithError(result.problems.front().c_str());
    benchmark::DoNotOptimize(result.live);
  }
}

void BM_Pack(benchmark::State& state) { pack(state, false); }
void BM_PackOneBucket(benchmark::State& state) { pack(state, true); }
void BM_Check(benchmark::State& state) { check(state, false); }
void BM_CheckOneBucket(benchmark::State& state) { check(state, true); }

BENCHMARK(BM_Pack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackOneBucket)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckOneBucket)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main for the benchmarks linked with this file. bench/main.cpp has a main of its own, so
// the two cannot go into one program.
BENCHMARK_MAIN();
