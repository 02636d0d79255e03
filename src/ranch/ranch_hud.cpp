/*
 * Registers the texts of the matchup list and knockout report.
 */
#include "src/ranch/ranch_hud.h"

namespace skirmada {

void init_ranch_hud_loctext() {
  init_matchup_frame_loctext();
  init_knockout_report_loctext();
}

}  // namespace skirmada
