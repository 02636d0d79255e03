/*
 * Turns a press on a consumable's button into a plain click, the end or start of aiming, or the
 * item's use. The press handler settles what depends on the current aiming or the ranch shop, then
 * passes the id on to the activation. That tests the cooldown, the usable check and the targetable
 * flag in this order, and the first that applies decides the outcome.
 */
#include "src/items/consumables/consumable_activate.h"
#include "src/assets/sounds.h"

#include "engine/core/method.h"
#include "engine/graphics/asset.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/gameplay_globals.h"
#include "src/items/consumables/consumable_targeting.h"
#include "src/items/consumables/consumables.h"
#include "src/ranch/ranch_shop.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

void consumable_button_press(const Value& frame) {
  const Value id = frame["properties"]["variables"]["consumable_id"];
  if (engine::room() == room_ranch() && id == Value("cons_pocket_dice") &&
      tl_exists("ranch_shop_ui") && shop_get_reroll_cost() == 0) {
    sonavel_play("sfx_ui_click");
    return;
  }
  if (consumable_targeting_active() && CONSUMABLE_TARGETING_MODE == id) {
    consumable_targeting_clear();
    return;
  }
  // Aiming ends before the activation has checked anything, so pressing another consumable cancels
  // the current aiming even when the new one is cooling down or refused.
  consumable_targeting_clear();
  _consumable_activate(id);
}

Value _consumable_activate(const Value& consumable_id) {
  const Value info = consumable_get(consumable_id);
  if (CONSUMABLE_COOLDOWN_TIMER > Value(0) && static_cast<bool>(info["uses_cooldown"])) {
    sonavel_play("sfx_ui_click");
    return Value();
  }
  if (!static_cast<bool>(info["usable_function"]())) {
    // The short UI sound the on-screen keyboard's keys play, handed over as an asset.
    sonavel_play(asset_get_index(KEYBOARD_KEY_SOUND));
    skd_infostream_spawn(Value(loctext(engine::string(info["failure_message"]))), 13887992);
    return false;
  }
  sonavel_play("sfx_ui_click");
  if (static_cast<bool>(info["targetable"])) {
    if (in_battle()) consumable_targeting_set(consumable_id);
    return Value();
  }
  info["use_function"]();
  return Value();
}

}  // namespace skirmada
