// Random valid sources from fixed seeds, reaching every field's full width
// and range (commas and code page 437 letters in header texts, glyphs of
// control bytes and odd ingredient lines in records, deleted records, both
// layouts): pack builds a set check accepts, the set written to disk and
// read back unpacks to the very source, and packing that gives the same
// bytes again.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tools/set/pack.h"
#include "tools/set/check.h"
#include "tools/set/file_set.h"
#include "tools/set/source.h"
#include "tools/set/unpack.h"
#include "support/test_support.h"

namespace larder {
namespace {

// Writes sources already in the canonical form that unpack produces, so the test can compare texts
// directly. A change in the order of keys, the blank lines or the treatment of empty values must
// be made here and in unpack together.
class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {}

  // Every draw comes from the one engine, so adding, removing or moving a draw changes what
  // follows it for each seed.
  std::string source() {
    std::string out;
    item(out, "title", header_text());
    item(out, "printer", one_of({"Y", "N"}));
    item(out, "auto-line-feed", one_of({"Y", "N"}));
    const bool full = chance(70);
    item(out, "layout", full ? "full" : "short");
    std::string flags;
    for (int i = 0; i < 5; ++i) flags += std::string(i ? " " : "") + (chance(80) ? "1" : "0");
    item(out, "indexes", flags);
    // These texts are optional, and an empty one is not written back by unpack. nonempty()
    // therefore ensures that a key written here has a value.
    for (const char* key : {"notice-holder", "notice-year", "subtitle-1", "subtitle-2"})
      if (chance(60)) item(out, key, nonempty(header_text()));
    // Zero is a possible result, which makes an empty set one of the cases.
    const int records = upto(30);
    for (int n = 1; n <= records; ++n) {
      out += "\nrecipe: " + std::to_string(n) + "\n";
      if (chance(20)) out += "status: deleted\n";
      const char* keys[] = {"name", "key-ingredient", "key-word", "cuisine", "source"};
      const int widths[] = {30, 20, 15, 12, 30};
      for (int f = 0; f < 5; ++f) item(out, keys[f], key_text(widths[f]));
      item(out, "food-group", text(kCapitals, 9));
      item(out, "meals", choices(3, 7));
      item(out, "courses", choices(2, 7));
      item(out, "temperatures", choices(4, 4));
      item(out, "effort", choices(1, 3));
      item(out, "time", text(kCapitals, 5));
      item(out, "occasion", text(kCapitals, 22));
      item(out, "comments", text(kCapitals, 32));
      item(out, "comments", text(kCapitals, 32));
      if (!full) continue;
      item(out, "serves", text(kCapitals, 3));
      lines(out, "ingredient", 16, [this] { return ingredient(); });
      lines(out, "step", 19, [this] { return text(kAnyCase, 47); });
    }
    return out;
  }

 private:
  // One code page 437 character each, as UTF-8.
  inline static const std::vector<std::string> kCapitals = [] {
    // A pool entry is a string and not a char because some characters take two or three bytes in
    // UTF-8. The blank is listed three times so that it is drawn more often.
    std::vector<std::string> pool;
    for (char c = 'A'; c <= 'Z'; ++c) pool.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) pool.emplace_back(1, c);
    for (const char* c : {" ",
                          " ",
                          " ",
                          ",",
                          ".",
                          "-",
                          "/",
                          "&",
                          "'",
                          "(",
                          "!",
                          ":",
                          "\\",
                          "\xC3\x89",
                          "\xC2\xBD",
                          "\xC3\xBC",
                          "\xE2\x96\x91",
                          "\xE2\x98\xBA",
                          "\xE2\x99\xAA",
                          "\xE2\x97\x99",
                          "\xE2\x8C\x82"})
      pool.emplace_back(c);
    return pool;
  }();
  // Copies kCapitals, and kHeader below copies from this pool, so the three must stay declared in
  // this order.
  inline static const std::vector<std::string> kAnyCase = [] {
    std::vector<std::string> pool = kCapitals;
    for (char c = 'a'; c <= 'z'; ++c) pool.emplace_back(1, c);
    return pool;
  }();
  // Header texts: no double quote, no control byte in any form.
  inline static const std::vector<std::string> kHeader = [] {
    // Leaves out the glyphs of bytes 1, 13 and 10, which a record can store but a header text
    // cannot.
    std::vector<std::string> pool;
    for (const std::string& c : kAnyCase)
      if (c != "\xE2\x98\xBA" && c != "\xE2\x99\xAA" && c != "\xE2\x97\x99") pool.push_back(c);
    return pool;
  }();

