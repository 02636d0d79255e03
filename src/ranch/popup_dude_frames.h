#pragma once
// The pieces that the ranch visitors' popups share: their outer frame, their pop-in, the
// description box with the visitor's speech in three paragraphs, and the dismiss row that sends the
// visitor away.

#include "engine/core/value.h"

namespace skirmada {

// The "spawn" animator of a visitor's popup: the scale springs from 0.7 to 1 in 0.8 s, played at
// once while popup animations are on.
engine::Value popup_dude_spawn_animator();
// A visitor's popup as attached to the ranch's main area: a column of the cells (centred, the
// gap between them), on the visitors' red backing with its dark border, taking input above the
// ranch (priority 2), lowered by `offset_y`, popping in (then any further animators) and with
// the visitor's portrait attached.
engine::Value popup_dude_frame(const engine::Value& id, const engine::Value& size, double padding,
                               double offset_y, double cells_gap, const engine::Value& portrait,
                               const engine::Value& cells,
                               const engine::Value& more_animators = engine::undefined);
// "Popup Dude Description Frame": the three texts stacked from the top, 20 apart, left-aligned,
// gold, cream and gold, on the body colour.
engine::Value popup_dude_description_frame(const engine::Value& text_1 = engine::undefined,
                                           const engine::Value& text_2 = engine::undefined,
                                           const engine::Value& text_3 = engine::undefined);
// The visitors' "DISMISS" button: half its row wide and 100 high, taking presses half a second
// after its creation; a press runs the action with the variables in the button's properties.
engine::Value popup_dude_dismiss_button(const engine::Value& action,
                                        const engine::Value& variables = engine::undefined);
// "Dismiss Button": a filigree strip with the "DISMISS" button, which sets RANCH_POPUP_SHOWING
// false, plays the dismiss sound (else "sfx_ui_merchant_hide"), destroys the popup, saves the
// run and emits "ranch_popup_dismiss".
engine::Value popup_dude_dismiss_frame(const engine::Value& popup_tlid,
                                       const engine::Value& dismiss_sound);
// A dude type's figure as the visitors' popups show one, in the frame's edge box: a disc of 0.35
// of the box's height on its centre in disc_colour, and the sprite's picture standing 55 scaled
// pixels below the centre, mirrored by xscale, swaying, bobbing and rocking on the UI clock from
// timer_offset. A figure taller than the box is drawn smaller, so that wherever its bob takes it,
// it stays between the box's top and bottom (over neither the name above it nor what lies below).
void popup_dude_figure_draw(const engine::Value& frame, const engine::Value& sprite, double picture,
                            double xscale, double timer_offset, double disc_colour);

}  // namespace skirmada
