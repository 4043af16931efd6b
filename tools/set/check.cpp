/*
 * Checks a file set held in memory and returns the problems found as lines of text, with the
 * number of records in use. Checker::run goes from the file lengths and the header to the records,
 * and then to the structures that point at them. statuses fills status_, keys_, links_ and
 * live_count_, which the later steps read, so it must come before them. A fault is reported and
 * the check goes on; a chain walk alone is cut short, where its links can no longer be followed.
 */
#include "tools/set/check.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/chain_builder.h"
#include "store/indexes.h"
#include "tools/set/field_rules.h"

namespace larder::tool {

namespace {

std::string num(int n) { return std::to_string(n); }

// A number as a part of cat, without a string of its own.
struct Digits {
  // An int needs at most 11 characters, as in -2147483648, so 12 are enough. to_chars writes no
  // closing zero, hence the size. The view points into this object, which must live until cat has
  // copied it; a temporary in the call's braces does.
  explicit Digits(int n) : size(static_cast<std::size_t>(std::to_chars(text, text + sizeof text, n).ptr - text)) {}
  operator std::string_view() const { return {text, size}; }
  char text[12];
  std::size_t size;
};

// The parts in one string, allocated once: a damaged set can draw a report
// for every bucket of every index.
std::string cat(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string out;
  out.reserve(size);
  for (std::string_view part : parts) out += part;
  return out;
}

// Made for a single run: live_count_ is counted up from 0 and problems_ is moved out at the end.
// The caller's SetBytes must stay unchanged meanwhile, as keys_ holds views into it.
class Checker {
 public:
  Checker(const SetBytes& files, const std::string& name) : f_(files), name_(name) {}

  CheckResult run() {
    records_ = f_.record_count();
    highest_ = f_.pointer(kHighestRecordRecord);
    // The upper limit that in_file applies, made into text once for the many reports that may
    // quote it.
    outside_ = num(std::min(highest_, records_));
    file_lengths();
    header_values();
    statuses();
    counts();
    // Any flag other than 0 counts as on here, including one that header_values has reported.
    for (int i = 1; i <= kIndexCount; ++i)
      if (f_.header.index_on[static_cast<std::size_t>(i)]) index(i);
    deleted_records();
    available_stack();
    return {std::move(problems_), live_count_};
  }

 private:
  void report(std::string line) { problems_.push_back(std::move(line)); }
  std::string record_in(int n, int i) const { return cat({"record ", Digits(n), ", index ", index_name(i)}); }
  // A link must pass both limits. The one on records_ also keeps it a valid subscript for the
  // vectors that statuses sizes.
  bool in_file(int n) const { return n >= 1 && n <= highest_ && n <= records_; }

  void file_lengths() {
    const auto length = static_cast<std::size_t>(f_.record_length());
    if (!f_.has_records) report(name_ + ".R: the record file is missing");
    // A missing file has length 0 and passes this test, but is caught again below when the highest
    // record number is above 0.
    if (f_.records.size() % length != 0)
      report(name_ + ".R: length " + num(static_cast<int>(f_.records.size())) + " is not a multiple of " +
             num(f_.record_length()));
    if (highest_ < 0 || highest_ > kHighestRecordNumber)
      report(name_ + ".RPO: the highest record number " + num(highest_) + " is outside 0..9999");
    // The division rounds down, so a record cut short at the end of the file does not count: two
    // and a half records are 2.
    const int whole = static_cast<int>(f_.records.size() / length);
    if (whole < highest_)
      report(name_ + ".R: holds " + num(whole) + " whole records, fewer than the highest record number " +
             num(highest_));
    // Only the full layout has an instruction file, so a short set ends its checks here.
    if (!f_.full()) return;
    if (!f_.has_instructions) report(name_ + ".RA: the instruction file is missing");
    if (f_.instructions.size() % kInstructionRecordLength != 0)
      report(name_ + ".RA: length " + num(static_cast<int>(f_.instructions.size())) + " is not a multiple of " +
             num(kInstructionRecordLength));
    const int instructions = static_cast<int>(f_.instructions.size() / kInstructionRecordLength);
    if (instructions < highest_)
      report(name_ + ".RA: holds " + num(instructions) + " whole records, fewer than the highest record number " +
             num(highest_));
  }

