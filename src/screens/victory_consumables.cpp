/*
 * Gives the player a list of consumables and shows them as a row of cards above a confirm button.
 * The spawn function grants the ids first, then describes the screen as one nested struct whose
 * card row starts empty and whose button block is sized from the number of ids. The cards are
 * pushed into that row afterwards, and the finished tree goes to tl_parse as the last step.
 * Pressing the button only calls victory_ui_advance, since the granting is done by then.
 */
#include "src/screens/victory_consumables.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/log/echo.h"
#include "src/graphics/resolution.h"
#include "src/items/consumables/consumables.h"
#include "src/ranch/flyers.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/ranch_shop_tooltip.h"
#include "src/ranch/ranch_shop_tooltip_frames.h"
#include "src/screens/reward_screen_parts.h"
#include "src/screens/round_end_screens.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

// The confirm block counts 40 pixels between two cards, twice the row's gap: it stands a little
// wider than the cards above it.
constexpr double kBlockGap = 40;

// The first colour in the dark interface, the second otherwise.
double pick(double dark_colour, double light_colour) {
  // The flag is read at the call, so a frame's colours are plain numbers once it is described;
  // switching the mode later does not change a description already built.
  return static_cast<bool>(DARK_UI_MODE) ? dark_colour : light_colour;
}

}  // namespace

Value consumable_tooltip_frame(const Value& consumable_id) {
  // The id is wrapped as a shop item because the header, icon and description helpers below take
  // such an item, which lets the card reuse the ranch shop's tooltip parts.
  const Value item = ranch_shop_item_create("consumable", consumable_id);
  const Value strip = header_with_filigree_backing(
      Value(loctext("item_type_consumable")), 1, pick(0x171717, 0x070079), 0xD3E9F8,
      pick(0x272727, 0x280D9D), pick(0x272727, 0x280D9D),
      static_cast<bool>(LARGE_UI_MODE) ? 0.8 : 0.6, undefined, undefined);
  return struct_create(
      {{"name", "Ranch Shop Tooltip Frame"},
       {"size", array_of({FLYER_WIDTH, RESOLUTION_SAFE_HEIGHT * 0.5})},
       {"padding", 20},
       {"renderers",
        array_of({background_renderer(pick(0x272727, 0x280D9D), pick(0x040404, 0x00004A), undefined,
                                      false, undefined)})},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells_alignment", array_of({1, 1})},
       {"cells",
        array_of({ranch_shop_tooltip_header(item, undefined),
                  ranch_shop_icon_tooltip_frame(item, undefined, undefined, undefined), strip,
                  ranch_shop_tooltip_description_frame(item, undefined, undefined, undefined)})}});
}

Value button_victory_consumables_confirm(const Value& n) {
  const Value action = function_value([](const Value&, Args) {
    victory_ui_advance();
    return Value();
  });
  const Value button =
      reward_screen_button("Confirm Button", array_of({0.5, 100}),
                           Value(loctext("found_consumables_confirm_button")), action);
  // With three cards this is 3 * FLYER_WIDTH + 80, while the cards with their gaps of 20 take 3 *
  // FLYER_WIDTH + 40. A single card adds no gap, so the block is then exactly FLYER_WIDTH wide.
  const Value width = n * FLYER_WIDTH + (n - 1) * kBlockGap;
  return struct_create(
      {{"name", "Consumables Confirm Button"},
       {"size", array_of({width, -1})},
       {"attachments", array_of({struct_create({{"template", horizontal_filigree_frame(
                                                                 1, pick(0x272727, 0x280D9D))}})})},
       {"cells_alignment", array_of({1, 1})},
       {"cells_gap", 20},
       {"cells", array_of({button})}});
}

void victory_ui_consumables_spawn(const Value& consumables) {
  echo("Spawning free consumables reward UI");
  const double n = array_length(consumables);
  // Granting comes before any frame is built, so the reward does not depend on the button being
  // pressed. An id listed twice is acquired twice, and calling this function again grants the
  // whole list again.
  for (const Value& id : array_items(consumables)) consumable_acquire(id);
  const Value rewards = struct_create({{"name", "Rewards"},
                                       {"size", array_of({-1, -1})},
                                       {"cells_type", "row"},
                                       {"cells_gap", 20},
                                       {"cells_alignment", array_of({1, 0})},
                                       {"cells", array_create(0)}});
  const Value root = struct_create(
      {{"id", "victory_consumables_ui"},
       {"name", "Free Consumables Reward"},
       {"priority", 10},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"size", array_of({-1, -1})},
       {"callbacks", array_of({reward_screen_recentre_callback()})},
       {"padding", 40},
       {"animators", array_of({reward_screen_popin_animator()})},
       {"renderers", array_of({background_renderer(pick(0x414141, 0x2C00C5), 0x21A0E4)})},
       {"cells_alignment", array_of({1, 1})},
       {"cells_type", "column"},
       {"cells_gap", 40},
       {"cells", array_of({header_frame(Value(loctext("found_consumables_header"))), rewards,
                           button_victory_consumables_confirm(n)})}});
  // root already holds the rewards struct, whose cells array is shared and not copied, so cards
  // pushed here appear in the tree. The loop has to finish before tl_parse is given the tree.
  for (const Value& id : array_items(consumables)) {
    array_push(rewards["cells"], consumable_tooltip_frame(id));
  }
  tl_parse(root, undefined);
}

}  // namespace skirmada
