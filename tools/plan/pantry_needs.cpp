#include "tools/plan/pantry_needs.h"

#include <algorithm>

#include "format/record_bytes.h"
#include "kitchen/ingredient_line.h"
#include "kitchen/ingredient_name.h"
#include "tools/plan/recipe_records.h"

namespace larder::tool {

namespace {

// An ingredient of one recipe and all it needs of it.
struct Wanted {
  std::string name;
  std::vector<Amount> amounts;  // none: the key ingredient alone
};

// The key ingredient is what a line names more closely (TOMATOES, and
// 28 OZ CANNED TOMATOES; OIL, and OLIVE OIL): one need, not two.
bool names_the_key(std::string_view line_name, std::string_view key) {
  // The line's last words, as many as the key has.
  std::size_t words = static_cast<std::size_t>(std::count(key.begin(), key.end(), ' ')) + 1;
  std::size_t at = line_name.size();
  while (words > 0 && at > 0)
    if (line_name[--at] == ' ') --words;
  if (words > 0) at = 0;
  else ++at;
  return same_ingredient(line_name.substr(at), key);
}

void add_to(std::vector<Amount>& amounts, const Amount& a) {
  for (Amount& held : amounts)
    if (adds_to(held, a)) {
      held = plus(held, a);
      return;
    }
  amounts.push_back(a);
}

}  // namespace

const PantryNeeds::Line& PantryNeeds::line(std::string_view stored) {
  const auto it = lines_.find(stored);
  if (it != lines_.end()) return it->second;
  const IngredientLine read = read_ingredient_line(stored);
  Line l;
  if (read.kind == IngredientLine::Kind::quantified && !read.name.empty()) {
    l.measured = true;
    l.name = files_.synonyms.listed_as(read.name);
    l.amount = amount_of(read.quantity, read.unit);
  }
  return lines_.emplace(std::string(stored), std::move(l)).first->second;
}

const std::string& PantryNeeds::key_ingredient(std::string_view stored) {
  const auto it = keys_.find(stored);
  if (it != keys_.end()) return it->second;
  std::string name;
  std::vector<std::string> notes;
  name_and_notes(stored, name, notes);
  return keys_.emplace(std::string(stored), name.empty() ? name : files_.synonyms.listed_as(name)).first->second;
}

const PantryEntry* PantryNeeds::entry(const std::string& name) {
  const auto it = entries_.find(name);
  if (it != entries_.end()) return it->second;
  return entries_.emplace(name, files_.pantry.find(name)).first->second;
}

std::vector<Need> PantryNeeds::operator()(std::string_view record) {
  std::vector<Wanted> wanted;
  auto wanted_of = [&wanted](const std::string& name) -> Wanted& {
    for (Wanted& w : wanted)
      if (same_ingredient(w.name, name)) return w;
    return wanted.emplace_back(Wanted{name, {}});
  };
  for (int n = kFirstIngredientLine; n <= kLastIngredientLine; ++n) {
    const std::string_view text = stored_text(stored_field(record, n));
    if (text.empty()) continue;
    const Line& l = line(text);
    if (l.measured) add_to(wanted_of(l.name).amounts, l.amount);
  }
  const std::string& key = key_ingredient(stored_text(stored_field(record, 2)));
  if (!key.empty() && std::none_of(wanted.begin(), wanted.end(), [&key](const Wanted& w) { return names_the_key(w.name, key); }))
    wanted.push_back({key, {}});

  std::vector<Need> needs;
  for (Wanted& w : wanted) {
    const PantryEntry* at_hand = entry(w.name);
    AtHand state = AtHand::none;
    if (at_hand && (at_hand->always || w.amounts.empty())) {
      state = AtHand::enough;
    } else if (at_hand) {
      take_from_pantry(w.amounts, *at_hand, files_.densities.grams_per_tsp(w.name));
      state = w.amounts.empty() ? AtHand::enough : AtHand::too_little;
    }
    needs.push_back({w.name, state});
  }
  return needs;
}

}  // namespace larder::tool
