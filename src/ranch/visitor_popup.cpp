/*
 * Attaches a column with a portrait above a dismiss row to the ranch's main area. The one id
 * serves as the guard against a second popup, as the panel's own id and as the dismiss row's
 * target.
 */
#include "src/ranch/visitor_popup.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/ranch/popup_dude_frames.h"
#include "src/screens/background_renderer.h"
#include "src/startup/game_globals.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"

namespace skirmada {

using namespace engine;

void ranch_visitor_popup_spawn(const char* id, const Value& portrait, const char* show_sound,
                               const char* dismiss_sound) {
  // Both checks come before the sound, so a refused call stays silent and leaves the tree
  // unchanged.
  if (tl_exists(id) || !tl_exists("ranch_main_area")) return;
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  sonavel_play(sound_fallback(show_sound, "sfx_ui_merchant_show"));
  const Value picture = struct_create(
      {{"size", array_of({1, 400})},
       {"renderers", array_of({background_renderer(dark ? 263172 : 74),
                               struct_create({{"sprite", portrait}, {"subimage", 0}})})}});
  // The dismiss row gets the same id as the panel around it; if the two differed, the row would
  // refer to some other frame.
  tl_attach(
      "ranch_main_area",
      struct_create(
          {{"id", id},
           {"size", array_of({1400, -1})},
           {"anchor", array_of({0.5, 0.5})},
           {"origin", array_of({0.5, 0.5})},
           {"padding", 30},
           {"cells_type", "column"},
           {"cells_gap", 20},
           {"renderers", array_of({background_renderer(dark ? 4276545 : 2883781, dark ? 263172 : 74,
                                                       undefined, false)})},
           {"cells", array_of({picture, popup_dude_dismiss_frame(id, Value(dismiss_sound))})}}));
}

}  // namespace skirmada
