#pragma once
// Files the tool writes where it is told (exports, unpack's text): each is
// written under a new name in its folder, opened with O_EXCL, and renamed
// over the name it is for, so a symbolic link planted at that name is
// replaced, never written through. Failures throw ToolError.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/set/tool_errors.h"

namespace larder::tool {

// One file: path's folder as named, path's last part never followed.
void replace_file(const std::filesystem::path& path, std::string_view bytes);

// A folder the tool writes several files into (a Cooklang export), made
// when it is not there; refused when it is a symbolic link. Every access
// goes through the folder as first opened.
class OutputFolder {
 public:
  explicit OutputFolder(const std::filesystem::path& dir);
  ~OutputFolder();
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;

  void write(const std::string& name, std::string_view bytes);
  // The names of the plain files and links in it, sorted.
  std::vector<std::string> names() const;
  void remove(const std::string& name);

 private:
  std::filesystem::path dir_;
  int fd_ = -1;
};

}  // namespace larder::tool
