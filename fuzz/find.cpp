// find over any file set and any words: the scan through the record files
// answers what a plain search of each recipe's lines answers, recipe for
// recipe and part for part. The input is the words (one a line), then the
// set's five files, each before a separator.
#include <algorithm>

#include "format/choice_words.h"
#include "format/record_bytes.h"
#include "fuzz_input.h"
#include "tools/plan/find.h"
#include "tools/plan/folding.h"
#include "tools/plan/recipe_records.h"

using namespace larder;

namespace {

// Whether the folded word is in the folded text: the plain way.
bool plain_in(const std::string& word, std::string_view stored) {
  // An empty word has to be turned away first, since find of an empty string gives 0 on any text
  // and would match every field. The word must come in already folded; only the stored text is
  // folded here.
  return !word.empty() && tool::folded(tool::stored_text(stored)).find(word) != std::string::npos;
}

// Gives the bits of the parts of recipe n that hold the word. With phrase set, the word holds a
// space and the steps are searched as one joined text, so that it may run over a line end.
unsigned plain_parts(const tool::SetView& set, int n, const std::string& word, bool phrase) {
  const std::string_view record = set.record(n);
  unsigned parts = 0;
  if (plain_in(word, stored_field(record, 1))) parts |= tool::kName;
  for (int line = 2; line <= kLastFieldLine; ++line) {
    const std::string_view value = stored_field(record, line);
    if (is_choice_field(line)) {
      // Each code is turned into its choice word before the search, so a query meets the word and
      // not the stored letter.
      for (char code : as_read(value))
        if (plain_in(word, choice_word(line, code))) parts |= tool::kFields;
    } else if (plain_in(word, value)) {
      parts |= tool::kFields;
    }
  }
  if (!set.full()) return parts;
  for (int line = kFirstIngredientLine; line <= kLastIngredientLine; ++line)
    if (plain_in(word, stored_field(record, line))) parts |= tool::kIngredients;
  const std::string_view steps = set.instruction(n);
  std::string joined;
  // substr stops at the end of the text, so a last piece shorter than kInstructionWidth is still
  // searched.
  for (std::size_t at = 0; at < steps.size(); at += kInstructionWidth) {
    const std::string_view line = steps.substr(at, kInstructionWidth);
    if (!phrase && plain_in(word, line)) parts |= tool::kInstructions;
    const std::string_view text = tool::stored_text(line);
    // An empty line adds a newline in place of the space, which keeps paragraphs apart: "salt",
    // "pepper" join as "salt pepper", but with an empty line between them as "salt\n pepper".
    // Empty lines before the first text add nothing.
    if (!joined.empty()) joined += text.empty() ? '\n' : ' ';
    joined += text;
  }
  if (phrase && plain_in(word, joined)) parts |= tool::kInstructions;
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::as_text(data, size);
  const std::size_t split = input.find(fuzz::kSeparator);
  if (split == std::string_view::npos) return 0;
  std::vector<std::string> words;
  for (std::string_view rest = input.substr(0, split); !rest.empty();) {
    // Without a newline find gives npos, and the minimum then takes the rest as the last word.
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    // Empty lines are passed over and the first three words kept; later lines are still consumed,
    // so the loop ends.
    if (end > 0 && words.size() < 3) words.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  MemoryDisk disk;
  StoreState s(disk);
  const std::vector<std::string> files = fuzz::sections(input.substr(split + fuzz::kSeparator.size()));
  if (words.empty() || !fuzz::load_and_read_header(disk, s, files)) return 0;
  const tool::FileSet held = fuzz::file_set(files, s.header);
  const tool::SetView set = tool::view_of(held);

  tool::FindQuery query;
  query.words = words;
  const std::vector<tool::Found> found = tool::find_recipes(set, query);
  // The plain answer: every word somewhere, and where.
  std::vector<tool::Found> plain;
  for (int n = 1; n <= set.record_count(); ++n) {
    if (!tool::in_use(set, n)) continue;
    // The parts of all words are united, yet one word found nowhere drops the recipe whatever the
    // others matched.
    unsigned matched = 0;
    bool all = true;
    for (const std::string& w : words) {
      // A word that cannot be folded counts as found nowhere, so no recipe matches.
      std::optional<std::string> word = tool::folded_utf8(w);
      if (word) {
        // Outer spaces go before the phrase test: " salt " has first 1 and last 4, leaving the
        // single word "salt". A word of spaces alone becomes empty and matches nothing.
        const std::size_t first = word->find_first_not_of(' ');
        *word = first == std::string::npos ? "" : word->substr(first, word->find_last_not_of(' ') + 1 - first);
      }
      const unsigned parts = word ? plain_parts(set, n, *word, word->find(' ') != std::string::npos) : 0;
      matched |= parts;
      all = all && parts != 0;
    }
    if (all) plain.push_back({n, tool::recipe_name(set, n), matched});
  }
  // Sizes are compared first because the loop below indexes both lists by k. It also holds find to
  // ascending record numbers, the order plain is filled in.
  if (found.size() != plain.size()) fuzz::fault("find and the plain search find a different number of recipes");
  for (std::size_t k = 0; k < found.size(); ++k)
    if (found[k].number != plain[k].number || found[k].matched != plain[k].matched || found[k].name != plain[k].name)
      fuzz::fault("find and the plain search differ on a recipe");
  return 0;
}
