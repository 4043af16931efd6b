// Reading the text source: a small state machine over "key: value" lines.
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>

#include "format/record_format.h"
#include "platform/cp437.h"
#include "platform/utf8.h"
#include "store/indexes.h"
#include "tools/set/field_rules.h"
#include "tools/set/source.h"

namespace larder::tool {

namespace {

constexpr int kMaxRecipes = kHighestRecordNumber;

std::string code_point(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

std::string byte_code(char b) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(b)));
  return buf;
}

// Source text as a message may show it: printable ASCII as it is, every
// other character by its code point and a byte that is not UTF-8 by its
// value, so no message passes raw bytes or control codes to a terminal.
std::string readable(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const Utf8Char u = decode_utf8(text);
    if (u.status != Utf8Char::complete) {
      out += byte_code(text[0]);
      text.remove_prefix(1);
      continue;
    }
    out += u.ch >= 0x20 && u.ch < 0x7F ? std::string(1, static_cast<char>(u.ch)) : code_point(u.ch);
    text.remove_prefix(static_cast<std::size_t>(u.length));
  }
  return out;
}

// Why UTF-8 text has no code page 437 form: its first character without one.
std::string no_cp437_reason(std::string_view text) {
  while (!text.empty()) {
    const Utf8Char u = decode_utf8(text);
    if (u.status != Utf8Char::complete) return "the byte " + byte_code(text[0]) + ", which is not UTF-8";
    if (!unicode_to_cp437(u.ch)) return code_point(u.ch) + ", which has no code page 437 form";
    text.remove_prefix(static_cast<std::size_t>(u.length));
  }
  return "a character with no code page 437 form";
}

struct Line {
  int number = 0;
  std::string key;
  std::string value;  // code page 437
};

class Parser {
 public:
  // With a sink, each recipe goes to it once its block is complete and the
  // source keeps none.
  Parser(std::string_view text, const std::string& file, RecipeSink sink = {})
      : text_(text), file_(file), sink_(std::move(sink)) {
    if (sink_) return;
    // One block per "recipe:" line: the list grows once, not by doubling
    // through copies of thousands of recipes.
    std::size_t blocks = 0;
    for (std::size_t at = text.find("recipe:"); at != std::string_view::npos; at = text.find("recipe:", at + 1))
      if (at == 0 || text[at - 1] == '\n') blocks++;
    source_.recipes.reserve(blocks);
  }

  Source run() {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
    while (next_line()) {
      if (line_.key == "recipe") {
        finish_block(false);
        start_recipe();
      } else if (count_ == 0) {
        header_item();
      } else {
        recipe_item();
      }
    }
    line_.number = std::max(last_line_, 1);
    finish_block(true);
    return std::move(source_);
  }

 private:
  [[noreturn]] void fail(const std::string& reason) const { throw SourceError{file_, line_.number, reason}; }

  // The next "key: value" line, comments and blank lines skipped.
  bool next_line() {
    while (!text_.empty()) {
      const std::size_t end = text_.find('\n');
      std::string_view raw = text_.substr(0, end);
      text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
      line_.number = ++last_line_;
      if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
      if (raw.find_first_not_of(" \t") == std::string_view::npos || raw[0] == '#') continue;
      const std::size_t colon = raw.find(':');
      if (colon == std::string_view::npos) fail("expected \"key: value\"");
      line_.key = std::string(raw.substr(0, colon));
      if (line_.key.empty() || line_.key.find_first_of(" \t") != std::string::npos) fail("expected \"key: value\"");
      // Every key is printable ASCII, so the messages below may show a key whole.
      if (std::any_of(line_.key.begin(), line_.key.end(), [](char c) { return c < 0x20 || c > 0x7E; }))
        fail("unknown key " + readable(line_.key));
      std::string_view rest = raw.substr(colon + 1);
      if (!rest.empty() && rest[0] != ' ') fail("a blank must follow the colon after " + line_.key);
      if (!rest.empty()) rest.remove_prefix(1);
      // Stored fields are padded, so their trailing blanks say nothing; a
      // header text is stored as it stands, and keeps them, so that what
      // unpack writes packs to the same header.
      if (!(count_ == 0 && is_header_text_key(line_.key)))
        while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
      // A tab or a stray carriage return is not text; unpack writes a
      // stored control byte as its glyph, never raw.
      if (std::any_of(rest.begin(), rest.end(), is_control_byte))
        fail("the value of " + line_.key + " holds a control character");
      std::optional<std::string> bytes = utf8_to_cp437(rest);
      if (!bytes) fail("the value of " + line_.key + " holds " + no_cp437_reason(rest));
      line_.value = std::move(*bytes);
      return true;
    }
    return false;
  }

