#include "tools/plan/find.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "tools/plan/folding.h"
#include "format/record_bytes.h"
#include "tools/plan/recipe_records.h"
#include "format/choice_words.h"

namespace larder::tool {

namespace {

// One word, folded, looked for in whatever case.
class FoldedWord {
 public:
  explicit FoldedWord(std::string_view utf8) : fold_(fold_table()) {
    // A character no recipe file can hold: the word occurs nowhere.
    const std::optional<std::string> word = folded_utf8(utf8);
    if (!word) return;
    // Blanks around a word are no part of it.
    const std::size_t first = word->find_first_not_of(' ');
    if (first == std::string::npos) return;
    word_ = word->substr(first, word->find_last_not_of(' ') + 1 - first);
    phrase_ = word_.find(' ') != std::string::npos;
  }

  bool possible() const { return !word_.empty(); }
  std::size_t size() const { return word_.size(); }
  // Holds a blank: it may run on past a line's end.
  bool phrase() const { return phrase_; }

  // Calls found(place) for each place the word occurs in text, in order,
  // until it returns false. Each case of the rare byte is sought once
  // through the text, the nearest tried next.
  template <class Found>
  void each_place(std::string_view text, Found&& found) const {
    if (word_.empty() || text.size() < word_.size()) return;
    const std::size_t rare_ = rarest_in(text);
    std::vector<char> cases_;
    for (int b = 0; b < 256; ++b)
      if (fold_[static_cast<std::size_t>(b)] == static_cast<unsigned char>(word_[rare_]))
        cases_.push_back(static_cast<char>(b));
    std::array<const char*, 4> next{};
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const std::size_t n = std::min(cases_.size(), next.size());
    for (std::size_t c = 0; c < n; ++c) next[c] = seek(begin + rare_, end, cases_[c]);
    for (;;) {
      std::size_t nearest = 0;
      for (std::size_t c = 1; c < n; ++c)
        if (next[c] && (!next[nearest] || next[c] < next[nearest])) nearest = c;
      const char* at = next[nearest];
      if (!at) return;
      next[nearest] = seek(at + 1, end, cases_[nearest]);
      const std::size_t place = static_cast<std::size_t>(at - begin) - rare_;
      if (place + word_.size() <= text.size() && same(begin + place) && !found(place)) return;
    }
  }
  bool in(std::string_view text) const {
    bool there = false;
    each_place(text, [&there](std::size_t) { return !(there = true); });
    return there;
  }

 private:
  static const char* seek(const char* from, const char* end, char c) {
    return from < end ? static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(end - from))) : nullptr;
  }
  bool same(const char* at) const {
    for (std::size_t k = 0; k < word_.size(); ++k)
      if (fold_[static_cast<unsigned char>(at[k])] != static_cast<unsigned char>(word_[k])) return false;
    return true;
  }

  // The place in the word of the byte the text holds least often, in
  // either case, as a sample of the text tells: the search runs through
  // the text looking for that byte and compares the word only around it.
  std::size_t rarest_in(std::string_view text) const {
    constexpr std::size_t kChunk = 4096, kChunks = 16;
    std::array<std::size_t, 256> count{};
    for (std::size_t at = 0; at < text.size(); at += std::max(kChunk, text.size() / kChunks))
      for (unsigned char c : text.substr(at, kChunk)) ++count[fold_[c]];
    std::size_t rare = 0;
    for (std::size_t k = 1; k < word_.size(); ++k)
      if (count[static_cast<unsigned char>(word_[k])] < count[static_cast<unsigned char>(word_[rare])]) rare = k;
    return rare;
  }

  const std::array<unsigned char, 256>& fold_;
  std::string word_;
  bool phrase_ = false;
};

// Each byte of a record: the line it belongs to (0 the link block, 15
// Serves), for telling where a word found in the record file stands.
const std::array<unsigned char, kFullRecordLength>& line_at() {
  static const std::array<unsigned char, kFullRecordLength> table = [] {
    std::array<unsigned char, kFullRecordLength> t{};
    std::size_t at = 0;
    for (int line = 0; line <= kLastIngredientLine; ++line)
      for (int k = 0; k < line_width(line); ++k) t[at++] = static_cast<unsigned char>(line);
    return t;
  }();
  return table;
}

Part part_of_line(int line) {
  if (line == 1) return kName;
  if (line >= kFirstIngredientLine) return kIngredients;
  return kFields;
}

bool choice_line(int line) { return line >= 7 && line <= 10; }

// For each record, the parts where one word occurs: one pass over each
// record file, looking closer only where the word is found, so that a
// search reads the files at the speed of the skips.
class WordPlaces {
 public:
  WordPlaces(const SetView& files, const FoldedWord& w, unsigned parts)
      : files_(files), w_(w), parts_(parts), places_(static_cast<std::size_t>(files.record_count()) + 1, 0) {
    if (!w.possible()) return;
    scan_records();
    if (parts & kFields) scan_choices();
    if (parts & kInstructions) scan_instructions();
  }
  unsigned at(int n) const { return places_[static_cast<std::size_t>(n)]; }

