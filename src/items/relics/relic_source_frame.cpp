/*
 * Builds the small badge that shows where a relic comes from, and the tooltip it opens. Everything
 * rests on the relic's first group: its icon becomes the badge's sprite and its id selects the
 * wording. The badge stores both in its properties, and the hover and click handlers build the
 * tooltip from there without looking at the relic again.
 */
#include "src/items/relics/relic_source_frame.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_groups.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

// The group the relic comes from, or undefined.
Value first_group(const Value& relic_id) {
  // An unregistered relic, a groups value that is not an array and an empty list all end as
  // undefined. Later groups are ignored, so the order of the list decides the badge.
  const Value relic = relic_get(relic_id);
  if (!relic.is_struct_value()) return undefined;
  const Value groups = relic["groups"];
  if (!groups.is_array() || array_length(groups) == 0) return undefined;
  return relic_group_get(groups.at(0));
}

// Shared by hover and click, which differ only in the scale they pass.
Value badge_tooltip(const Value& badge, const Value& scale) {
  const Value properties = badge["properties"];
  return relic_source_tooltip_frame(properties["mouseover_text"], properties["sprite"], scale);
}

}  // namespace

// An empty string means that there is no source to show, and relic_source_frame then makes no
// badge. The promoter id is tested first, then dude types, then tags, so an id present in both
// tables is worded as a type.
std::string relic_source_text(const Value& relic_id) {
  const Value group = first_group(relic_id);
  if (!group.is_struct_value() || group["icon"] == Value(-1)) return "";
  const Value id = group["id"];
  if (!id.is_string()) return "";
  if (id == Value("promoter")) return loctext("relic_source_promoter");
  if (struct_exists(DUDE_TYPES, id.str())) {
    return loctext_fill("relic_source_dude_type",
                        struct_create({{"dude_type_name", dude_type_get_name(id)}}));
  }
  if (struct_exists(DUDE_TAGS, id.str())) {
    // Filled in two steps: the tag's name goes into the full family wording, and that phrase then
    // goes into the source sentence.
    const std::string family =
        loctext_fill("dudefamily_full", struct_create({{"family_name", dude_tag_get_name(id)}}));
    return loctext_fill("relic_source_dude_family", struct_create({{"dude_family_name", family}}));
  }
  return "";
}

// Gives undefined without a group, an icon or a text. With scale 1 and UI_SCALE_RATIO 1 the size
// is 80 * 0.9 = 72.
Value relic_source_frame(const Value& relic_id, const Value& scale) {
  const double s = scale.is_undefined() ? 1.0 : scale.number();
  const Value group = first_group(relic_id);
  if (!group.is_struct_value()) return undefined;
  const Value icon = group["icon"];
  if (icon == Value(-1)) return undefined;
  // Worded once, when the badge is built; the tooltip repeats this stored text.
  const std::string text = relic_source_text(relic_id);
  if (text.empty()) return undefined;
  return struct_create(
      {{"name", "Relic Source"},
       {"anchor", array_of({0, 0})},
       {"origin", array_of({0, 0})},
       {"size", engine::round(80 * s * UI_SCALE_RATIO.number() * 0.9)},
       {"interactive", true},
       {"properties",
        struct_create({{"sprite", icon}, {"mouseover_text", text}, {"relic_id", relic_id}})},
       {"on_hover_start", function_value([](const Value& self, Args) {
          // The badge's own id goes along with the hover tooltip; the click popup below gets none.
          mouseover_tooltip_spawn(badge_tooltip(self, 1), undefined, self["id"]);
          return Value();
        })},
       {"on_click", function_value([](const Value& self, Args) {
          popup_tooltip_spawn(badge_tooltip(self, ZOOMED_TOOLTIP_SCALE));
          return Value();
        })},
       {"renderers", array_of({struct_create({{"sprite", icon}})})}});
}

// Places the text between two copies of the sprite, the second mirrored by a horizontal scale of
// -1. Padding, gap, icons and text all grow with the scale: at 2 they are 40, 40, 180 and 1.6.
Value relic_source_tooltip_frame(const Value& text, const Value& sprite, const Value& scale) {
  const double s = scale.is_undefined() ? 1.0 : scale.number();
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  return struct_create(
      {{"padding", engine::round(20 * s)},
       {"size", array_of({-1, -1})},
       {"renderers",
        array_of({background_renderer(dark ? 2565927 : 2624925, 2203876, undefined, false)})},
       {"cells_gap", engine::round(20 * s)},
       {"cells",
        array_of({struct_create({{"size", 90 * s},
                                 {"renderers", array_of({struct_create({{"sprite", sprite}})})}}),
                  header_frame(text, 13887992, dark ? 1513239 : 458873, 0.8 * s),
                  struct_create({{"size", 90 * s},
                                 {"renderers",
                                  array_of({struct_create(
                                      {{"sprite", sprite}, {"scale", array_of({-1, 1})}})})}})})}});
}

}  // namespace skirmada
