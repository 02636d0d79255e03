#include "src/screens/round_end_screens.h"

#include "src/ranch/ranch_shop.h"
#include "src/run/rematch_mode.h"
#include "src/run/round_schedule.h"
#include "src/screens/flyer_chooser.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr const char* kFlyerChooser = "flyer_chooser_ui";

}  // namespace

void victory_ui_spawn() {
  ROUND_END_SCREEN = "victory";
  victory_ui_save_rematch();
  // Every won battle starts the merchant's restock price over.
  SHOP_REROLLS_USED = 0;
  SHOP_NEXT_REROLL_FREE = false;
  VICTORY_UI_STEP = undefined;
  victory_ui_advance();
}

void victory_ui_advance() {
  VICTORY_UI_ADVANCE_CALLS += 1;
  if (tl_exists(kFlyerChooser)) tl_destroy(kFlyerChooser);
  if (VICTORY_UI_STEP.is_undefined()) {
    VICTORY_UI_STEP = "flyer";
    if (round_has_flyer()) {
      // The chooser may advance the chain itself at once (an empty offer); the step it leaves
      // behind is then the later one.
      flyer_chooser_ui_spawn();
      return;
    }
  }
  VICTORY_UI_STEP = "finished";
}

void loss_ui_spawn() { ROUND_END_SCREEN = "loss"; }
void victory_ui_despawn() { tl_destroy("victory_ui"); }
void loss_ui_despawn() { tl_destroy("loss_ui"); }

}  // namespace skirmada
