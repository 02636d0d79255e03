#pragma once
// The game's UI kit, as far as the trinket popup uses it beside the framed backgrounds
// (background_renderer.h): the filigree header and strip, and the modal confirmation dialog
// "skd_confirmation_window". The kit's full look comes with the game's UI kit; until then the
// filigree is a plain strip and the dialog a column of its header, body and one row of buttons.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// A frame definition: the header text (at the text scale, 1 when undefined) in its colour with
// its shadow over a strip of the filigree colour on the backing colour.
engine::Value header_with_filigree_backing(const engine::Value& text, const engine::Value& width,
                                           const engine::Value& filigree_color,
                                           const engine::Value& text_color,
                                           const engine::Value& shadow_color,
                                           const engine::Value& backing_color,
                                           const engine::Value& text_scale = engine::undefined,
                                           const engine::Value& extra0 = engine::undefined,
                                           const engine::Value& extra1 = engine::undefined);
// A frame definition holding a horizontal filigree strip of the width (a fraction of its parent
// when 1 or less) in the colour (#E4A021 when undefined), placed across its parent's bottom.
engine::Value horizontal_filigree_frame(const engine::Value& width,
                                        const engine::Value& color = engine::undefined);

// One button of the confirmation dialog. An undefined action closes the dialog.
class SKDConfirmationButton : public engine::Struct {
 public:
  engine::Value text, variables, action, input_action;
  SKDConfirmationButton() : Struct(type_info()) {}
  SKDConfirmationButton(const engine::Value& button_text, const engine::Value& button_variables,
                        const engine::Value& button_action,
                        const engine::Value& button_input_action = engine::undefined);
  static const engine::StructType& type_info();
};

// Opens the modal dialog as the frame "skd_confirmation_window" with the properties, its
// header, body and the buttons in one row ("skd_confirmation_button_" + index), each sounding
// "sfx_ui_click" and pressed by its input action too. An open dialog is replaced.
void spawn_skd_confirmation(const engine::Value& header, const engine::Value& body,
                            const engine::Value& properties, const engine::Value& buttons);
// Destroys the dialog frame "skd_confirmation_window".
void skd_confirmation_dismiss();

}  // namespace skirmada
