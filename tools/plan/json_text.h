#pragma once
// JSON as the planning commands write it: a record of a list to a line,
// with a blank after each colon and comma, easy to read and to grep.
#include <nlohmann/json.hpp>
#include <string>

namespace larder::tool {

// Containers that hold lists of records are spread over lines, one entry a
// line, indented by two; each record (and any list of plain values) stays
// on one line. Ends with a line end.
std::string json_text(const nlohmann::ordered_json& value);

}  // namespace larder::tool
