#pragma once
// The service's UI sizes and its immediate-mode button: the scale that the service's point
// sizes and button height follow (TANDRY_GUI_SCALE and the globals beside it in
// tandry_client.h), the size of a button instance, and the drawn button itself, a rounded
// backdrop with an optional progress fill under a centred text with an optional gamepad glyph.
// The drawing functions run from an instance's draw event and read its `highlighted` variable.

#include "engine/core/value.h"

namespace skirmada {

// The colours of the drawn button (engine integers, blue in the high byte).
inline constexpr double TANDRY_BUTTON_FILL = 2167042;              // RGB 02 11 21
inline constexpr double TANDRY_BUTTON_FILL_HIGHLIGHTED = 3414787;  // RGB 03 1B 34
inline constexpr double TANDRY_BUTTON_OUTLINE = 9069824;           // RGB 00 65 8A
inline constexpr double TANDRY_BUTTON_PROGRESS = 7884820;          // RGB 14 50 78
inline constexpr double TANDRY_BUTTON_TEXT = 16776960;             // RGB 00 FF FF

// Sets TANDRY_GUI_SCALE to 1, then TANDRY_FONT_PT and TANDRY_BUTTON_HEIGHT to their bases
// times that scale.
void tandry_update_gui_scale();
// On self: stores width and height; with a sprite, scales the instance's sprite to that size.
void tandry_button_set_size(const engine::Value& width, const engine::Value& height,
                            const engine::Value& sprite = engine::undefined);
// The rounded backdrop centred at (x, y): the fill (lighter when highlighted), a progress fill
// over the left `progress` share of the width (not clamped) when above 0, then the outline.
// Corner radius 30 x UI_SCALE. Draws with the current draw alpha.
void tandry_draw_button_backdrop(double x, double y, double width, double height,
                                 bool highlighted = false, double progress = 0);
// The whole button at (x, y): width and height unscaled, the text a service text key (drawn
// translated when the current language has it) or a literal text fitted into the width less
// half the height, never above text_scale; colour -1 is the default cyan, white while self is
// highlighted; the glyph of the gamepad button (or, for -1, of the input action's gamepad
// binding) follows the text while a gamepad is in use. Everything scales about (x, y) by
// `scale`. Leaves the draw alpha at 1.
void tandry_draw_button(const engine::Value& x, const engine::Value& y, const engine::Value& width,
                        const engine::Value& height, const engine::Value& text,
                        const engine::Value& text_scale,
                        const engine::Value& scale = engine::undefined,
                        const engine::Value& color = engine::undefined,
                        const engine::Value& gamepad_button = engine::undefined,
                        const engine::Value& input_action = engine::undefined,
                        const engine::Value& progress = engine::undefined);

}  // namespace skirmada
