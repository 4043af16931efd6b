#pragma once
// Where the planning commands find the cook's small files: a file named on
// the command line; else, for the aisle, synonym and density files, the
// one of that name in $XDG_CONFIG_HOME/larder/ (~/.config/larder/), else
// the one installed with the program (share/larder/kitchen/). A pantry is
// read only when named.
#include <filesystem>
#include <optional>
#include <string>

#include "kitchen/shopping_list.h"

namespace larder::tool {

struct KitchenFileNames {
  std::optional<std::string> pantry;
  std::optional<std::string> aisles;
  std::optional<std::string> synonyms;
  std::optional<std::string> densities;
};

// The installed files' folder, from the folder of the running program.
std::filesystem::path installed_kitchen_dir();

// Throws ToolError "FILE: cannot be read" for a named file that is not
// there, and "FILE:LINE: reason" for a bad line in any file read.
KitchenFiles read_kitchen_files(const KitchenFileNames& names);

}  // namespace larder::tool
