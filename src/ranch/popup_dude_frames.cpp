/*
 * Supplies the shared building blocks of the visitors' popups, as plain definitions that callers
 * nest into one another, plus one routine that draws a figure directly. The outer frame takes
 * finished cells and a portrait, and the description box and dismiss row are made to be such
 * cells. The dismiss row carries the popup's id and sound in its button's variables, which is how
 * the shared press handler knows what to close. Colours follow DARK_UI_MODE as it stands when a
 * definition is built.
 */
#include "src/ranch/popup_dude_frames.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/save_progress.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

// An engine colour from #RRGGBB.
constexpr double rgb(int hex) {
  // Red goes to the lowest byte and blue to the highest, the reverse of the hex notation: 0xC5002C
  // gives 197 + 44 x 65536 = 2883781, which is 0x2C00C5. The shifts bind tighter than the masks,
  // so each byte is isolated before it is weighted.
  return (hex >> 16 & 0xFF) + 256.0 * (hex >> 8 & 0xFF) + 65536.0 * (hex & 0xFF);
}

// Already in the engine's byte order, so they must not be passed through rgb().
constexpr double kGold = 2203876, kCream = 13887992;

bool dark() { return static_cast<bool>(DARK_UI_MODE); }

Value paragraph(const Value& text, double color) {
  return struct_create(
      {{"size", array_of({0, -1})},
       {"renderers", array_of({struct_create({{"text", text},
                                              {"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.6},
                                              {"color", color},
                                              {"multi_line", true},
                                              {"alignment", array_of({0, 1})}})})}});
}

// The variables are read before the popup is destroyed, since the pressed button stands inside it.
// The event comes last, so its listeners run with the flag down, the popup gone and the save made.
Value dismiss(const Value& self, Args) {
  const Value variables = self["variables"];
  RANCH_POPUP_SHOWING = false;
  sonavel_play(sound_fallback(variables["dismiss_sound"], "sfx_ui_merchant_hide"));
  tl_destroy(variables["popup_tlid"]);
  save_progress();
  tl_event_emit("ranch_popup_dismiss", undefined);
  return Value();
}

}  // namespace

Value popup_dude_spawn_animator() {
  return struct_create({{"id", "spawn"},
                        {"play_immediately", POPUP_ANIMATIONS_ENABLED},
                        {"fields", "scale"},
                        {"start_value", 0.7},
                        {"end_value", 1.0},
                        {"type", "ease_out_elastic"},
                        {"seconds", 0.8}});
}

Value popup_dude_frame(const Value& id, const Value& size, double padding, double offset_y,
                       double cells_gap, const Value& portrait, const Value& cells,
                       const Value& more_animators) {
  const bool dim = static_cast<bool>(DARK_UI_MODE);
  // A fresh array for each popup, so the animators appended below do not leak into another one.
  const Value animators = array_of({popup_dude_spawn_animator()});
  // The default undefined is not an array and leaves the pop-in as the sole animator.
  if (more_animators.is_array()) {
    for (size_t i = 0; i < array_length(more_animators); ++i) {
      array_push(animators, more_animators.at(static_cast<int64_t>(i)));
    }
  }
  return struct_create({{"id", id},
                        {"interactive", true},
                        {"priority", 2},
                        {"size", size},
                        {"padding", padding},
                        {"offset", array_of({0, offset_y})},
                        {"cells_type", "column"},
                        {"cells_gap", cells_gap},
                        {"cells_alignment", array_of({1, 1})},
                        {"renderers", array_of({background_renderer(rgb(dim ? 0x414141 : 0xC5002C),
                                                                    rgb(dim ? 0x040404 : 0x4A0000),
                                                                    undefined, false)})},
                        {"animators", animators},
                        {"attachments", array_of({portrait})},
                        {"cells", cells}});
}

// An omitted text still gets its own cell, so the column has three cells and two gaps whatever is
// passed.
Value popup_dude_description_frame(const Value& text_1, const Value& text_2, const Value& text_3) {
  return struct_create({{"name", "Popup Dude Description Frame"},
                        {"size", array_of({0, 0})},
                        {"padding", 30},
                        {"renderers", array_of({background_renderer(dark() ? 263172 : 74)})},
                        {"cells_gap", 20},
                        {"cells_alignment", array_of({0, 0})},
                        {"cells_type", "column"},
                        {"cells", array_of({paragraph(text_1, kGold), paragraph(text_2, kCream),
                                            paragraph(text_3, kGold)})}});
}

