#pragma once
// The game's one modal confirmation dialog, the frame "skd_confirmation_window": a framed
// window at the GUI centre over a darkened screen, with a header, an optional body text and a
// row of buttons described by SKDConfirmationButton records. Opening a dialog replaces the open
// one without running its actions.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class SKDConfirmationButton : public engine::Struct {
 public:
  engine::Value text;       // the label, localised by the caller
  engine::Value variables;  // handed to the button format as it is
  engine::Value action;     // called with the pressed frame, bound to the format
  engine::Value sound = "sfx_ui_click";
  engine::Value input_action = -1;  // an input action that presses the button, or -1

  SKDConfirmationButton() : Struct(type_info()) {}
  // An undefined action is skd_confirmation_dismiss.
  explicit SKDConfirmationButton(const engine::Value& text,
                                 const engine::Value& variables = engine::undefined,
                                 const engine::Value& action = engine::undefined,
                                 const engine::Value& input_action = -1);
  static const engine::StructType& type_info();
};

// Opens the dialog (header through turkish_uppercase, the open dialog destroyed first,
// "sfx_ui_hover" played); buttons is an array of SKDConfirmationButton records (undefined
// entries skipped, any other non-struct fails the assertion), one record, or undefined. The
// properties become the window frame's. Returns true.
bool spawn_skd_confirmation(const engine::Value& header = engine::undefined,
                            const engine::Value& text = engine::undefined,
                            const engine::Value& properties = engine::undefined,
                            const engine::Value& buttons = engine::undefined);
// The frame definition of one dialog button.
engine::Value skd_confirmation_button(const engine::Value& button);
// True while the dialog's frame exists.
bool skd_confirmation_exists();
// Destroys the dialog's frame with its children.
void skd_confirmation_dismiss();
// The window frame's properties, or undefined while no dialog is open.
engine::Value skd_confirmation_get_properties();

}  // namespace skirmada
