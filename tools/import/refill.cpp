/*
 * Breaks text greedily into lines and takes such lines apart again. instruction_paragraphs does no
 * guessing of its own: it runs refill on each candidate paragraph and accepts it only when the
 * very same lines come out, so both must work at the same width.
 */
#include "tools/import/refill.h"

#include <algorithm>

namespace larder::tool {

std::vector<std::string> refill(std::string_view paragraph, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  const std::size_t w = static_cast<std::size_t>(width);
  while (i < paragraph.size()) {
    const std::size_t word_at = paragraph.find_first_not_of(' ', i);
    if (word_at == std::string_view::npos) break;
    const std::string_view gap = paragraph.substr(i, word_at - i);
    const std::size_t word_end = std::min(paragraph.find(' ', word_at), paragraph.size());
    const std::string_view word = paragraph.substr(word_at, word_end - word_at);
    i = word_end;
    // Blanks before the first word of a line are dropped, blanks between words are kept. With
    // width 10, "add  salt now" gives "add  salt" (3 + 2 + 4 = 9) and "now".
    if (line.empty()) {
      line = word;
    } else if (line.size() + gap.size() + word.size() <= w) {
      line += gap;
      line += word;
    } else {
      lines.push_back(std::move(line));
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> instruction_paragraphs(const RecipeLines& lines) {
  int last = kLastIngredientLine;
  for (int n = kFirstInstructionLine; n <= kLastInstructionLine; ++n)
    if (!lines[static_cast<std::size_t>(n)].empty()) last = n;
  std::vector<std::string> out;
  for (int n = kFirstInstructionLine; n <= last;) {
    const std::string& first = lines[static_cast<std::size_t>(n)];
    if (first.empty()) {
      out.emplace_back();
      ++n;
      continue;
    }
    std::string text = first;
    std::vector<std::string> group = {first};
    int next = n + 1;
    while (next <= last && !lines[static_cast<std::size_t>(next)].empty()) {
      const std::string& l = lines[static_cast<std::size_t>(next)];
      std::vector<std::string> wanted = group;
      wanted.push_back(l);
      const std::string joined = text + " " + l;
      // A break that refill would not have made, such as one before a word that still fitted on
      // the line above, ends the paragraph here.
      if (refill(joined) != wanted) break;
      text = joined;
      group = std::move(wanted);
      ++next;
    }
    out.push_back(text);
    n = next;
  }
  return out;
}

}  // namespace larder::tool
