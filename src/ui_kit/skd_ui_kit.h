#pragma once
// The UI kit's filigree ornaments and strips and its three header frames. Every factory returns
// new plain definitions; an omitted or undefined argument takes its default, any other value
// (0 and false included) is used. The filigree's default colour is gold (2203876).

#include "engine/core/value.h"

namespace skirmada {

// The width of the main menu's large buttons and panels.
inline engine::Value MAINMENU_BUTTON_WIDTH = 1400;
// The thickness in pixels of the filigree strips.
inline engine::Value FILIGREE_PIXELS = 49;
// The scale of the enlarged tooltip and summary frames.
inline engine::Value ZOOMED_TOOLTIP_SCALE = 1.2;

// Custom renderers {filigree_color, include_cap (left and right only), draw}: within the
// frame's canvas, scaled so that the ornament spans the canvas height, a rule in the colour
// from the ornament's centre to the far edge (left, right) or between two ornaments
// (horizontal), with the cap on the far edge (when included) or at the centre.
engine::Value left_filigree_renderer(const engine::Value& filigree_color = engine::undefined,
                                     const engine::Value& include_cap = engine::undefined);
engine::Value right_filigree_renderer(const engine::Value& filigree_color = engine::undefined,
                                      const engine::Value& include_cap = engine::undefined);
engine::Value horizontal_filigree_renderer(const engine::Value& filigree_color = engine::undefined);
// Leaf frames {size, renderers: [one filigree renderer]}: the one-sided rules are 49 high and
// the width (default 0, fill) wide; the strips FILIGREE_PIXELS thick and the length long (the
// vertical strip fills its edge box, turned upright).
engine::Value left_filigree_frame(const engine::Value& filigree_color = engine::undefined,
                                  const engine::Value& include_cap = engine::undefined,
                                  const engine::Value& width = engine::undefined);
engine::Value right_filigree_frame(const engine::Value& filigree_color = engine::undefined,
                                   const engine::Value& include_cap = engine::undefined,
                                   const engine::Value& width = engine::undefined);
engine::Value horizontal_filigree_frame(const engine::Value& width = engine::undefined,
                                        const engine::Value& filigree_color = engine::undefined);
engine::Value vertical_filigree_frame(const engine::Value& height,
                                      const engine::Value& filigree_color = engine::undefined);

// "Header Container" [width, -1]: a horizontal filigree strip behind (priority -1), and the
// "Header" text cell on a plate of the background colour (padding 30 x scale, or 20 x scale
// beside side sprites), flanked by the side sprite on its own plate (100 x scale high; the
// right one mirrored unless the flag is false) when one is given.
engine::Value header_with_filigree_backing(const engine::Value& text, const engine::Value& width,
                                           const engine::Value& filigree_color,
                                           const engine::Value& text_color,
                                           const engine::Value& shadow_color,
                                           const engine::Value& background_color,
                                           const engine::Value& scale = engine::undefined,
                                           const engine::Value& side_sprite = engine::undefined,
                                           const engine::Value& mirror = engine::undefined);
// "Header Container" [width, -1]: the "Header" text between a left and a right one-sided rule,
// 30 x scale away from it.
engine::Value header_with_side_filigree(const engine::Value& text, const engine::Value& width,
                                        const engine::Value& filigree_color,
                                        const engine::Value& text_color,
                                        const engine::Value& shadow_color,
                                        const engine::Value& scale = engine::undefined);
// "Header" fitted to the text: gold by default, its shadow 8 x scale below in RGB (39, 39, 39)
// in the dark interface, else RGB (157, 13, 40), chosen now.
engine::Value header_frame(const engine::Value& text,
                           const engine::Value& text_color = engine::undefined,
                           const engine::Value& shadow_color = engine::undefined,
                           const engine::Value& scale = engine::undefined);

// A large main-menu button with the id: [-1, -1], a "button" format with "sfx_ui_click", the
// action and, when given, the input action; its one cell the text (at UI_SCALE_RATIO) on a
// filigree header plate MAINMENU_BUTTON_WIDTH wide in the window colours of the interface's mode
// (read now), gold, cream while the button is hovered. The third to fifth arguments are taken
// and not used.
engine::Value button_skd_mainmenu(const engine::Value& id, const engine::Value& text,
                                  const engine::Value& unused_size,
                                  const engine::Value& unused_scale,
                                  const engine::Value& unused_color, const engine::Value& action,
                                  const engine::Value& input_action = engine::undefined);
// The same button without the three unused arguments.
engine::Value button_skd_mainmenu(const engine::Value& id, const engine::Value& text,
                                  const engine::Value& action,
                                  const engine::Value& input_action = engine::undefined);
// The standard back button "Back Button": 100 pixels in the large interface, else 80, its
// top-left corner on the top-left corner of the frame it is attached to; the arrow drawn
// mirrored, cream while hovered, else gold; a press plays "sfx_ui_click" and runs the global
// back action.
engine::Value button_skd_back();

}  // namespace skirmada
