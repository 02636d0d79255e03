#include "src/screens/relic_offers.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/screens/background_renderer.h"

namespace skirmada {

using namespace engine;

Value relic_summary_button() {
  return struct_create(
      {{"id", "relic_summary_button"},
       {"size", 110},
       {"format", struct_create({{"type", "button"}, {"sound", "sfx_ui_click"}})},
       {"renderers",
        array_of({button_background_renderer(),
                  struct_create({{"sprite", asset_get_index("sp_glossary_header")}})})}});
}

}  // namespace skirmada