// The action is called with the button's properties as self and finds its data under
// self["variables"].
Value popup_dude_dismiss_button(const Value& action, const Value& variables) {
  return struct_create(
      {{"name", "Dismiss Button"},
       {"priority", 1},
       {"size", array_of({0.5, 100})},
       {"padding", array_of({20, 10})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"cooldown", 0.5},
                                 {"variables", variables},
                                 {"action", action}})},
       {"renderers", array_of({button_background_renderer(),
                               struct_create({{"font", FONT_HEADER},
                                              {"text", Value(loctext("button_dismiss"))},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                                              {"color", dark() ? 1513239 : 458873},
                                              {"alignment", array_of({1, 1})}})})}});
}

Value popup_dude_dismiss_frame(const Value& popup_tlid, const Value& dismiss_sound) {
  const double color = dark() ? 1513239 : 458873;
  // These two keys are the ones dismiss() reads; a renamed key has to change in both places.
  const Value button = popup_dude_dismiss_button(
      function_value(&dismiss),
      struct_create({{"popup_tlid", popup_tlid}, {"dismiss_sound", dismiss_sound}}));
  return struct_create({{"name", "Dismiss Button"},
                        {"size", array_of({1, -1})},
                        {"padding", array_of({0, array_of({10, 0})})},
                        {"attachments", array_of({horizontal_filigree_frame(1, color)})},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells_gap", 20},
                        {"cells", array_of({button})}});
}

// Offsets are multiplied by the frame's current scale, so the figure grows and moves with the
// popup while it springs open. The disc is drawn first and therefore lies behind the sprite.
void popup_dude_figure_draw(const Value& frame, const Value& sprite, double picture, double xscale,
                            double timer_offset, double disc_colour) {
  const Value visual = frame["visual"];
  const Value edge = visual["edge"];
  const double xc = real(edge["xcenter"]), yc = real(edge["ycenter"]);
  draw_circle_colour(xc, yc, 0.35 * real(edge["height"]), disc_colour, disc_colour, false);
  const double sx = real(visual["scale"].at(0)), sy = real(visual["scale"].at(1));
  // Without the UI clock the time is 0 and the figure holds the pose given by timer_offset.
  const double t = TRELLANEFRAMES ? real(TRELLANEFRAMES->total_seconds) : 0;
  // Sway, bob and rock run at different speeds, with periods of about 9, 7 and 21 seconds, so the
  // combined pose comes round again only after about 63 seconds. Different offsets keep
  // neighbouring figures out of step.
  const double x = xc + 10 * std::sin(0.7 * t + timer_offset) * sx;
  const double y = yc + (55 + 10 * std::sin(0.9 * t + timer_offset + 20)) * sy;
  const double angle = 5 * std::sin(0.3 * t + timer_offset);
  // The bob takes the figure's foot from 45 to 65 scaled pixels below the centre.
  double fit = 1;
  // Both tests protect the fitting: the bounds need an existing sprite, and a vertical scale of 0
  // would divide by zero.
  if (sprite_exists(sprite) && sy > 0) {
    const double above = sprite_get_yoffset(sprite) - sprite_get_bbox_top(sprite);
    // The bounding box's bottom row is itself part of the picture, hence the + 1.
    const double below = sprite_get_bbox_bottom(sprite) + 1 - sprite_get_yoffset(sprite);
    // Each side is measured at the worst point of the bob, the highest foot for the top and the
    // lowest for the bottom. At scale 1, with the box's top 150 above the centre, there is room
    // for 195; a figure reaching 260 above its origin is drawn at 0.75.
    const double room_above = yc + 45 * sy - real(edge["top"]);
    const double room_below = real(edge["bottom"]) - (yc + 65 * sy);
    if (above > 0) fit = std::min(fit, room_above / (above * sy));
    if (below > 0) fit = std::min(fit, room_below / (below * sy));
    // A foot line outside the box makes the room negative, which would turn the figure upside
    // down; it shrinks to nothing instead.
    fit = std::max(0.0, fit);
  }
  // The fit changes the size but not the position, so a shrunken figure still stands on the same
  // line. xscale enters the width alone, and a negative one mirrors the figure.
  draw_sprite_ext(sprite, picture, x, y, xscale * sx * fit, sy * fit, angle, c_white, 1);
}

}  // namespace skirmada