  // What the programs or pack would refuse or misread in the header.
  void header_values() {
    const RecipeHeader& h = f_.header;
    const std::string where = name_ + ".RNA: ";
    for (auto [what, letter] :
         {std::pair{"the printer letter", h.printer}, {"the auto-line-feed letter", h.auto_line_feed}})
      if (letter != 'Y' && letter != 'N') report(where + what + " is " + printable(letter) + ", not Y or N");
    for (int i = 1; i <= kIndexCount; ++i) {
      const int flag = h.index_on[static_cast<std::size_t>(i)];
      if (flag != 0 && flag != 1)
        report(where + "the " + std::string(index_name(i)) + " index flag is " + num(flag) + ", not 0 or 1");
    }
    const std::pair<const char*, const std::string*> texts[] = {{"title", &h.title},
                                                                {"notice-holder", &h.notice_holder},
                                                                {"notice-year", &h.notice_year},
                                                                {"subtitle-1", &h.subtitle1},
                                                                {"subtitle-2", &h.subtitle2}};
    for (const auto& [key, text] : texts)
      if (Fault f = header_text_fault(key, *text)) report(where + *f);
  }

  static std::string printable(char c) {
    // The cast keeps bytes from 0x80 up from showing as negative where char is signed: 0xE1 reads
    // "code 225". 0x7F is a control character and is shown by its code too.
    return c >= 0x20 && c < 0x7F ? "\"" + std::string(1, c) + "\"" : "code " + num(static_cast<unsigned char>(c));
  }

  // A stored line as unpack writes it, without a copy: the empty marker
  // reads as empty, trailing blanks and zero bytes are dropped, and bytes
  // past a short record are blanks.
  static std::string_view value_of(std::string_view stored) {
    std::string_view v = as_read(stored);
    std::size_t n = v.size();
    // Most lines end in a run of blanks: eight bytes at a time, each a
    // blank (0x20) or a zero byte, so no bit but 0x20 is set in any.
    constexpr std::uint64_t blanks = 0x2020202020202020ULL;
    for (std::uint64_t w; n >= 8; n -= 8) {
      // memcpy reads the eight bytes at any alignment, and byte order does not matter because the
      // mask is the same in each byte. With "Soup" stored in 30 bytes, three blocks of blanks
      // bring n from 30 to 6, and the byte loop ends at 4.
      std::memcpy(&w, v.data() + n - 8, 8);
      if ((w & ~blanks) != 0) break;
    }
    while (n > 0 && (v[n - 1] == ' ' || v[n - 1] == '\0')) --n;
    return v.substr(0, n);
  }
  static std::string_view value_at(std::string_view bytes, std::size_t at, int width) {
    // The test comes first because substr throws for a start past the end. A field that is only
    // partly there is cut to the bytes that remain.
    return at >= bytes.size() ? std::string_view() : value_of(bytes.substr(at, static_cast<std::size_t>(width)));
  }

  // Every value of a record that pack would refuse in its unpacked source.
  // Read in place: check looks at every record, and most have no fault.
  void record_values(int n, std::string_view record) {
    const Digits number(n);
    // The report text is built only when a fault is found; a record without one costs no string
    // here.
    auto where = [&number](const std::string& fault) { return cat({"record ", number, ": ", fault}); };
    for (int line = 1; line <= kLastFieldLine; ++line)
      if (Fault f = form_field_fault(line, value_of(stored_field(record, line)))) report(where(*f));
    if (!f_.full()) return;
    if (Fault f = serves_fault(value_at(record, kShortRecordLength, kServesWidth))) report(where(*f));
    // The ingredient lines follow the serves field directly, so line k begins at this offset plus
    // k times its width.
    const std::size_t ingredients = kShortRecordLength + kServesWidth;
    for (int k = 0; k < kIngredientLines; ++k)
      if (Fault f = ingredient_fault(
              value_at(record, ingredients + static_cast<std::size_t>(k * kIngredientWidth), kIngredientWidth)))
        report(where(*f));
    // The instructions come from their own file, under the same record number.
    const std::string_view steps = f_.instruction_view(n);
    for (int k = 0; k < kInstructionLines; ++k)
      if (Fault f = step_fault(value_at(steps, static_cast<std::size_t>(k * kInstructionWidth), kInstructionWidth)))
        report(where(*f));
  }

