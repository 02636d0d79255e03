/*
 * Builds a row of label, bar and count, and draws the tier's reward benchmarks as markers on the
 * bar. The row frame owns the current and maximum values in its properties, and the bar and count
 * cells reach them through their parent, so both must stay direct cells of the row. Colour, tier
 * and state for drawing sit in the bar renderer's struct instead. The fill and the markers pass
 * through the same proportion function, which is what keeps them aligned. A click on an
 * interactive row opens the unlocks view after a short delay.
 */
#include "src/meta/collection/collection_progress_bar.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/log/echo.h"
#include "src/graphics/draw_text_functions.h"
#include "src/meta/collectibles.h"
#include "src/meta/unlocks_ui.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

// Insets count from the bar's outer edge: the border covers 0 to 4, bare track shows from 4 to 8,
// and the fill begins at 8.
constexpr double kBorderInset = 4;
constexpr double kFillInset = 8;
constexpr double kHoverMargin = 10;
constexpr double kMarkerWidth = 4;
constexpr double kIconFactor = 0.9;
constexpr double kIconGap = 4;

// Tests for undefined alone, so a caller's explicit false still switches a feature off.
Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

double track_color() {
  return static_cast<bool>(DARK_UI_MODE) ? PROGRESS_BAR_TRACK_DARK : PROGRESS_BAR_TRACK_LIGHT;
}

struct Edge {
  double l, t, r, b;
};

Edge edge_of(const Value& frame) {
  const Value e = frame["visual"]["edge"];
  return {real(e["left"]), real(e["top"]), real(e["right"]), real(e["bottom"])};
}

// The rewards of the tier: the entry of UNLOCKABLE_ITEMS at the tier, or none when the tier does
// not index it.
Value tier_rewards(const Value& tier) {
  // Both the tier and the table are checked before indexing, so a bar with an unset tier simply
  // has no markers.
  if (!tier.is_numeric() || !UNLOCKABLE_ITEMS.is_array()) return Value();
  const double i = tier.number();
  // Accepts whole indices inside the table only. With five tiers, 4 is valid while -1, 5 and 2.5
  // give no rewards; a NaN fails the last test.
  if (i < 0 || i >= array_length(UNLOCKABLE_ITEMS) || i != std::floor(i)) return Value();
  const Value rewards = UNLOCKABLE_ITEMS.at(i);
  return rewards.is_array() ? rewards : Value();
}

// Here x is the marker's position and the label ends kIconGap to its left, scaled to the height h.
// Cash rewards are written as text, all others use their small icon.
void draw_marker_label(const Value& record, double x, double y, double h, double tint) {
  if (record["type"] == Value("cash")) {
    font_set(FONT_OUTLINE, 2, 1);
    // Has to follow font_set, because the height is measured in the font then in force.
    const double s = h / string_height("W");
    drawtext(x - kIconGap, y, cash_to_text(record["value"]), s, 0, tint, 1);
    return;
  }
  const Value sprite = record["mini_icon"];
  // A reward without an icon keeps its marker line and just goes unlabelled.
  if (!sprite_exists(sprite)) return;
  const double s = h / sprite_get_height(sprite);
  const double w = sprite_get_width(sprite) * s;
  // The position is that of the sprite's origin, taken as its centre. With h = 48, a 32 by 24 icon
  // gets scale 2 and width 64, is placed at x - 36 and ends at x - 4.
  draw_sprite_ext(sprite, 0, x - w / 2 - kIconGap, y, s, s, 0, tint, 1);
}

