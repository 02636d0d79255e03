/*
 * Builds the poster of a dude type: flyer_dude_visual_frame makes the picture panel with heading,
 * name and sprite, and flyer_dude_frame puts it above a panel of stats and synergies. The facing
 * and the bob offset are drawn at random once per build and captured by the draw function, so
 * repeated drawing shows the same pose and uses up no random numbers. Colours are picked at build
 * time from the interface mode, while the texts can follow a change of language.
 */
#include "src/screens/flyer_card.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/ranch/flyers.h"
#include "src/run/tiers.h"
#include "src/screens/flyer_kit.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui_kit/background_renderer.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

// Read at the time of the call: a poster stores the colours chosen while it is built, not the
// setting.
bool dark() { return static_cast<bool>(DARK_UI_MODE); }
double ink() { return dark() ? FLYER_INK_DARK : FLYER_INK; }

// Replaces only undefined, so an explicit false for show_counts is respected.
Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

// The dude renderer's draw: the type's sprite fitted into 95% of the canvas around the edge
// box's centre, facing and bobbing as drawn when the poster was built (the renderer's fields).
Value draw_dude(const Value& renderer, Args args) {
  // The frame comes as the first argument. If it, its visual or one of the two boxes is missing,
  // the draw is skipped, because the position and the size depend on them.
  Trellane* frame = args.size() > 0 ? struct_cast<Trellane>(args[0]) : nullptr;
  TrellaneVisual* visual = frame ? struct_cast<TrellaneVisual>(frame->visual) : nullptr;
  if (!visual) return undefined;
  const TrellaneBox* edge = struct_cast<TrellaneBox>(visual->edge);
  const TrellaneBox* canvas = struct_cast<TrellaneBox>(visual->canvas);
  if (!edge || !canvas) return undefined;
  // The centre comes from the edge box but the size from the canvas: a canvas of 400 by 300 leaves
  // the sprite 380 by 285.
  dude_sprite_draw_to_fit(renderer.get("dude_type"), 0, edge->xcenter.number(),
                          edge->ycenter.number(), 0.95 * canvas->width.number(),
                          0.95 * canvas->height.number(), renderer.get("timer_offset").number(),
                          renderer.get("dude_xscale").number());
  return undefined;
}

// The name header's language refresh: the plural name again, in the current header font.
Value refresh_name(const Value& self, Args) {
  const Value properties = self.get("properties");
  if (!properties.is_struct_value()) return undefined;
  // The same count of 2 is used when the header is built, so the refreshed name has the same
  // plural form.
  const Value name = dude_type_get_name(properties.get("dude_type_id"), 2);
  // The live cells are looked up through the frame's id; with none there is no label to change
  // yet.
  const Value cells = tl_get_cells(self.get("id"));
  if (array_length(cells) == 0) return undefined;
  const Value header = cells.at(0);
  const Value renderers = header.get("renderers");
  if (!renderers.is_array() || array_length(renderers) < 2) return undefined;
  // Relies on the layout made by header_with_filigree_backing: the label is the second renderer of
  // the header's first cell. If that layout changes, this index has to change with it.
  const Value label = renderers.at(1);
  label.set("text", name);
  label.set("font", FONT_HEADER);
  return undefined;
}

}  // namespace