  void statuses() {
    // One element more than there are records, so a record number is its own subscript and element
    // 0 stays unused.
    status_.assign(static_cast<std::size_t>(records_) + 1, ' ');
    keys_.resize(static_cast<std::size_t>(records_) + 1);
    links_.resize(static_cast<std::size_t>(records_) + 1);
    for (int n = 1; n <= records_; ++n) {
      const std::string_view record = f_.record_view(n);
      const char status = record.empty() ? ' ' : record[0];
      status_[static_cast<std::size_t>(n)] = status;
      // Runs before the status is looked at, so the values of deleted records are checked too.
      record_values(n, record);
      if (status == '1') {
        live_count_++;
        // Only the keys are checked, where the record file holds them; a
        // record the file cuts short is kept padded, as it reads.
        std::string_view bytes = record;
        if (bytes.size() < static_cast<std::size_t>(f_.record_length())) {
          // A deque leaves its elements in place when it grows at the end. A vector would move the
          // strings, and the views that keys_ holds into them could dangle. The padding is done
          // before any view is taken, for the same reason.
          padded_.emplace_back(bytes);
          padded_.back().resize(static_cast<std::size_t>(f_.record_length()), ' ');
          bytes = padded_.back();
        }
        for (int line = 1; line <= kLastKeyLine; ++line)
          keys_[static_cast<std::size_t>(n)][static_cast<std::size_t>(line)] = stored_field(bytes, line);
        links_[static_cast<std::size_t>(n)] = unpack_link_block(record);
        if (n > highest_) report("record " + num(n) + ": in use but above the highest record number " + num(highest_));
      } else if (status != '0') {
        report("record " + num(n) + ": status \"" + std::string(1, status) + "\" is neither 1 nor 0");
      }
    }
  }

  // Bounded by records_ alone, so a record in use above the highest number still counts as live
  // and is expected in its chains.
  bool live(int n) const { return n >= 1 && n <= records_ && status_[static_cast<std::size_t>(n)] == '1'; }

  void counts() {
    const int count = f_.pointer(kRecipeCountRecord);
    if (count != live_count_)
      report(name_ + ".RPO: the recipe count is " + num(count) + ", but " + num(live_count_) + " records are in use");
  }

  // Lines 1-5 of a record at their stored width, in the record file's bytes.
  using Keys = std::array<std::string_view, kLastKeyLine + 1>;

  // The chains' own order (store/chain_builder.h), on the keys as held.
  static bool sorts_before(const std::array<int, 3>& fields, const Keys& x, const Keys& y) {
    auto in_order = [&fields](const Keys& k) {
      return OrderFields{k[static_cast<std::size_t>(fields[0])], k[static_cast<std::size_t>(fields[1])],
                         k[static_cast<std::size_t>(fields[2])]};
    };
    return larder::sorts_before(in_order(x), in_order(y));
  }

  // Follows each bucket's chain from its head and marks every record met with the bucket's number.
  // The marks stop a walk that would go round, and afterwards show which records in use no chain
  // reached. Where a walk is cut short, the records behind the break are therefore reported as
  // missing as well, unless another chain holds them.
  void index(int i) {
    const auto at = static_cast<std::size_t>(i);
    std::vector<int> bucket_of(static_cast<std::size_t>(records_) + 1, 0);  // chain it was met in
    const IndexRange range = index_range(i);
    for (int b = range.first; b <= range.last; ++b) {
      int c = f_.pointer(b);
      // A head of 0 is an empty bucket; the loop below then does nothing.
      if (c != 0 && !in_file(c)) {
        report(cat({"bucket ", Digits(b), " (", index_name(i), "): head ", Digits(c), " is outside 1..", outside_}));
        continue;
      }
      int before = 0;
      const Keys* before_keys = nullptr;
      while (c != 0) {
        const auto cc = static_cast<std::size_t>(c);
        // In a chain 5, 9, 5 the second 5 already carries this bucket's number, so the chain
        // loops; another bucket's number means two chains share the record. Since a walk goes on
        // only over unmarked records, it takes at most records_ steps.
        if (bucket_of[cc] != 0) {
          report(record_in(c, i) + ": met again in the chain of bucket " + num(b) +
                 (bucket_of[cc] == b ? " (the chain loops)" : " (already in bucket " + num(bucket_of[cc]) + ")"));
          break;
        }
        bucket_of[cc] = b;
        if (!live(c)) {
          // The walk cannot go on from here: keys_ and links_ are filled only for records in use.
          report(cat({record_in(c, i), ": deleted, but in the chain of bucket ", Digits(b)}));
          break;
        }
        const IndexLinks& l = links_[cc];
        const Keys& keys = keys_[cc];
        // before is still 0 at the head of a chain, so the first record must have a prev of 0. A
        // wrong prev does not stop the walk, which follows next alone.
        if (l.prev[at] != before)
          report(cat(
              {record_in(c, i), ": prev is ", Digits(l.prev[at]), ", but the record before it is ", Digits(before)}));
        const std::string_view key = keys[at];
        if (!follows_letter_rule(key)) {
          // Such a key is not asked for its home bucket, so it draws one report here and not two.
          report(cat({record_in(c, i), ": the key does not begin with a letter and a letter or blank"}));
        } else if (const int home = key_bucket(i, key).bucket; home != b) {
          report(cat({record_in(c, i), ": in bucket ", Digits(b), ", but its key belongs in bucket ", Digits(home)}));
        }
        // The keys are held at their stored width, so comparing them field by
        // field in the index's order is comparing their chain order keys.
        if (before_keys != nullptr && sorts_before(chain_order_fields(i), keys, *before_keys))
          report(cat({record_in(c, i), ": out of order after record ", Digits(before)}));
        before = c;
        before_keys = &keys;
        const int next = l.next[at];
        // 0 ends the chain in the ordinary way. Anything else is tested before it is used as a
        // subscript.
        if (next != 0 && !in_file(next)) {
          report(cat({record_in(c, i), ": next ", Digits(next), " is outside 1..", outside_}));
          break;
        }
        c = next;
      }
    }
    for (int n = 1; n <= records_; ++n) {
      // A record met in the wrong bucket was reported during the walk and counts as found here.
      if (!live(n) || bucket_of[static_cast<std::size_t>(n)] != 0) continue;
      const std::string_view key = keys_[static_cast<std::size_t>(n)][at];
      report(cat({record_in(n, i), ": missing from its chain (bucket ", Digits(key_bucket(i, key).bucket), ")"}));
    }
  }