  // ---- header ----

  void header_item() {
    const std::string& key = line_.key;
    if (seen_.count(key)) fail(key + " is given twice");
    seen_[key] = true;
    RecipeHeader& h = source_.header;
    if (key == "title") {
      h.title = header_text();
    } else if (key == "printer") {
      h.printer = yes_no();
    } else if (key == "auto-line-feed") {
      h.auto_line_feed = yes_no();
    } else if (key == "layout") {
      const std::optional<bool> full = layout_named(line_.value);
      if (!full) fail("layout must be full or short");
      h.last_line = layout_last_line(*full);
    } else if (key == "indexes") {
      const std::string& v = line_.value;
      if (v.size() != 9) fail("indexes must be five flags 0 or 1, one blank apart");
      for (std::size_t i = 0; i < 5; ++i) {
        const char c = v[2 * i];
        if ((c != '0' && c != '1') || (i < 4 && v[2 * i + 1] != ' '))
          fail("indexes must be five flags 0 or 1, one blank apart");
        h.index_on[i + 1] = c - '0';
      }
    } else if (key == "notice-holder") {
      h.notice_holder = header_text();
    } else if (key == "notice-year") {
      h.notice_year = header_text();
    } else if (key == "subtitle-1") {
      h.subtitle1 = header_text();
    } else if (key == "subtitle-2") {
      h.subtitle2 = header_text();
    } else {
      fail("unknown header key " + key);
    }
  }

  // The header file cannot carry a double quote, a leading blank (its
  // reader skips them) or a control byte (it would end the line).
  std::string header_text() const {
    if (Fault f = header_text_fault(line_.key.c_str(), line_.value)) fail(*f);
    return line_.value;
  }

  char yes_no() const {
    if (line_.value != "Y" && line_.value != "N") fail(line_.key + " must be Y or N");
    return line_.value[0];
  }

  void check_header() const {
    for (const char* key : {"title", "printer", "auto-line-feed", "layout", "indexes"})
      if (!seen_.count(key)) fail(std::string("the header lacks ") + key);
  }

  // ---- recipes ----

  bool full() const { return is_full_layout(source_.header.last_line); }

