/*
 * Passes the store's request for the disk to the screen's prompt.
 */
#include "state/session.h"

#include "screen/notices.h"

namespace larder {

void Session::ask_for_recipe_disk(const std::string& drive_prefix) { recipe_disk_prompt(*this, drive_prefix); }

}  // namespace larder