  void deleted_records() {
    const std::string cleared = cleared_link_block();
    for (int n = 1; n <= records_; ++n)
      if (status_[static_cast<std::size_t>(n)] == '0' && !is_cleared(f_.record_view(n), cleared))
        report("record " + num(n) + ": deleted, but its link block is not cleared");
  }

  // The link block as the record reads, blanks past a short record.
  static bool is_cleared(std::string_view record, std::string_view cleared) {
    // A record that ends inside its link block is compared only as far as it goes. The rest reads
    // as blanks, so it counts as cleared only if the cleared block has blanks there too; for a
    // complete block the search starts at the end and finds nothing.
    const std::string_view block = record.substr(0, std::min(record.size(), cleared.size()));
    if (block != cleared.substr(0, block.size())) return false;
    return cleared.find_first_not_of(' ', block.size()) == std::string_view::npos;
  }

  void available_stack() {
    if (!f_.has_available) report(name_ + ".RAV: the available file is missing");
    if (f_.available.size() % 2 != 0)
      report(name_ + ".RAV: length " + num(static_cast<int>(f_.available.size())) + " is not a multiple of 2");
    // Record 1 holds the number of the top record and the entries start at record 2. A top of 4
    // means records 2, 3 and 4 each name a deleted recipe; 0 is an empty stack, and 1 would point
    // at the top number itself.
    const int top = f_.available_record(1);
    const int held = f_.available_count();
    std::vector<bool> on_stack(static_cast<std::size_t>(records_) + 1, false);
    if (top < 0 || top == 1) {
      report(name_ + ".RAV: the top " + num(top) + " is not a record of the stack");
    } else if (top > held) {
      report(name_ + ".RAV: the top is " + num(top) + ", but the file holds " + num(held) + " records");
    }
    // Stops at the end of the file when the top lies beyond it. Records above the top are not part
    // of the stack and are not looked at.
    for (int k = 2; k <= std::min(top, held); ++k) {
      const int n = f_.available_record(k);
      // The range tests come first, since n is then used as a subscript of status_.
      if (n < 1 || n > records_ || status_[static_cast<std::size_t>(n)] != '0') {
        report(name_ + ".RAV: record " + num(k) + " holds " + num(n) + ", which is not a deleted recipe");
      } else if (on_stack[static_cast<std::size_t>(n)]) {
        report(name_ + ".RAV: record " + num(k) + " holds " + num(n) + " a second time");
      } else {
        on_stack[static_cast<std::size_t>(n)] = true;
      }
    }
    // The other direction: the loop above finds entries that are not deleted recipes, this one
    // deleted recipes without an entry.
    for (int n = 1; n <= records_; ++n)
      if (status_[static_cast<std::size_t>(n)] == '0' && !on_stack[static_cast<std::size_t>(n)])
        report("record " + num(n) + ": deleted, but not in the available file");
  }

  const SetBytes& f_;
  std::string name_;
  int records_ = 0;
  int highest_ = 0;
  int live_count_ = 0;
  std::string outside_;  // the last record a link may name, for the reports
  // The first byte of each record, or a blank where the record has no bytes.
  std::vector<char> status_;
  std::vector<Keys> keys_;          // lines 1-5 of each record in use
  std::deque<std::string> padded_;  // short records, padded; their keys point here
  // Set for records in use; the others keep the value they were created with.
  std::vector<IndexLinks> links_;
  std::vector<std::string> problems_;
};

}  // namespace

// name is put before the file endings in the reports, as in name.RPO.
CheckResult check_file_set(const SetBytes& files, const std::string& name) { return Checker(files, name).run(); }

}  // namespace larder::tool
