#pragma once
// The screen that the drawing UI tests lay out and draw: a padded 600 x 400 root with a fixed
// cell, a capped filling cell, a filling cell and a content-sized column of items drawn through
// its own surface, an anchored badge, and a callback of "language_change"; every box filled in a
// colour of its own. With where each box lands and which colour shows where, both relative to
// the root's top-left corner.

#include <cstdint>
#include <vector>

#include "engine/core/value.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "tests/ui/trellane_fixture.h"

namespace skirmada::testing {

// Colours, as the engine writes them (blue in the high byte).
inline constexpr double kScreenRoot = 0x404040, kScreenFixed = 0x0000FF, kScreenCapped = 0x00FF00,
                        kScreenFill = 0xFF0000, kScreenItem = 0x00FFFF, kScreenBadge = 0xFFFFFF;

// A renderer filling the frame's visual edge box in a colour.
inline Value screen_filled(double colour) {
  return def({{"draw", fn([colour](const Value&, engine::Args args) {
                 const TrellaneBox& e = box(engine::arg(args, 0)["visual"]["edge"]);
                 engine::draw_set_colour(colour);
                 engine::draw_rectangle(num(e.left), num(e.top), num(e.right) - 1,
                                        num(e.bottom) - 1, false);
                 return Value();
               })}});
}

// A filled box whose content asks for a size: the cells of the content-sized column.
inline Value screen_item(double w, double h) {
  Value r = screen_filled(kScreenItem);
  r.set("box", "canvas");
  r.set("box_intended_pixels", pair(w, h));
  r.set("recalculate", fn([](const Value&, engine::Args) { return Value(); }));
  return def({{"size", -1}, {"renderers", r}});
}

// The screen "screen" centred on (x, y), tagged "test_screen"; on_language_change is called on
// each "language_change".
inline Value test_screen(double x, double y, const Value& on_language_change) {
  return def(
      {{"id", "screen"},
       {"size", pair(600, 400)},
       {"position", pair(x, y)},
       {"padding", 20},
       {"cells_gap", 10},
       {"tags", "test_screen"},
       {"renderers", screen_filled(kScreenRoot)},
       {"callbacks", def({{"event", "language_change"}, {"callback", on_language_change}})},
       {"attachments", def({{"id", "badge"},
                            {"size", 40},
                            {"anchor", pair(1, 0)},
                            {"origin", pair(1, 0)},
                            {"offset", pair(-10, 10)},
                            {"renderers", screen_filled(kScreenBadge)}})},
       {"cells", arr({def({{"id", "fixed"},
                           {"size", pair(100, 200)},
                           {"renderers", screen_filled(kScreenFixed)}}),
                      def({{"id", "capped"},
                           {"size", 0},
                           {"size_max", pair(80, 150)},
                           {"renderers", screen_filled(kScreenCapped)}}),
                      def({{"id", "fill"}, {"size", 0}, {"renderers", screen_filled(kScreenFill)}}),
                      def({{"id", "column"},
                           {"size", -1},
                           {"cells_type", "column"},
                           {"cells_gap", 5},
                           {"surface", true},
                           {"tags", "test_screen"},
                           {"cells", arr({screen_item(60, 40), screen_item(90, 30),
                                          screen_item(40, 50)})}})})}});
}

// Where the layout puts each frame's edge box, relative to the root's top-left corner.
struct ScreenBox {
  const char* id;
  double left, right, top, bottom;
};
inline const std::vector<ScreenBox>& test_screen_boxes() {
  static const std::vector<ScreenBox> boxes = {
      {"screen", 0, 600, 0, 400},  {"fixed", 20, 120, 100, 300},   {"capped", 130, 210, 125, 275},
      {"fill", 220, 480, 20, 380}, {"column", 490, 580, 135, 265}, {"badge", 530, 570, 30, 70}};
  return boxes;
}

// Which colour the drawn screen shows at a point, relative to the root's top-left corner:
// children over their parent, the column's items through its own surface, which is transparent
// between them.
struct ScreenProbe {
  int dx, dy;
  double colour;
};
inline const std::vector<ScreenProbe>& test_screen_probes() {
  static const std::vector<ScreenProbe> probes = {
      {10, 10, kScreenRoot},   {70, 200, kScreenFixed}, {170, 200, kScreenCapped},
      {170, 120, kScreenRoot},  // above the capped cell
      {350, 200, kScreenFill}, {535, 160, kScreenItem}, {500, 160, kScreenRoot},
      {495, 195, kScreenItem}, {550, 50, kScreenBadge}};
  return probes;
}

// The RGB of a back-buffer pixel, as 0xRRGGBB.
inline uint32_t screen_px(int x, int y) { return engine::render_read_pixel(x, y) & 0x00FFFFFF; }
// An engine colour (0xBBGGRR) as a back-buffer pixel reads it.
inline uint32_t screen_rgb(double colour) {
  const uint32_t c = static_cast<uint32_t>(colour);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

}  // namespace skirmada::testing
