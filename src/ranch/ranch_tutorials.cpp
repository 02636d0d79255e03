#include "src/ranch/ranch_tutorials.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/items/consumables/consumable_buttons.h"
#include "src/items/consumables/dude_juice.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/run/global_save.h"
#include "src/run/item_acquisition_order.h"
#include "src/screens/background_renderer.h"
#include "src/screens/skd_ui_kit.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

void check_spawn_emergency_dude_juice_tutorial() {}

void spawn_dude_juice_tutorial() {
  if (static_cast<bool>(DUDE_JUICE_USED)) return;
  const double unconscious = real(NUM_UNCONSCIOUS_ZUVOV);
  const double revivable = std::min(unconscious, dude_juice_get_num_revivable_zuvov());
  if (revivable <= 0) return;
  if (revivable < 0.4 * struct_names_count(ZUVOV)) return;
  if (!tl_exists(Value(consumable_usable_frame_tlid("dude_juice")))) return;
  if (tl_exists("dude_juice_tutorial_frame")) return;
  tl_attach("ranch_main_area",
            struct_create({{"id", "dude_juice_tutorial_frame"},
                           {"size", array_of({800, 200})},
                           {"renderers", array_of({background_renderer(2883781, 2203876)})}}));
}

namespace {

bool positional(const Value& definition) {
  return definition.is_struct_value() && static_cast<bool>(definition["positional"]);
}

bool _team_has_positional_effects() {
  for (const Value& type : array_items(ROSTER_ORDER))
    if (positional(dude_type_get(type))) return true;
  for (const Value& item : array_items(ITEM_ACQUISITION_ORDER)) {
    const Value kind = item["type"];
    if (kind == Value("relic") && positional(relic_get(item["id"]))) return true;
    if (kind == Value("trinket") && positional(trinket_get_info(item["id"]))) return true;
  }
  return false;
}

}  // namespace

Value dude_reordering_tutorial_frame() {
  if (static_cast<bool>(REORDERED_ROSTER)) return undefined;
  if (!ROSTER_ORDER.is_array() || array_length(ROSTER_ORDER) < 3) return undefined;
  if (!_team_has_positional_effects()) return undefined;
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const double panel = dark ? 0x272727 : 0x280D9D;
  const double border = dark ? 0x040404 : 0x00004A;
  const Value header = header_with_filigree_backing(
      Value(loctext("roster_reordering_tutorial_header")), 1, 0x21A0E4, 0xD3E9F8,
      dark ? 0x171717 : 0x070079, panel, 0.6, undefined, undefined);
  const Value message = struct_create(
      {{"size", array_of({1, -1})},
       {"padding", 20},
       {"renderers",
        array_of(
            {background_renderer(border),
             struct_create({{"font", FONT_HEADER},
                            {"alignment", array_of({0, 1})},
                            {"scale", TOOLTIP_TEXT_SCALE},
                            {"color", 0x21A0E4},
                            {"multi_line", true},
                            {"text", Value(loctext("roster_reordering_tutorial_message"))}})})}});
  return struct_create(
      {{"id", "dude_reordering_tutorial_frame"},
       {"size", array_of({1, -1})},
       {"padding", 20},
       {"renderers", array_of({background_renderer(panel, border, undefined, false, undefined)})},
       {"cells_gap", 15},
       {"cells_type", "column"},
       {"cells_alignment", array_of({0, 0})},
       {"cells", array_of({header, message})}});
}

void init_reordering_tutorial_loctext() {
  const Value outer_sort_key = LOCTEXT->sort_key_default;
  loctext_set_sort_key("reordering_tutorial");
  skd_loctext_setup("roster_reordering_tutorial_header", "ROSTER REORDERING",
                    "This is the header text for the Roster Reordering tutorial popup.");
  skd_loctext_setup("roster_reordering_tutorial_message",
                    "You can reorder your Roster by clicking and holding on a Dude Type and then "
                    "dragging it to a new slot. Give it a try!",
                    "This is the message text for the Roster Reordering tutorial popup.");
  loctext_set_sort_key(outer_sort_key);
}

}  // namespace skirmada
