#pragma once
// Instruction text refilled to lines of a width, and instruction lines
// read back as the paragraphs that refill gives back line for line: how
// the imports make instruction lines and the exports take them apart.
#include <string>
#include <string_view>
#include <vector>

#include "format/record_format.h"

namespace larder::tool {

// Greedy refill; a word longer than the width stands alone on its line.
std::vector<std::string> refill(std::string_view paragraph, int width = kInstructionWidth);

// Instruction lines 32-50 as paragraphs that refill gives back line for
// line; "" is one empty line. Trailing empty lines are left out.
std::vector<std::string> instruction_paragraphs(const RecipeLines& lines);

}  // namespace larder::tool
