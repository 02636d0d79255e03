// The popup that announces one reward newly reached: a card over the dimmed screen that only its
// button closes.

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/items/consumables/consumables.h"
#include "src/meta/unlockables.h"
#include "src/meta/unlocks/unlocks_palette.h"
#include "src/meta/unlocks_ui.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;
using namespace unlocks_palette;

namespace {

// The lowest byte holds red, so the literal reads backwards against the web colour beside it: red
// 75, green AE, blue A5.
constexpr double kSilver = 0xA5AE75;  // #75AEA5

// Frame callbacks may be handed their frame as the first argument; without one, self is taken as
// the frame.
Value frame_of(const Value& self, Args a) { return a.empty() ? self : a[0]; }

// Without the frame system the clock stays at 0, and the icon simply holds still instead of
// failing.
double ui_seconds() { return TRELLANEFRAMES ? real(TRELLANEFRAMES->total_seconds) : 0; }

// The icon drifts within 10 pixels of its place: the offset is kept in the panel's properties.
Value icon_offset(const Value& self, Args a) {
  const Value frame = frame_of(self, a);
  const double t = ui_seconds();
  // The array in the properties is overwritten and returned on each call, so no new one is needed
  // per frame. A frame without that array gets no shift.
  const Value offset = frame["properties"]["offset"];
  if (!offset.is_array()) return array_of({0, 0});
  // The different rates keep the icon from sliding along one diagonal. Across takes about 7
  // seconds and down about 9, and the path repeats after roughly 63.
  array_set(offset, 0, 10 * std::sin(0.9 * t));
  array_set(offset, 1, 10 * std::sin(0.7 * t));
  return offset;
}

// Swings up to 5 either way in about 21 seconds. The added 10 shifts the phase, so at time 0 the
// icon is already tilted by about -2.7.
Value icon_rotation(const Value&, Args) { return 5 * std::sin(0.3 * ui_seconds() + 10); }

// The disc behind the icon, in the panel colour of the moment.
Value disc_draw(const Value& self, Args a) {
  const Value frame = frame_of(self, a);
  const Value box = frame["visual"]["canvas"];
  // Until the frame has a canvas there is no centre or height to draw from, so the disc is left
  // out.
  if (!box.is_struct_value()) return Value();
  // Asked for on each draw, while the panels around the disc keep the colour they were built with.
  // The radius is half the canvas height, so the disc fills it from top to bottom.
  const double colour = panel();
  draw_circle_colour(real(box["xcenter"]), real(box["ycenter"]), real(box["height"]) / 2, colour,
                     colour, false);
  return Value();
}

// Closes whichever popup is on top and does not look for this one by its id, so it relies on the
// card being topmost when its button is pressed.
Value close_top(const Value&, Args) {
  popup_tooltip_destroy_top();
  return Value();
}

Value text_renderer(const std::string& text, double color) {
  return struct_create({{"text", text},
                        {"font", FONT_HEADER},
                        {"scale", real(FONT_HEADER_BASE_SCALE) * 0.8},
                        {"alignment", array_of({1, 1})},
                        {"color", color}});
}

Value text_panel(const std::string& text, double color) {
  return struct_create(
      {{"size", array_of({1, -1})},
       {"padding", array_of({30, 20})},
       {"renderers", array_of({background_renderer(panel()), text_renderer(text, color)})}});
}

// A housing the width of the card with a filigree strip behind it and, centred on it, a button
// half as wide and 100 pixels high that plays "sfx_ui_click" and runs the action.
Value filigree_button(const std::string& text, double filigree, const Value& action) {
  const double label = dark() ? 0x171717 : 0x070079;
  const Value strip =
      struct_create({{"priority", -1}, {"template", horizontal_filigree_frame(1, filigree)}});
  const Value button = struct_create(
      {{"name", "Button"},
       {"size", array_of({0.5, 100})},
       {"format",
        struct_create({{"type", "button"}, {"sound", "sfx_ui_click"}, {"action", action}})},
       {"renderers", array_of({button_background_renderer(),
                               struct_create({{"text", text},
                                              {"font", FONT_HEADER},
                                              {"scale", real(FONT_HEADER_BASE_SCALE) * 0.7},
                                              {"alignment", array_of({1, 1})},
                                              {"color", label}})})}});
  return struct_create({{"name", "Housing"},
                        {"size", array_of({1, -1})},
                        {"attachments", array_of({strip})},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells", array_of({button})}});
}

}  // namespace

// Whether the reward has been reached is not tested here; the caller decides that. All texts and
// panel colours are fixed when the card is built.
void unlock_popup_spawn(const Value& item) {
  const std::string name = unlockable_item_get_name(item);
  const Value icon = item.get("type") == Value("consumable")
                         ? consumable_get_icon(item.get("value"))
                         : item.get("sprite");
  const Value benchmark = item.get("benchmark"), tier = item.get("tier");
  sonavel_play("sfx_ui_ricochet");
  const Value state = item.get("collectible_state");
  // Discoveries are the starting case, and the two star states replace both label and colour. This
  // must be settled before the explanation, which has the label filled in.
  std::string label = loctext("collectibles_discovered_label");
  double state_color = kCream;
  if (state == Value("silver_star")) {
    label = loctext("collectibles_silver_label");
    state_color = kSilver;
  } else if (state == Value("gold_star")) {
    label = loctext("collectibles_gold_label");
    state_color = kGold;
  }
  // Stars name their tier and discoveries do not. A tier 2 gold star reward with a benchmark of 75
  // reads "For reaching 75 Gold Stars in Tier 2!" in English. The tier is passed in both cases,
  // though the discoveries text has no place for it.
  const std::string explanation = loctext_fill(
      state == Value("discovered") ? "unlocks_reward_explanation_discoveries"
                                   : "unlocks_reward_explanation_stars",
      struct_create({{"num_items", benchmark}, {"item_type", label}, {"tier_number", tier}}));
  // The random pick is among text keys, and the chosen one is then translated, so each of the four
  // needs a registered text.
  const std::string cheer = loctext(
      engine::string(choose({"button_sweet", "button_ooh_yeah", "button_nice", "button_hmm_k"})));
  const double fill = card_fill(), deep = panel_deep();
  const Value header = header_with_filigree_backing(loctext("unlocks_new_reward_popup"), 1, kGold,
                                                    kCream, deep, fill);
  // The renderers are listed from back to front: panel, disc, icon. The offset array in the
  // properties is the one icon_offset writes to, and without it the icon would not drift.
  const Value picture = struct_create(
      {{"size", array_of({1, 400})},
       {"padding", 40},
       {"properties", struct_create({{"offset", array_of({0, 0})}})},
       {"renderers",
        array_of({background_renderer(deep), struct_create({{"draw", function_value(&disc_draw)}}),
                  struct_create({{"sprite", icon},
                                 {"offset", function_value(&icon_offset)},
                                 {"rotation", function_value(&icon_rotation)}})})}});
  // The cells run from top to bottom. The button in the last one is the player's only way out of
  // the card, so it has to stay whatever else changes.
  popup_tooltip_spawn(
      struct_create(
          {{"id", "unlock_popup_tlid"},
           {"size", array_of({1500, -1})},
           {"padding", 30},
           {"cells_type", "column"},
           {"cells_gap", 20},
           {"renderers", array_of({background_renderer(fill, kGold, undefined, false)})},
           {"cells", array_of({header, text_panel(name, kCream), picture,
                               text_panel(explanation, state_color),
                               filigree_button(cheer, section(), function_value(&close_top))})}}),
      undefined, false);
}

}  // namespace skirmada
