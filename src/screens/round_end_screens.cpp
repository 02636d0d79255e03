#include "src/screens/round_end_screens.h"

#include "src/run/rematch_mode.h"
#include "src/ui/interface/tl_activation.h"

namespace skirmada {

using namespace engine;

void victory_ui_spawn() {
  ROUND_END_SCREEN = "victory";
  victory_ui_save_rematch();
}
void victory_ui_advance() { VICTORY_UI_ADVANCE_CALLS += 1; }
void loss_ui_spawn() { ROUND_END_SCREEN = "loss"; }
void victory_ui_despawn() { tl_destroy("victory_ui"); }
void loss_ui_despawn() { tl_destroy("loss_ui"); }

}  // namespace skirmada
