#include "plan_io.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/cp437.h"
#include "tools/larder_file/set_lock.h"

namespace larder::tool {

FileSet read_set(const SetName& set) {
  const FileLock reading = lock_set_for_reading(set, std::cerr);
  return load_file_set(set);
}

std::string read_text_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) throw ToolError("cannot read " + path);
  return text.str();
}

std::string column(std::string_view cp437, std::size_t width) {
  std::string text(cp437.substr(0, width));
  text.resize(width, ' ');
  return cp437_to_utf8(text);
}

void write_stdout(const std::string& text) {
  std::cout << text;
  std::cout.flush();
  if (!std::cout) throw ToolError("cannot write the standard output");
}

}  // namespace larder::tool