Value bar_draw(const Value& self, Args args) {
  const Value frame = args.size() > 0 ? args[0] : Value();
  const Value properties = frame["parent"]["properties"];
  const double current = real(properties["current"]);
  const double maximum = real(properties["maximum"]);
  const Value bar_color_value = self["bar_color"];
  const double bar_color = real(bar_color_value);
  const double corners = real(UI_CORNERS);
  const double track = track_color();
  const Edge e = edge_of(frame);
  // The layers rely on this order: a full plate in the bar colour, the track over it leaving a 4
  // pixel ring, then the fill. Each layer's corner radius shrinks with its inset so that the
  // curves stay parallel.
  draw_roundrect_colour_ext(e.l, e.t, e.r, e.b, corners, corners, bar_color, bar_color, false);
  draw_roundrect_colour_ext(e.l + kBorderInset, e.t + kBorderInset, e.r - kBorderInset,
                            e.b - kBorderInset, corners - kBorderInset, corners - kBorderInset,
                            track, track, false);
  const double from = e.l + kFillInset, to = e.r - kFillInset;
  // Nothing is drawn at zero, as even an empty bar would otherwise get a sliver of fill at its
  // left end.
  if (current > 0) {
    // For an edge from 0 to 1016 the fill runs between 8 and 1008; 50 of 100 gives a proportion of
    // about 0.536 and ends near 544.
    const double x_fill = lerp(from, to, collection_ui_progress_bar_proportion(current, maximum));
    draw_roundrect_colour_ext(from, e.t + kFillInset, x_fill, e.b - kFillInset,
                              corners - kFillInset, corners - kFillInset, bar_color, bar_color,
                              false);
  }
  const Value rewards = tier_rewards(self["tier"]);
  if (rewards.is_undefined()) return Value();
  const Value state = self["collectible_state"];
  const bool icons = static_cast<bool>(self["include_icons"]);
  // Labels take 0.9 of the height inside the fill inset: for an edge 70 high, (70 - 16) * 0.9 =
  // 48.6.
  const double h = (e.b - e.t - 2 * kFillInset) * kIconFactor;
  const double y = (e.t + e.b) / 2;
  for (const Value& record : array_items(rewards)) {
    // The tier's list mixes rewards of several collectible states; a bar marks only those of its
    // own.
    if (!record.is_struct_value() || !(record["collectible_state"] == state)) continue;
    const double benchmark = real(record["benchmark"]);
    const double x = lerp(from, to, collection_ui_progress_bar_proportion(benchmark, maximum));
    const bool reached = current >= benchmark;
    // No line is needed where the fill ends or at the end of the bar, though the label is still
    // drawn. With 30 of 100 and benchmarks 10, 30, 50 and 100, lines appear at 10 and 50 only.
    if (benchmark != current && benchmark != maximum) {
      // A reached marker lies on the fill, so it is track coloured and kept within the fill's
      // height; an unreached one lies on the track, so it takes the bar colour and the full
      // height.
      const double inset = reached ? kFillInset : 0;
      const double colour = reached ? track : bar_color;
      draw_line_width_colour(x, e.t + inset, x, e.b - inset, kMarkerWidth, colour, colour);
    }
    if (!icons) continue;
    draw_marker_label(record, x, y, h, reached ? 0xFFFFFF : PROGRESS_BAR_UNREACHED_TINT);
  }
  return Value();
}

// The plate under the row while it is hovered: a cream ring UI_GOLD_BORDER_WIDTH wide, 10
// pixels outside the row.
Value hover_draw(const Value&, Args args) {
  const Value frame = args.size() > 0 ? args[0] : Value();
  if (!static_cast<bool>(frame["hover"])) return Value();
  const Edge e = edge_of(frame);
  const double x1 = e.l - kHoverMargin, y1 = e.t - kHoverMargin;
  const double x2 = e.r + kHoverMargin, y2 = e.b + kHoverMargin;
  const double w = real(UI_GOLD_BORDER_WIDTH);
  const double corners = real(UI_CORNERS);
  const double inside =
      static_cast<bool>(DARK_UI_MODE) ? PROGRESS_BAR_HOVER_DARK : PROGRESS_BAR_HOVER_LIGHT;
  draw_roundrect_colour_ext(x1, y1, x2, y2, corners, corners, PROGRESS_BAR_CREAM,
                            PROGRESS_BAR_CREAM, false);
  draw_roundrect_colour_ext(x1 + w, y1 + w, x2 - w, y2 - w, corners, corners, inside, inside,
                            false);
  return Value();
}

// Runs on the row itself, so it reads the row's own properties and not those of a parent as the
// cells do.
Value open_unlocks(const Value&, Args args) {
  const Value frame = args.size() > 0 ? args[0] : Value();
  const Value properties = frame["properties"];
  unlocks_ui_spawn(properties["state"], properties["tier"]);
  return Value();
}

