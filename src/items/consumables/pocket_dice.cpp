/*
 * Rerolls whichever offer screen is open, then settles whether the use costs a dice. The reroll
 * comes first and the spending last, so the loaded dice's roll can return early and leave the
 * stack untouched.
 */
#include "src/items/consumables/pocket_dice.h"

#include "engine/core/method.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/random/chance.h"
#include "src/items/consumables/consumables.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_chooser.h"
#include "src/meta/achievement_progress.h"
#include "src/ranch/ranch_shop.h"
#include "src/run/save_progress.h"
#include "src/screens/trinket_chooser.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tags.h"

namespace skirmada {

using namespace engine;

void pocket_dice_use() {
  sonavel_play("sfx_consumable_pocket_dice");
  if (tl_exists("flyer_chooser_ui")) {
    tl_event_emit("flyers_reroll");
    tl_tag_execute("flyer_dude_frame", function_value([](const Value&, Args args) {
                     if (args.size() > 0) tl_play_animator(args[0], "refresh");
                     return Value();
                   }));
  } else if (tl_exists("ranch_shop_ui")) {
    // The new stock is in place before the reroll event goes out, and the save comes last, after
    // both the stock and the achievement count have changed.
    ranch_shop_populate(true);
    tl_event_emit("shop_reroll");
    achievement_progress_change("out_of_stock", 1);
    save_progress();
  } else if (tl_exists("relic_chooser_ui")) {
    relic_chooser_reroll();
  } else if (tl_exists("trinket_chooser_ui")) {
    trinket_chooser_reroll();
  }
  // Ownership is tested first: without the relic no chance is rolled and its variables are not
  // read.
  if (relic_owned("loaded_dice") &&
      random_roll(relic_get_variables("loaded_dice")["non_consume_chance"])) {
    gameplay_frame_flash("loaded_dice");
    return;
  }
  consumable_consume("cons_pocket_dice");
}

}  // namespace skirmada
