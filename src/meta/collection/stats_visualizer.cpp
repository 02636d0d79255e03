#include "src/meta/collection/stats_visualizer.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/screens/background_renderer.h"
#include "src/screens/skd_ui_kit.h"
#include "src/screens/tooltips.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

void stats_visualizer_spawn() {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const Value header =
      header_with_filigree_backing(Value(loctext("stats_visualizer_header")), 1, 2203876, 13887992,
                                   dark ? 1513239 : 458873, dark ? 2565927 : 2624925);
  popup_tooltip_spawn(struct_create(
      {{"name", "Stats Visualizer"},
       {"size", array_of({1600, -1})},
       {"padding", 40},
       {"renderers", array_of({background_renderer(dark ? 4276545 : 2883781, dark ? 263172 : 74,
                                                   undefined, false)})},
       {"cells", array_of({header})}}));
}

}  // namespace skirmada