// Each call takes two numbers from the random sequence. Building a poster once more, or once less,
// therefore shifts every later draw from that sequence.
Value flyer_dude_visual_frame(const Value& dude_type_id, const Value& tier_arg,
                              const Value& show_counts_arg) {
  const Value tier = or_default(tier_arg, TIER);
  const Value show_counts = or_default(show_counts_arg, true);
  const double ink_color = ink();
  // Facing first, then the bob offset: the order of the draws is part of the seed's sequence.
  const double xscale = irandom(1) == 0 ? -1 : 1;
  const double timer_offset = random(20);
  const Value dude_renderer = struct_create({{"type", "custom"},
                                             {"dude_type", dude_type_id},
                                             {"dude_xscale", xscale},
                                             {"timer_offset", timer_offset}});
  // The draw reads the fields that the framework copies onto the renderer it makes of this
  // definition; the definition itself is what it is given, with no cycle through self.
  const Value fields = struct_create(
      {{"dude_type", dude_type_id}, {"dude_xscale", xscale}, {"timer_offset", timer_offset}});
  // The fields are captured by value, so the pose lives as long as the draw function does. The
  // renderer passed as self is ignored, and changing its fields later would not alter the picture.
  dude_renderer.set("draw", function_value([fields](const Value&, Args args) {
                      return draw_dude(fields, args);
                    }));

  // The font and text are functions, looked up when called, so this heading needs no language
  // callback. The name below is handed over as finished text and does need one.
  const Value wanted = struct_create(
      {{"name", "Wanted"},
       {"size", array_of({1, -1})},
       {"renderers", array_of({struct_create(
                         {{"font", function_value([](const Value&, Args) { return FONT_HEADER; })},
                          {"text", function_value([](const Value&, Args) {
                             return Value(loctext("flyer_wanted"));
                           })},
                          {"scale", FONT_HEADER_BASE_SCALE * 1.2},
                          {"color", ink_color},
                          {"alignment", array_of({1, 1})}})})}});

  // refresh_name reads the type id from these properties; without it the name could not be looked
  // up again.
  const Value name_header = struct_create(
      {{"properties", struct_create({{"dude_type_id", dude_type_id}})},
       {"template", header_with_filigree_backing(dude_type_get_name(dude_type_id, 2), 0.8,
                                                 ink_color, 0, FLYER_GOLD, FLYER_GOLD, 0.8)},
       {"callbacks", array_of({struct_create({{"event", "language_change"},
                                              {"persistent", true},
                                              {"callback", function_value(refresh_name)}})})}});

  // Anchor and origin name the same corner, so the badge lies inside the sprite area against that
  // corner. The tags do the same at the other end of the same edge, which keeps the two apart.
  const Value badge =
      struct_create({{"template", collectibles_item_status_frame(dude_type_id, undefined, tier)},
                     {"priority", 2},
                     {"anchor", array_of({0, 1})},
                     {"origin", array_of({0, 1})}});
  Value tags_frame = dude_type_tags_frame(dude_type_id, undefined, ink_color, undefined, undefined,
                                          undefined, show_counts, tier);
  // A type without families has no chips to attach.
  Value tags;
  // Without a struct, tags stays undefined and its place in the sprite's attachments is empty. The
  // test also guards the set on the next line.
  if (tags_frame.is_struct_value()) {
    // Stores the resolved values and not the arguments, so the properties never hold an undefined
    // tier or show_counts.
    tags_frame.set("properties", struct_create({{"show_counts", show_counts}, {"tier", tier}}));
    tags = struct_create({{"template", tags_frame},
                          {"priority", 2},
                          {"anchor", array_of({1, 1})},
                          {"origin", array_of({1, 1})}});
  }
  // The height is a share of the screen's safe height, not of the sprite: 1000 would give 300. The
  // draw function fits sprites of any size into it.
  const Value sprite = struct_create({{"name", "Dude Sprite"},
                                      {"size", array_of({1, RESOLUTION_SAFE_HEIGHT * 0.3})},
                                      {"padding", 10},
                                      {"priority", 1},
                                      {"renderers", array_of({dude_renderer})},
                                      {"attachments", array_of({badge, tags})}});

  return struct_create(
      {{"name", "Flyer Visual"},
       {"size", array_of({1, -1})},
       {"padding", 20},
       {"cells_type", "column"},
       // The paper grain over the gold, up to the border's outer edge.
       {"renderers", array_of({background_renderer(FLYER_GOLD, ink_color, true, false),
                               struct_create({{"sprite", asset_get_index("sp_flyer_paper")},
                                              {"style", "stretch"},
                                              {"box", "edge"}})})},
       {"cells", array_of({wanted, name_header, sprite})}});
}

// Defaults are resolved here and the results passed down, so the inner function's own defaults
// come into play only when it is called directly.
Value flyer_dude_frame(const Value& dude_type_id, const Value& width_arg, const Value& tier_arg,
                       const Value& show_counts_arg) {
  const Value width = or_default(width_arg, FLYER_WIDTH);
  const Value tier = or_default(tier_arg, TIER);
  const Value show_counts = or_default(show_counts_arg, true);
  const bool is_dark = dark();
  // The filigree strip is an attachment and not a cell, so it is placed with the stats without
  // becoming an entry of the column.
  const Value stats_holder = struct_create(
      {{"cells_alignment", array_of({1, 1})},
       {"padding", 0},
       {"attachments",
        array_of({struct_create(
            {{"template", horizontal_filigree_frame(1, is_dark ? FLYER_STRIP_DARK : FLYER_STRIP)},
             {"priority", -1}})})},
       {"template", dude_roster_stats_frame(dude_type_id, undefined, true)}});
  const Value stats = struct_create(
      {{"name", "Dude stats and description"},
       {"size", array_of({1, -1})},
       {"padding", 20},
       {"renderers", array_of({background_renderer(is_dark ? FLYER_PANEL_DARK : FLYER_PANEL, ink(),
                                                   true, false)})},
       {"cells_type", "column"},
       {"cells_gap", 10},
       {"cells", array_of({stats_holder, synergies_frame(dude_type_get(dude_type_id))})}});
  // The width is set only on this outer frame; both panels ask for a width of 1 and follow it. On
  // appearing, the scale goes from 0.9 to 1 in 0.4 seconds, and the elastic easing carries it
  // briefly past 1 before it settles.
  return struct_create(
      {{"size", array_of({width, -1})},
       {"properties", struct_create({{"dude_type_id", dude_type_id}})},
       {"tags", array_of({"flyer_dude_frame"})},
       {"animators", array_of({struct_create({{"id", "refresh"},
                                              {"type", "ease_out_elastic"},
                                              {"fields", "scale"},
                                              {"start_value", 0.9},
                                              {"end_value", 1},
                                              {"seconds", 0.4}})})},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells", array_of({flyer_dude_visual_frame(dude_type_id, tier, show_counts), stats})}});
}

}  // namespace skirmada
