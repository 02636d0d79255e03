// One row of the reward list: the count that unlocks the reward, and its icon and name, dimmed
// while it is locked.

#include "src/meta/unlocks/unlock_info_frame.h"
#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/items/consumables/consumables.h"
#include "src/meta/collectibles/collectible_state.h"
#include "src/meta/unlockables.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/background_renderer.h"

namespace skirmada {

using namespace engine;

// The row is a snapshot: the unlocked state, the colours and the name are worked out once, in this
// call, and stored as plain values. After a new unlock, a change of dark mode or a change of
// language, a new row has to be built to show it.
Value _unlock_info_frame(const Value& item) {
  // The current run's collectibles count here, since excluding_current keeps its default of false.
  const bool unlocked = unlockable_item_is_unlocked(item);
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const Value count_color =
      unlocked ? Value(collectible_state_get_text_color(item.get("collectible_state")))
               : Value(dark ? 0x272727 : 0x280D9D);
  // A consumable's icon is looked up again from its id; the other kinds use the sprite their
  // constructor stored.
  const Value icon = item.get("type") == Value("consumable")
                         ? consumable_get_icon(item.get("value"))
                         : item.get("sprite");
  const Value panel = dark ? 0x040404 : 0x00004A;
  // The icon and the name share this value so that they dim together. The number in the count box
  // takes no alpha and marks a locked reward by its colour alone.
  const double alpha = unlocked ? 1 : 0.4;
  // Sizes up to 1 are shares of the parent and larger ones are pixels, so this box is 300 pixels
  // wide and as high as the row. The text is the settled benchmark: a share of 0.375 with 200 ids
  // reads 75.
  const Value count_box =
      struct_create({{"name", "Unlock Number Housing"},
                     {"size", array_of({300, 1})},
                     {"renderers", array_of({background_renderer(panel),
                                             struct_create({{"text", string(item.get("benchmark"))},
                                                            {"color", count_color},
                                                            {"font", FONT_HEADER},
                                                            {"alignment", array_of({1, 1})},
                                                            {"scale", 0.8}})})}});
  const Value icon_frame = struct_create(
      {{"size", 100},
       {"renderers", array_of({struct_create({{"sprite", icon}, {"alpha", alpha}})})}});
  const Value name_frame = struct_create(
      {{"size", array_of({0, -1})},
       {"renderers", array_of({struct_create({{"text", unlockable_item_get_name(item)},
                                              {"font", FONT_HEADER},
                                              {"scale", 0.7},
                                              {"alignment", array_of({0, 1})},
                                              {"color", 0xD3E9F8},
                                              {"alpha", alpha}})})}});
  const Value name_box = struct_create({{"name", "Icon and Title"},
                                        {"size", array_of({0, 1})},
                                        {"padding", 20},
                                        {"cells_gap", 20},
                                        {"renderers", array_of({background_renderer(panel)})},
                                        {"cells", array_of({icon_frame, name_frame})}});
  return struct_create({{"size", array_of({1, 140})},
                        {"cells_alignment", array_of({1, 0})},
                        {"cells_gap", 10},
                        {"cells", array_of({count_box, name_box})}});
}

}  // namespace skirmada