 private:
  void scan_records() {
    const std::size_t length = files_.full() ? kFullRecordLength : kShortRecordLength;
    const std::string_view bytes = files_.records;
    w_.each_place(bytes, [&](std::size_t at) {
      const std::size_t offset = at % length;
      const std::size_t end = offset + w_.size() - 1;
      if (end >= length) return true;
      const int line = line_at()[offset];
      // Within one stored line that holds text (the empty marker is none),
      // and not the digits of a choice field.
      if (line == 0 || line == kServesLine || choice_line(line) || line_at()[end] != line) return true;
      if (bytes[at - offset + line_start()[static_cast<std::size_t>(line)]] == kEmptyMarker) return true;
      mark(static_cast<int>(at / length) + 1, part_of_line(line));
      return true;
    });
  }

  // Where each line begins in a record.
  static const std::array<std::size_t, kLastIngredientLine + 1>& line_start() {
    static const std::array<std::size_t, kLastIngredientLine + 1> table = [] {
      std::array<std::size_t, kLastIngredientLine + 1> t{};
      for (int line = 1; line <= kLastIngredientLine; ++line)
        t[static_cast<std::size_t>(line)] =
            t[static_cast<std::size_t>(line - 1)] + static_cast<std::size_t>(line_width(line - 1));
      return t;
    }();
    return table;
  }

  // The choice fields hold codes: which codes' words hold the word is known
  // once, and each record's codes are looked up.
  void scan_choices() {
    std::array<std::array<bool, 10>, 4> holds{};
    bool any = false;
    for (int field = 7; field <= 10; ++field)
      for (int code = 1; code <= 9; ++code) {
        const bool h = w_.in(choice_word(field, static_cast<char>('0' + code)));
        holds[static_cast<std::size_t>(field - 7)][static_cast<std::size_t>(code)] = h;
        any = any || h;
      }
    if (!any) return;
    for (int n = 1; n <= files_.record_count(); ++n)
      for (int field = 7; field <= 10; ++field)
        for (char code : as_read(stored_field(files_.record(n), field))) {
          const unsigned digit = static_cast<unsigned char>(code) - static_cast<unsigned>('0');
          if (digit <= 9 && holds[static_cast<std::size_t>(field - 7)][digit]) mark(n, kFields);
        }
  }

  void scan_instructions() {
    const std::string_view bytes = files_.instructions;
    w_.each_place(bytes, [&](std::size_t at) {
      const std::size_t offset = at % kInstructionRecordLength;
      const std::size_t line = offset / kInstructionWidth;
      if (offset + w_.size() <= (line + 1) * kInstructionWidth &&
          bytes[at - offset + line * kInstructionWidth] != kEmptyMarker)
        mark(static_cast<int>(at / kInstructionRecordLength) + 1, kInstructions);
      return true;
    });
    // A phrase may go on past a line's end: each line joined to the next
    // by a blank, and an empty line (a paragraph's end) by a line end.
    if (!w_.phrase()) return;
    std::string joined;
    for (int n = 1; n <= files_.record_count(); ++n) {
      if (places_[static_cast<std::size_t>(n)] & kInstructions) continue;
      const std::string_view record = files_.instruction(n);
      joined.clear();
      for (std::size_t at = 0; at < record.size(); at += kInstructionWidth) {
        const std::string_view text = stored_text(record.substr(at, kInstructionWidth));
        if (!joined.empty()) joined += text.empty() ? '\n' : ' ';
        joined.append(text);
      }
      if (w_.in(joined)) mark(n, kInstructions);
    }
  }

  // An instruction file may run on past the last record: no recipe there.
  void mark(int n, Part p) {
    if ((parts_ & p) && static_cast<std::size_t>(n) < places_.size())
      places_[static_cast<std::size_t>(n)] |= static_cast<unsigned char>(p);
  }

  const SetView& files_;
  const FoldedWord& w_;
  unsigned parts_;
  std::vector<unsigned char> places_;  // [record]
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

std::vector<Found> find_recipes(const SetView& files, const FindQuery& query) {
  // A short-layout file has no ingredient or instruction lines.
  const unsigned parts = query.parts & (files.full() ? kAllParts : kName | kFields);
  std::vector<FoldedWord> words, excluded;
  for (const std::string& w : query.words) words.emplace_back(w);
  for (const std::string& w : query.excluded) excluded.emplace_back(w);
  std::vector<WordPlaces> found_words, excluded_words;
  for (const FoldedWord& w : words) found_words.emplace_back(files, w, parts);
  for (const FoldedWord& w : excluded) excluded_words.emplace_back(files, w, parts);

  std::vector<Found> found;
  for (int n = 1; n <= files.record_count(); ++n) {
    if (!in_use(files, n)) continue;
    // Every word somewhere (or one, with any), and where each was.
    unsigned matched = 0;
    bool all = true;
    for (const WordPlaces& w : found_words) {
      matched |= w.at(n);
      all = all && w.at(n) != 0;
    }
    if (!words.empty() && !(query.any ? matched != 0 : all)) continue;
    bool left_out = false;
    for (const WordPlaces& w : excluded_words) left_out = left_out || w.at(n) != 0;
    if (left_out) continue;
    found.push_back({n, recipe_name(files, n), matched});
  }
  return found;
}

}  // namespace larder::tool