  void start_recipe() {
    if (count_ == 0) check_header();
    const int expected = count_ + 1;
    if (expected > kMaxRecipes) fail("more than " + std::to_string(kMaxRecipes) + " recipes");
    const std::string& v = line_.value;
    if (v.empty() || v.size() > 4 || !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }))
      fail("recipe must be followed by its record number");
    if (std::stoi(v) != expected)
      fail("recipe " + v + " is out of order: record " + std::to_string(expected) + " comes next");
    SourceRecipe r;
    r.line = line_.number;
    count_++;
    if (sink_) {
      current_ = std::move(r);
    } else {
      source_.recipes.push_back(std::move(r));
    }
    next_field_ = 0;
    in_block_ = true;
  }

  SourceRecipe& current() { return sink_ ? current_ : source_.recipes.back(); }

  // What the block expects next: 0 the optional status, 1-14 the form
  // fields, 15 Serves, 16-31 ingredient lines, 32-50 instruction lines.
  std::string expected_key() const {
    if (next_field_ <= kLastFieldLine) return form_field_key(std::max(next_field_, kFirstFieldLine));
    return "serves, ingredient or step";
  }

  void recipe_item() {
    const std::string& key = line_.key;
    if (key == "status") {
      if (next_field_ != 0) fail("status must come right after recipe");
      if (line_.value != "deleted") fail("status must be deleted");
      current().deleted = true;
      next_field_ = 1;
      return;
    }
    if (next_field_ == 0) next_field_ = 1;
    if (next_field_ <= kLastFieldLine) {
      if (key != form_field_key(next_field_)) {
        if (!is_known_key(key)) fail("unknown key " + key);
        fail("expected " + expected_key() + ", found " + key);
      }
      form_field(next_field_);
      next_field_++;
      return;
    }
    if (key != "serves" && key != "ingredient" && key != "step") {
      if (!is_known_key(key)) fail("unknown key " + key);
      fail("expected serves, ingredient or step, found " + key);
    }
    if (!full()) fail(key + " belongs to the full layout only");
    if (key == "serves") {
      if (next_field_ != kServesLine) fail("serves must come before the ingredient and instruction lines");
      if (Fault f = serves_fault(line_.value)) fail(*f);
      store(kServesLine);
      next_field_ = kFirstIngredientLine;
    } else if (key == "ingredient") {
      if (step_seen_) fail("ingredient lines must come before the steps");
      if (next_field_ > kLastIngredientLine)
        fail("more than " + std::to_string(kIngredientLines) + " ingredient lines");
      if (next_field_ == kServesLine) next_field_ = kFirstIngredientLine;
      ingredient();
      store(next_field_++);
    } else {
      if (next_field_ < kFirstInstructionLine) next_field_ = kFirstInstructionLine;
      if (next_field_ > kLastInstructionLine) fail("more than " + std::to_string(kInstructionLines) + " steps");
      if (Fault f = step_fault(line_.value)) fail(*f);
      store(next_field_++);
    }
  }

  static bool is_known_key(const std::string& key) {
    for (int f = kFirstFieldLine; f <= kLastFieldLine; ++f)
      if (key == form_field_key(f)) return true;
    return key == "serves" || key == "ingredient" || key == "step" || key == "status" || key == "recipe";
  }

  void form_field(int f) {
    if (Fault fault = form_field_fault(f, line_.value)) fail(*fault);
    store(f);
  }

  // A line whose quantity the programs cannot read is still shown as it
  // stands, so it is kept (another program may have written it).
  void ingredient() {
    if (Fault f = ingredient_fault(line_.value)) fail(*f);
    if (Fault w = ingredient_warning(line_.value))
      source_.warnings.push_back(file_ + ":" + std::to_string(line_.number) + ": warning: " + *w +
                                 "; kept as it stands");
  }

  void store(int line) {
    current().lines[static_cast<std::size_t>(line)] = line_.value;
    if (line >= kFirstInstructionLine) step_seen_ = true;
  }

  void finish_block(bool at_end) {
    if (!in_block_) {
      if (at_end) check_header();
      return;
    }
    if (next_field_ <= kLastFieldLine)
      throw SourceError{file_, line_.number, "recipe " + std::to_string(count_) + " lacks " + expected_key()};
    in_block_ = false;
    step_seen_ = false;
    if (sink_) {
      source_.header.index_on[0] = 0;
      sink_(source_.header, std::move(current_));
      current_ = SourceRecipe{};
    }
  }

  std::string_view text_;
  std::string file_;
  Line line_;
  int last_line_ = 0;
  Source source_;
  RecipeSink sink_;
  SourceRecipe current_;
  int count_ = 0;
  std::map<std::string, bool> seen_;
  int next_field_ = 0;
  bool in_block_ = false;
  bool step_seen_ = false;
};

}  // namespace

std::optional<bool> layout_named(std::string_view word) {
  if (word == "full") return true;
  if (word == "short") return false;
  return std::nullopt;
}

RecipeHeader parse_source_each(std::string_view text, const std::string& file_name, RecipeSink each,
                               std::vector<std::string>* warnings) {
  Source source = Parser(text, file_name, std::move(each)).run();
  source.header.index_on[0] = 0;
  if (warnings) *warnings = std::move(source.warnings);
  return source.header;
}

Source parse_source(std::string_view text, const std::string& file_name) {
  Source source = Parser(text, file_name).run();
  source.header.index_on[0] = 0;
  return source;
}

}  // namespace larder::tool
