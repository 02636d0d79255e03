/*
 * Builds the panel that names the aimed consumable and tells the player what to do, and removes it
 * again. The panel is described as nested records, with a header row above a message row, then
 * parsed into a frame and attached to the battle interface if that exists. Icon and name are fixed
 * when it is built, while the message is a function that follows the targeting mode. The mode
 * should therefore be set before the panel is spawned, as consumable_targeting_set does.
 */
#include "src/items/consumables/consumable_targeting_frame.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/combat/combat_ui.h"
#include "src/items/consumables/consumable_targeting.h"
#include "src/items/consumables/consumables.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"

namespace skirmada {

using namespace engine;

namespace {

// The fixed id is how the despawn finds the panel, so only one can be up at a time.
constexpr const char* kFrame = "consumable_targeting_frame";

// The instruction of the consumable aimed now: its message method's result, or its key's text.
const Value& message_text() {
  static const Value f = function_value([](const Value&, Args) {
    const Value message = consumable_get(CONSUMABLE_TARGETING_MODE)["targeting_message"];
    if (message.is_method()) return message();
    // A consumable with neither a method nor a text key here gets an empty line instead of a
    // failed text lookup.
    if (!message.is_string()) return Value("");
    return Value(loctext(message.str()));
  });
  return f;
}

}  // namespace

void consumable_targeting_frame_spawn(const Value& consumable_id) {
  // Clears any earlier panel first, since the new one is about to take the same id.
  consumable_targeting_frame_despawn();
  const Value info = consumable_get(consumable_id);
  const Value header = struct_create(
      {{"size", array_of({-1, -1})},
       {"cells_gap", 10},
       {"cells",
        array_of(
            {struct_create({{"size", 80},
                            {"renderers", array_of({struct_create({{"sprite", info["icon"]}})})}}),
             struct_create({{"size", array_of({-1, -1})},
                            {"renderers",
                             array_of({struct_create({{"text", consumable_get_name(consumable_id)},
                                                      {"font", FONT_HEADER},
                                                      {"scale", TOOLTIP_TEXT_SCALE},
                                                      {"color", CONSUMABLE_TITLE_COLOR}})})}})})}});
  const Value message =
      struct_create({{"size", array_of({-1, -1})},
                     {"renderers", array_of({struct_create({{"text", message_text()},
                                                            {"font", FONT_REGULAR},
                                                            {"scale", TOOLTIP_TEXT_SCALE},
                                                            {"color", 13887992},
                                                            {"alignment", array_of({1, 1})}})})}});
  // The panel's bottom centre is pinned to the bottom centre of its parent, so it grows upwards as
  // its content gets taller. The offset is 200 less than the hotbar's: a hotbar offset of -100
  // gives -300.
  const Value root = struct_create(
      {{"id", kFrame},
       {"origin", array_of({0.5, 1})},
       {"anchor", array_of({0.5, 1})},
       {"offset", array_of({0, COMBAT_HOTBAR_YOFFSET - Value(200)})},
       {"size", array_of({-1, -1})},
       {"padding", 20},
       {"animators", array_of({struct_create({{"fields", "scale"},
                                              {"start_value", 0.8},
                                              {"end_value", 1},
                                              {"seconds", 0.5},
                                              {"type", "ease_out_elastic"},
                                              {"play_immediately", true}})})},
       {"renderers",
        array_of({struct_create(
            {{"corners", UI_CORNERS}, {"box", "edge"}, {"color", 0}, {"alpha", 0.85}})})},
       {"cells_type", "column"},
       {"cells_alignment", array_of({1, 1})},
       {"cells_gap", 10},
       {"cells", array_of({header, message})},
       {"attachments", array_create(0)}});
  // The consumable's own frame has to be added before tl_parse turns the record into a frame. The
  // method is called on every spawn, so the attachment is built anew along with the panel; without
  // one the list stays empty.
  const Value attachment = consumable_get(consumable_id)["targeting_attachment_frame"];
  if (attachment.is_method()) array_push(root["attachments"], attachment());
  const Value id = tl_parse(root);
  if (tl_exists("combat_ui")) tl_attach("combat_ui", id);
}

// The existence test lets spawn and clear call this whether or not a panel is up.
void consumable_targeting_frame_despawn() {
  if (tl_exists(kFrame)) tl_destroy(kFrame);
}

}  // namespace skirmada
