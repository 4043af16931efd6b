#pragma once
// The Time field's value: "H:MM", ":MM" or a bare number of hours, as the
// form takes it and the search compares it.
#include <string_view>

namespace larder {

// Hours, 0 for an empty text; the digits each part begins with count.
float time_to_hours(std::string_view text);

}  // namespace larder
