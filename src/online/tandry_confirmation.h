#pragma once
// The service's modal confirmation dialog, the one frame "tandry_confirmation": a title, an
// optional body text and a row of buttons over a darkened screen. Every service screen asks the
// player to confirm or acknowledge something through it; opening one closes the open one, and
// a dialog closes only when code (by default each button's action) calls
// tandry_confirmation_dismiss. Code that reads input itself asks tandry_confirmation_exists.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One button of the dialog: the label (translated by the caller), the button format's
// variables, the action (undefined or a null pointer: tandry_confirmation_dismiss), the click
// sound and an input action that presses it (-1 none).
class TandryConfirmationButton : public engine::Struct {
 public:
  engine::Value text;
  engine::Value variables;
  engine::Value action;
  engine::Value sound = "sfx_ui_click";
  engine::Value input_action = -1;

  TandryConfirmationButton() : Struct(type_info()) {}
  explicit TandryConfirmationButton(const engine::Value& text,
                                    const engine::Value& variables = engine::undefined,
                                    const engine::Value& action = engine::undefined,
                                    const engine::Value& input_action = -1);
  static const engine::StructType& type_info();
};

// Opens the dialog: the title (through turkish_uppercase; undefined leaves the title out), the
// body text (undefined leaves it out), the frame's properties and the buttons (a list of
// TandryConfirmationButton records in display order, or one record; undefined entries skipped,
// any other non-struct fails the assertion). Closes an open dialog first and plays
// "sfx_ui_hover". The palette follows DARK_UI_MODE as it is now. Returns true.
bool tandry_spawn_confirmation(const engine::Value& title = engine::undefined,
                               const engine::Value& text = engine::undefined,
                               const engine::Value& properties = engine::undefined,
                               const engine::Value& buttons = engine::undefined);
// True while the dialog's frame exists.
bool tandry_confirmation_exists();
// Destroys the dialog's frame; nothing without one.
void tandry_confirmation_dismiss();
// The dialog frame's properties; undefined without a dialog.
engine::Value tandry_confirmation_get_properties();
// The frame definition of one dialog button, from a TandryConfirmationButton.
engine::Value _tandry_confirmation_button(const engine::Value& button);

}  // namespace skirmada
