#pragma once
// Small notice screens that several features show: each clears the screen,
// says one thing and waits for a key.
#include <string>
#include <string_view>

#include "screen/ui.h"

namespace larder {

// "There are no recipes in this file."
void no_recipes_notice(Ui& ui);
// "The <order> Index is not used in this recipe file."
void index_off_notice(Ui& ui, std::string_view order);
// "The printer is not turned on." centred as a banner.
void printer_off_notice(Ui& ui);
// Beeps and asks for the recipe disk of the drive, "B:".
void recipe_disk_prompt(Ui& ui, const std::string& drive_prefix);

}  // namespace larder
