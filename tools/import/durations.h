#pragma once
// The cooking times of the foreign formats as minutes.
#include <optional>
#include <string_view>

namespace larder::tool {

// Minutes of an ISO 8601 duration ("PT1H30M", "P1DT2H"); nullopt when the
// text is not one.
std::optional<int> iso_minutes(std::string_view text);
// Minutes of a loose duration ("1h 30m", "45 minutes", "1 hour"), or of
// an ISO 8601 one.
std::optional<int> loose_minutes(std::string_view text);

}  // namespace larder::tool