Value click(const Value& self, Args) {
  sonavel_play("sfx_ui_click");
  tl_play_animator(self["id"]);
  // The delay lets the bounce and the click sound be noticed before the unlocks view opens.
  tl_delayed_method(self["id"], 0.1, function_value(&open_unlocks));
  return Value();
}

// Given as a function so that FONT_HEADER is looked up when the text needs it and not when the row
// is built.
Value header_font(const Value&, Args) { return FONT_HEADER; }

// Reads the same parent properties as the fill, giving text such as 30/100.
Value count_text(const Value&, Args args) {
  const Value frame = args.size() > 0 ? args[0] : Value();
  const Value properties = frame["parent"]["properties"];
  return Value(engine::string(properties["current"]) + "/" + engine::string(properties["maximum"]));
}

// The label passes alignment 2 and the count 0, so that each text sits against the bar between
// them.
Value text_cell(const Value& text, double scale, double halign) {
  return struct_create(
      {{"size", array_of({0.2, -1})},
       {"renderers", array_of({struct_create({{"font", function_value(&header_font)},
                                              {"scale", scale},
                                              {"text", text},
                                              {"alignment", array_of({halign, 1})},
                                              {"color", PROGRESS_BAR_CREAM}})})}});
}

}  // namespace

double collection_ui_progress_bar_proportion(double value, double maximum) {
  // Written as a negated test so that a NaN maximum is caught along with zero and negative ones,
  // before the division.
  if (!(maximum > 0)) {
    // One flag serves all bars for the whole run. This function is called for the fill and again
    // for each marker at every draw, so an unguarded message would flood the log.
    static bool logged = false;
    if (!logged) {
      logged = true;
      echo("Collection progress bar with a maximum of", maximum, ": shown empty.");
    }
    return 0;
  }
  // The exponent lifts low progress slightly while keeping both ends: 0.1 becomes about 0.126, 0.5
  // about 0.536, and 1 stays 1. Clamping first caps values beyond the maximum and keeps a negative
  // base out of the fractional power.
  return power(clamp(value / maximum, 0, 1), 0.9);
}

Value collections_ui_progress_bar(const Value& bar_id, const Value& collectible_state,
                                  const Value& tier, const Value& label_text, const Value& current,
                                  const Value& maximum, const Value& bar_color,
                                  const Value& show_label_and_count_arg,
                                  const Value& bar_height_arg, const Value& include_icons_arg,
                                  const Value& interactive_arg) {
  const bool show_label_and_count = static_cast<bool>(or_default(show_label_and_count_arg, true));
  const Value bar_height = or_default(bar_height_arg, 70);
  const Value include_icons = or_default(include_icons_arg, true);
  const bool interactive = static_cast<bool>(or_default(interactive_arg, true));
  const double scale = real(FONT_HEADER_BASE_SCALE) * 0.6;
  const Value bar_renderer =
      ui_kit_custom_renderer(struct_create({{"bar_id", bar_id},
                                            {"bar_color", bar_color},
                                            {"collectible_state", collectible_state},
                                            {"include_icons", include_icons},
                                            {"tier", tier}}),
                             &bar_draw);
  // A width of 0 lets the bar fill what the two text cells leave of the row.
  const Value bar = struct_create({{"name", "Progress Bar"},
                                   {"size", array_of({0, bar_height})},
                                   {"padding", 4},
                                   {"renderers", array_of({bar_renderer})}});
  const Value outer = struct_create(
      {{"id", bar_id},
       {"size", array_of({1, -1})},
       {"interactive", interactive},
       {"properties", struct_create({{"current", current},
                                     {"maximum", maximum},
                                     {"state", collectible_state},
                                     {"tier", tier}})},
       // Without interaction the row has no renderer at all.
       {"renderers", interactive ? array_of({ui_kit_custom_renderer(struct_create(), &hover_draw)})
                                 : array_create(0)},
       {"animators", array_of({ANIM_BUTTON_BOUNCE})},
       {"cells_gap", 20},
       {"cells", array_of({show_label_and_count ? text_cell(label_text, scale, 2) : Value(), bar,
                           show_label_and_count ? text_cell(function_value(&count_text), scale, 0)
                                                : Value()})}});
  // Set only here, so a row without interaction has no click handler at all, not one that does
  // nothing.
  if (interactive) outer.set("on_click", function_value(&click));
  return outer;
}

}  // namespace skirmada
