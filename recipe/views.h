#pragma once
// The three views of the shown recipe (slot 1), resizing it to another
// number of servings, and the offer of the original servings before an
// edit. None of the views waits for a key: the caller writes its command
// line below them.
// Implemented in views.cpp and resize.cpp.
#include "state/session.h"
#include "screen/ui.h"

namespace larder {

void show_form_view(Ui& ui);
void show_ingredient_view(Ui& ui);
// Instruction lines 1 to count.
void show_instruction_view(Ui& ui, int count);

// Keeps Serves and the ingredient lines as read (slot 3, lines 15-31), so
// that every resize starts from them.
void remember_originals(Ui& ui);
void restore_originals(Ui& ui);

// The resize dialog below the ingredient view. Slot 1 ends up either
// scaled from the originals or, for the answer "O", the originals again.
void resize_recipe(Ui& ui);

// Before an edit of a resized recipe: "Go back to original servings".
void offer_original_servings(Session& session);

}  // namespace larder
