/*
 * Lets the player call back a visitor whose popup was dismissed. The button definition exists only
 * in the ranch room, with RANCH_POPUP_SHOWING false and some visitor able to come. A press raises
 * that flag, opens the first visitor whose test holds and removes the button; the flag must drop
 * again before a new button can be built.
 */
#include "src/ranch/ranch_popup_summon.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/food_dude.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/ranch_shop_popup.h"
#include "src/ranch/returning_visitors.h"
#include "src/ranch/scavenger.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/round_schedule.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/interface/tl_activation.h"

namespace skirmada {

using namespace engine;

namespace {

bool promoter_round() { return round_has_promoter(WEEK); }

// The visitor a press calls back: the first whose test holds.
struct Caller {
  bool (*can)();
  void (*spawn)();
};
// The order decides who comes when more than one test holds. The same seven tests stand in
// any_visitor, so a visitor added here must be added there too, or the button would not appear for
// it.
constexpr Caller kCallers[] = {
    {scavenger_can_spawn, scavenger_spawn},         {promoter_round, promoter_spawn},
    {food_dude_can_spawn, food_dude_spawn},         {smuggler_can_spawn, smuggler_spawn},
    {business_dude_can_spawn, business_dude_spawn}, {dude_trainer_can_spawn, dude_trainer_spawn},
    {ranch_shop_can_spawn, ranch_shop_spawn}};

bool any_visitor() {
  return scavenger_can_spawn() || smuggler_can_spawn() || business_dude_can_spawn() ||
         dude_trainer_can_spawn() || ranch_shop_can_spawn() || food_dude_can_spawn() ||
         promoter_round();
}

Value summon(const Value&, Args args) {
  const Value frame = args.size() > 0 ? args[0] : Value();
  // Raised before the visitor opens, so that a request for the button's definition made meanwhile
  // gets undefined and no second button appears.
  RANCH_POPUP_SHOWING = true;
  for (const Caller& c : kCallers) {
    if (c.can()) {
      c.spawn();
      break;
    }
  }
  tl_destroy(frame["id"]);
  return Value();
}

}  // namespace

Value ranch_popup_get_icon() {
  if (round_has_shop(WEEK)) return ranch_merchant_portrait();
  if (round_has_business(WEEK)) return ranch_business_dude_portrait();
  if (round_has_smuggler(WEEK)) return ranch_smuggler_portrait();
  if (round_has_dude_trainer(WEEK)) return ranch_dude_trainer_portrait();
  if (round_has_scavenger(WEEK)) return ranch_scavenger_portrait();
  if (round_has_food(WEEK)) return ranch_food_dude_portrait();
  return ranch_default_visitor_portrait();
}

Value button_ranch_popup_summon() {
  if (room() != room_ranch()) return undefined;
  if (static_cast<bool>(RANCH_POPUP_SHOWING)) return undefined;
  if (!any_visitor()) return undefined;
  // The side is 130, or 130 * 1.25 = 162.5 when LARGE_UI_MODE is 1. As the origin is the button's
  // centre, the offset of half a side (65 or 81.25) brings its top left corner onto the anchor
  // point.
  const Value s = 130 * (1 + 0.25 * LARGE_UI_MODE);
  return struct_create(
      {{"id", "button_ranch_popup_summon"},
       {"size", s},
       {"anchor", array_of({0, 0})},
       {"origin", array_of({0.5, 0.5})},
       {"offset", array_of({s * 0.5, s * 0.5})},
       {"renderers",
        array_of({struct_create({{"sprite", ranch_popup_get_icon()},
                                 {"subimage", function_value([](const Value&, Args args) -> Value {
                                    const Value frame = args.size() > 0 ? args[0] : Value();
                                    // Picks the portrait's second subimage while the pointer is
                                    // over the button and the first one otherwise.
                                    return static_cast<bool>(frame["hover"]) ? 1 : 0;
                                  })}})})},
       {"format", struct_create({{"type", "button"}, {"action", function_value(&summon)}})}});
}

}  // namespace skirmada
