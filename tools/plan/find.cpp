#include "find.h"

#include <array>

#include "format/record_bytes.h"
#include "folding.h"
#include "recipe_records.h"
#include "tools/larder_file/recipe_fitting.h"

namespace larder::tool {

namespace {

// One word, folded, looked for with Horspool's skips: most of a search
// passes over text that cannot hold the word.
class FoldedWord {
 public:
  explicit FoldedWord(std::string_view utf8) : fold_(fold_table()) {
    // A character no recipe file can hold: the word occurs nowhere.
    const std::optional<std::string> word = folded_utf8(utf8);
    if (!word) return;
    word_ = *word;
    possible_ = !word_.empty();
    skip_.fill(word_.size());
    for (std::size_t i = 0; i + 1 < word_.size(); ++i)
      skip_[static_cast<unsigned char>(word_[i])] = word_.size() - 1 - i;
  }

  bool in(std::string_view text) const {
    if (!possible_ || text.size() < word_.size()) return false;
    const std::size_t last = word_.size() - 1;
    const unsigned char* t = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* w = reinterpret_cast<const unsigned char*>(word_.data());
    for (std::size_t at = 0; at + last < text.size();) {
      const unsigned char end = fold_[t[at + last]];
      if (end == w[last]) {
        std::size_t k = 0;
        while (k < last && fold_[t[at + k]] == w[k]) ++k;
        if (k == last) return true;
      }
      at += skip_[end];
    }
    return false;
  }

 private:
  const std::array<unsigned char, 256>& fold_;
  std::string word_;
  std::array<std::size_t, 256> skip_{};
  bool possible_ = false;
};

std::string_view without_padding(std::string_view stored) { return stored_text(stored); }

// The words of each code of the choice fields 7-10, made once.
const std::array<std::array<std::string, 10>, 4>& choice_texts() {
  static const std::array<std::array<std::string, 10>, 4> texts = [] {
    std::array<std::array<std::string, 10>, 4> t{};
    for (int field = 7; field <= 10; ++field)
      for (int code = 0; code < 10; ++code)
        t[static_cast<std::size_t>(field - 7)][static_cast<std::size_t>(code)] =
            choice_word(field, static_cast<char>('0' + code));
    return t;
  }();
  return texts;
}

// The searched text of one recipe, part by part, straight from the bytes
// of its records.
class RecipeText {
 public:
  // `joined` is where the running text of the instructions is kept.
  RecipeText(std::string_view record, std::string_view instructions, std::string& joined)
      : record_(record), joined_(joined) {
    // A phrase may go on past a line's end, so each instruction line is
    // joined to the next by a blank, and an empty line (a paragraph's end)
    // by a line end.
    joined_.clear();
    for (std::size_t at = 0; at < instructions.size(); at += kInstructionWidth) {
      const std::string_view text = without_padding(instructions.substr(at, kInstructionWidth));
      if (!joined_.empty()) joined_ += text.empty() ? '\n' : ' ';
      joined_.append(text);
    }
  }

  template <class Test>
  bool any_in(Part part, const Test& holds) const {
    switch (part) {
      case kName:
        return holds(without_padding(stored_field(record_, 1)));
      case kFields:
        for (int line = 2; line <= kLastFieldLine; ++line) {
          const std::string_view value = without_padding(stored_field(record_, line));
          if (line >= 7 && line <= 10) {
            for (char code : value) {
              const unsigned digit = static_cast<unsigned char>(code) - static_cast<unsigned>('0');
              if (digit <= 9 && holds(choice_texts()[static_cast<std::size_t>(line - 7)][digit])) return true;
            }
          } else if (holds(value)) {
            return true;
          }
        }
        return false;
      case kIngredients:
        for (int line = kFirstIngredientLine; line <= kLastIngredientLine; ++line)
          if (holds(without_padding(stored_field(record_, line)))) return true;
        return false;
      case kInstructions:
        return holds(std::string_view(joined_));
    }
    return false;
  }

 private:
  std::string_view record_;
  std::string& joined_;
};

}  // namespace

std::string_view part_name(Part part) {
  switch (part) {
    case kName: return "name";
    case kFields: return "fields";
    case kIngredients: return "ingredients";
    case kInstructions: return "instructions";
  }
  return {};
}

std::optional<Part> part_named(std::string_view name) {
  for (Part p : kParts)
    if (part_name(p) == name) return p;
  return std::nullopt;
}

std::vector<Found> find_recipes(const FileSet& files, const FindQuery& query) {
  std::vector<FoldedWord> words, excluded;
  for (const std::string& w : query.words) words.emplace_back(w);
  for (const std::string& w : query.excluded) excluded.emplace_back(w);
  // A short-layout file has no ingredient or instruction lines.
  const unsigned parts = query.parts & (files.full() ? kAllParts : kName | kFields);

  std::vector<Found> found;
  std::string joined;
  for (int n = 1; n <= files.record_count(); ++n) {
    const std::string_view record = files.record_view(n);
    if (record.empty() || record[0] != '1') continue;
    const RecipeText text(record, parts & kInstructions ? files.instruction_view(n) : std::string_view(), joined);
    // Every word somewhere (or one, with any), and where each was.
    unsigned matched = 0;
    bool all = true, one = false;
    for (const FoldedWord& w : words) {
      bool here = false;
      for (Part p : kParts) {
        if (!(parts & p)) continue;
        // A part already known to hold a word need not be read again for
        // another, unless the word is still to be found anywhere.
        if ((matched & p) && here) continue;
        if (text.any_in(p, [&w](std::string_view line) { return w.in(line); })) {
          matched |= p;
          here = true;
        }
      }
      all = all && here;
      one = one || here;
      if (!query.any && !all) break;
    }
    if (!words.empty() && !(query.any ? one : all)) continue;
    bool left_out = false;
    for (const FoldedWord& w : excluded)
      for (Part p : kParts)
        if ((parts & p) && !left_out && text.any_in(p, [&w](std::string_view line) { return w.in(line); }))
          left_out = true;
    if (left_out) continue;
    found.push_back({n, std::string(without_padding(stored_field(record, 1))), matched});
  }
  return found;
}

}  // namespace larder::tool
