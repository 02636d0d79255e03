#pragma once
// The game UI kit's modal confirmation dialog (frame "skd_confirmation_window", the UI's takeover
// while open): a header in upper case, a body text and a row of buttons, each an
// SKDConfirmationButton. The dialog is laid out for the 3840 x 2160 GUI and scaled with it.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class SKDConfirmationButton : public engine::Struct {
 public:
  engine::Value text;
  engine::Value variables;     // the record the action reads, as self.variables
  engine::Value action;        // runs with the button as self
  engine::Value input_action;  // an input action that presses the button too, or undefined
  engine::Value sound = "sfx_ui_click";

  SKDConfirmationButton() : Struct(type_info()) {}
  // An undefined action is skd_confirmation_dismiss.
  SKDConfirmationButton(const engine::Value& text, const engine::Value& variables,
                        const engine::Value& action = engine::undefined,
                        const engine::Value& input_action = engine::undefined);
  static const engine::StructType& type_info();
};

// Closes an open dialog, then opens one with the header (upper case), the body and one button
// per SKDConfirmationButton, in order; properties (a struct or undefined) become the dialog
// frame's properties. The buttons are kept in SKD_CONFIRMATION_BUTTONS while it is open.
void spawn_skd_confirmation(const engine::Value& header, const engine::Value& body,
                            const engine::Value& properties, const engine::Value& buttons);
// Destroys the dialog's frame, when open.
void skd_confirmation_dismiss();
// Presses the dialog's button at the index (from 0) as a click would: runs its action with the
// button as self. False when no dialog or no such button is open.
bool skd_confirmation_press(double index);

inline engine::Value SKD_CONFIRMATION_BUTTONS = engine::array_create(0);

}  // namespace skirmada
