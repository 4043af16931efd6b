#pragma once
// Text from web pages: character references as the page wrote them
// ("&amp;", "&ndash;", "&#233;", "&#xE9;") made the characters they stand
// for. A "&" that begins no known reference stays as it is.
#include <string>
#include <string_view>

namespace larder::tool {

std::string decode_entities(std::string_view text);

}  // namespace larder::tool