  bool chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(rng_) < percent; }
  // Both ends are included, so upto(3) gives 0 to 3. Callers that index a list pass its size less
  // one, and the list must not be empty.
  int upto(int n) { return std::uniform_int_distribution<int>(0, n)(rng_); }
  std::string one_of(std::initializer_list<const char*> options) {
    return *(options.begin() + upto(static_cast<int>(options.size()) - 1));
  }
  const std::string& pick(const std::vector<std::string>& pool) {
    return pool[static_cast<std::size_t>(upto(static_cast<int>(pool.size()) - 1))];
  }

  // Up to width characters, often all of them; no leading backslash or
  // blank, no trailing blank (the canonical form has none).
  std::string text(const std::vector<std::string>& pool, int width, int at_least = 0) {
    // The extra 30 percent makes the full width common; an even draw over 0 to 80 would reach 80
    // about once in 81 times. Length counts characters, so the string may have more bytes.
    const int length = chance(30) ? width : std::max(at_least, upto(width));
    std::string out;
    for (int k = 0; k < length; ++k) {
      std::string c = pick(pool);
      while ((k == 0 && (c == " " || c == "\\")) || (k == length - 1 && c == " ")) c = pick(pool);
      out += c;
    }
    return out;
  }
  std::string header_text() { return text(kHeader, 80); }
  std::string nonempty(std::string s) { return s.empty() ? "X" : s; }

  // The first character is a letter, as the parser demands of key fields. With a width of 12 the
  // parts are at most 1 + 1 + 10. A blank in second place with nothing after it would be a
  // trailing blank, so an X follows it.
  std::string key_text(int width) {
    std::string out(1, static_cast<char>('A' + upto(25)));
    if (width > 1 && chance(85)) {
      out += chance(20) ? " " : std::string(1, static_cast<char>('A' + upto(25)));
      std::string rest = text(kCapitals, width - 2);
      if (out.back() == ' ' && rest.empty()) rest = "X";
      out += rest;
    }
    return out;
  }

  // Digits may repeat and come in any order: choices(3, 7) can give "", "5" or "727". The text has
  // to come back unchanged, so pack may not sort or merge them.
  std::string choices(int width, int n) {
    std::string out;
    for (int k = upto(width); k > 0; --k) out += static_cast<char>('1' + upto(n - 1));
    return out;
  }

  // The longest form, such as 9-9/9, has five characters. With a blank and 28 more that makes 34,
  // within the 35 of an ingredient line.
  std::string quantity() {
    const std::string whole = std::to_string(1 + upto(chance(50) ? 8 : 998));
    switch (upto(2)) {
      case 0: return whole;
      case 1: return std::to_string(1 + upto(8)) + "/" + std::to_string(1 + upto(15));
      default:
        return std::to_string(1 + upto(8)) + "-" + std::to_string(1 + upto(8)) + "/" + std::to_string(1 + upto(8));
    }
  }

  // Mixes lines in the usual form with ones that have a leading blank, an odd quantity, free text
  // up to the full 35 characters, or nothing at all.
  std::string ingredient() {
    switch (upto(4)) {
      case 0: return quantity() + " " + nonempty(text(kCapitals, 28));
      case 1: return " " + nonempty(text(kCapitals, 28));
      case 2: return one_of({"0.5 CUP MILK", ".5 TSP NUTMEG", "1-0/2 CUP CREAM", "SALT", "1/ CUP", "12345678 X"});
      case 3: return nonempty(text(kCapitals, 35));
      default: return "";
    }
  }

  template <typename F>
  void lines(std::string& out, const char* key, int most, F make) {
    // Empty lines at the end are removed, because in a fixed-length record they look the same as
    // unused ones and would not come back. Those in between stay: "A", "", "B", "" gives three
    // items.
    std::vector<std::string> values;
    for (int k = upto(most); k > 0; --k) values.push_back(make());
    while (!values.empty() && values.back().empty()) values.pop_back();
    for (const std::string& v : values) item(out, key, v);
  }

  // An empty value is written as the key and colon without a blank after it, the form unpack uses.
  static void item(std::string& out, const char* key, const std::string& value) {
    out += key;
    out += value.empty() ? ":" : ": " + value;
    out += "\n";
  }

  // The engine's sequence is fixed by the C++ standard but the distributions' results are not, so
  // a seed may give another text with another standard library.
  std::mt19937 rng_;
};

TEST(RandomSets, PackUnpackAndPackAgainAreExact) {
  int sets = 0;
  int records = 0;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string text = Generator(seed).source();
    tool::Source source;
    try {
      source = tool::parse_source(text, "random.txt");
    } catch (const tool::SourceError& e) {
      // A refusal here means that the generator and the parser disagree about what is valid. The
      // text is printed so that the case can be studied without running the seed again.
      FAIL() << e.message() << "\n" << text;
    }
    const tool::FileSet built = tool::build_file_set(source);
    const tool::CheckResult checked = tool::check_file_set(built, "RANDOM");
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(checked.problems.empty()) << checked.problems.front();

    test::TempDir dir;
    tool::save_file_set(built, {dir.path(), "RANDOM"});
    const tool::FileSet loaded = tool::load_file_set({dir.path(), "RANDOM"});
    const std::string unpacked = tool::write_source(tool::source_of(loaded));
    ASSERT_EQ(unpacked, text);
    const tool::FileSet again = tool::build_file_set(tool::parse_source(unpacked, "unpacked.txt"));
    // The text packed here equals the one that built the first set, so a match with the loaded set
    // also shows that saving and loading changed nothing.
    EXPECT_TRUE(again.records == loaded.records && again.instructions == loaded.instructions &&
                again.pointers == loaded.pointers && again.available == loaded.available);
    EXPECT_TRUE(again.header == loaded.header);
    sets++;
    records += static_cast<int>(source.recipes.size());
  }
  RecordProperty("sets", sets);
  RecordProperty("records", records);
}

}  // namespace
}  // namespace larder
