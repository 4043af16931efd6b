/*
 * Works out what one recipe record needs and how far the pantry covers it. Stored lines and key
 * ingredients are turned into name ids, lines that mean the same ingredient are gathered with
 * their amounts, and each gathered need is then held against the pantry. The ids and the answers
 * of the name comparisons are kept between calls, so text that recurs in many recipes is read and
 * compared once.
 */
#include "tools/plan/pantry_needs.h"

#include <algorithm>

#include "format/record_bytes.h"
#include "kitchen/ingredient_line.h"
#include "kitchen/ingredient_name.h"
#include "kitchen/pantry.h"
#include "tools/plan/recipe_records.h"

namespace larder::tool {

namespace {

// Amounts that cannot be added together stay as separate entries, so one ingredient may hold
// several.
void add_to(std::vector<Amount>& amounts, const Amount& a) {
  for (Amount& held : amounts)
    if (adds_to(held, a)) {
      held = plus(held, a);
      return;
    }
  amounts.push_back(a);
}

// The first id fills the upper 32 bits and the second the lower: 1 and 2 give 4294967298. The
// order matters, so same sorts its pair first.
std::uint64_t pair_key(int a, int b) { return static_cast<std::uint64_t>(a) << 32 | static_cast<std::uint32_t>(b); }

}  // namespace

int PantryNeeds::name_id(const std::string& name) {
  const auto it = ids_.find(name);
  if (it != ids_.end()) return it->second;
  // The id is the index the next push_back fills, so it is taken before the name goes in.
  const int id = static_cast<int>(names_.size());
  names_.push_back({name, files_.pantry.find(name), files_.densities.grams_per_tsp(name)});
  ids_.emplace(name, id);
  return id;
}

const PantryNeeds::Line& PantryNeeds::line(std::string_view stored) {
  const auto it = lines_.find(stored);
  if (it != lines_.end()) return it->second;
  const IngredientLine read = read_ingredient_line(stored);
  Line l;
  // A line without a quantity or a name keeps the defaults of Line, and is remembered too, so it
  // is not read again.
  if (read.kind == IngredientLine::Kind::quantified && !read.name.empty()) {
    l.name = name_id(files_.synonyms.listed_as(read.name));
    l.amount = amount_of(read.quantity, read.unit);
  }
  return lines_.emplace(std::string(stored), std::move(l)).first->second;
}

int PantryNeeds::key_ingredient(std::string_view stored) {
  const auto it = keys_.find(stored);
  if (it != keys_.end()) return it->second;
  std::string name;
  std::vector<std::string> notes;
  name_and_notes(stored, name, notes);
  // -1 marks a record without a key ingredient; the call operator then adds no need for it.
  const int id = name.empty() ? -1 : name_id(files_.synonyms.listed_as(name));
  keys_.emplace(std::string(stored), id);
  return id;
}

bool PantryNeeds::same(int a, int b) {
  if (a == b) return true;
  const auto [it, is_new] = same_.try_emplace(pair_key(std::min(a, b), std::max(a, b)), false);
  if (is_new)
    it->second = same_ingredient(names_[static_cast<std::size_t>(a)].text, names_[static_cast<std::size_t>(b)].text);
  return it->second;
}

// The key ingredient is what a line names more closely (TOMATOES, and
// 28 OZ CANNED TOMATOES; OIL, and OLIVE OIL): one need, not two.
bool PantryNeeds::names_key(int line_name, int key) {
  if (same(line_name, key)) return true;
  // Kept in the order given, as the question has a direction: OLIVE OIL names the key OIL, but OIL
  // does not name the key OLIVE OIL.
  const auto [it, is_new] = names_key_.try_emplace(pair_key(line_name, key), false);
  if (!is_new) return it->second;
  const std::string_view name = names_[static_cast<std::size_t>(line_name)].text;
  const std::string_view key_text = names_[static_cast<std::size_t>(key)].text;
  // The line's last words, as many as the key has.
  std::size_t words = static_cast<std::size_t>(std::count(key_text.begin(), key_text.end(), ' ')) + 1;
  // Walks back over one blank for each word of the key. For OLIVE OIL and OIL it stops at the
  // blank in position 5, and the text from 6 on, OIL, is compared.
  std::size_t at = name.size();
  while (words > 0 && at > 0)
    if (name[--at] == ' ') --words;
  // The line has no more words than the key, and same has already compared the two in full.
  if (words > 0) return it->second = false;
  return it->second = same_ingredient(name.substr(at + 1), key_text);
}

void PantryNeeds::operator()(std::string_view record, std::vector<Need>& needs) {
  // wanted_ is reused from recipe to recipe, and only its first count entries belong to this one;
  // what lies beyond is left over from earlier calls.
  std::size_t count = 0;
  auto want = [&](int name) -> Wanted& {
    for (std::size_t k = 0; k < count; ++k)
      if (same(wanted_[k].name, name)) return wanted_[k];
    if (count == wanted_.size()) wanted_.emplace_back();
    Wanted& w = wanted_[count++];
    w.name = name;
    w.amounts.clear();
    return w;
  };
  for (std::size_t at = kIngredientsAt; at < record.size(); at += kIngredientWidth) {
    const std::string_view text = stored_text(record.substr(at, kIngredientWidth));
    if (text.empty()) continue;
    const Line& l = line(text);
    if (l.name >= 0) add_to(want(l.name).amounts, l.amount);
  }
  // The key ingredient comes after the lines, so that it is added only when none of them names it.
  // It then has no amounts, and being at hand at all is enough.
  const int key = key_ingredient(stored_text(stored_field(record, 2)));
  if (key >= 0 && std::none_of(wanted_.begin(), wanted_.begin() + static_cast<std::ptrdiff_t>(count),
                               [&](const Wanted& w) { return names_key(w.name, key); }))
    want(key);

  needs.clear();
  for (std::size_t k = 0; k < count; ++k) {
    Wanted& w = wanted_[k];
    const Name& name = names_[static_cast<std::size_t>(w.name)];
    AtHand state = AtHand::none;
    if (name.at_hand && (name.at_hand->always || w.amounts.empty())) {
      state = AtHand::enough;
    } else if (name.at_hand) {
      // Takes what the pantry holds off the amounts wanted. Nothing left means enough: with FLOUR
      // 5 CUPS at hand, 2 cups are covered and 6 are too little.
      take_from_pantry(w.amounts, *name.at_hand, name.grams_per_tsp);
      state = w.amounts.empty() ? AtHand::enough : AtHand::too_little;
    }
    needs.push_back({name.text, state});
  }
}

}  // namespace larder::tool
