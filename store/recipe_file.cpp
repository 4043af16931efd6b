#include "store/recipe_file.h"

namespace larder {

std::string StoreState::file_named(std::string_view suffix) const {
  return drive_prefix + file_name + std::string(suffix);
}

}  // namespace larder
