/*
 * Builds the UI frames that show a dude type's synergies: a column of cards, each with a name, an
 * optional indicator and a description. Frames are plain structs, and what their callbacks need
 * later is stored in their "properties". Texts are set once while building and again when a
 * "language_change" or "dude_tally_change" event arrives, by writing into the frame's first
 * renderer.
 */
#include "src/zuvov/synergy_frames.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/core/data/array_basics.h"
#include "src/screens/glossary_popups.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/background_renderer.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// The sheet of small shapes whose fourth frame is the sprite indicator's dot.
constexpr const char* kIndicatorSprite = "sp_giblets_bloodless";
// Frames count from 0, so 3 picks the fourth.
constexpr double kIndicatorSubimage = 3;

// The callbacks below rewrite this renderer, so the text must stay first in the "renderers" of
// every frame that uses them.
Value first_renderer(const Value& frame) { return frame["renderers"].at(0); }

// The callback is a plain function with no bound self; it finds its data through the properties of
// the frame it is given as self.
Value persistent_callback(const char* event, NativeFunction callback) {
  return struct_create(
      {{"event", event}, {"persistent", true}, {"callback", function_value(callback)}});
}

// The font is set again with the text, so the frame takes whatever FONT_HEADER holds by then
// instead of the value it was built with.
Value retext_name(const Value& self, Args) {
  Value renderer = first_renderer(self);
  renderer.set("font", FONT_HEADER);
  renderer.set("text", Value(loctext(engine::string(self["properties"]["synergy"]["name"]))));
  return undefined;
}

// Works from the type id and slot, not from the stored synergy, because the getter looks the type
// up anew and fills in the variables. Both properties must therefore be present on the frame.
Value retext_description(const Value& self, Args) {
  const Value properties = self["properties"];
  Value renderer = first_renderer(self);
  renderer.set("font", FONT_HEADER);
  renderer.set("text", Value(dude_synergy_get_description(properties["dude_type_id"],
                                                          properties["synergy_number"])));
  return undefined;
}

// Calls indicator_value without a check. That holds because synergy_indicator_frame attaches this
// callback only after it has found the method.
Value recount_indicator(const Value& self, Args) {
  first_renderer(self).set("text",
                           method_call(self["properties"]["synergy"]["indicator_value"], Args()));
  return undefined;
}

Value open_glossary(const Value& self, Args) {
  glossary_popup_spawn(self["properties"]["dude_type_id"]);
  return undefined;
}

bool in_collection_room() { return room_get_name(room()) == "rm_collections"; }

}  // namespace

// Gives undefined for a value that is no struct or a synergy without indicator_value, so callers
// must accept a missing frame. The method is called once here for the first content.
Value synergy_indicator_frame(const Value& synergy) {
  const Value indicator = synergy.is_struct_value() ? synergy["indicator_value"] : Value();
  if (indicator.is_undefined()) return undefined;
  const Value value = method_call(indicator, Args());
  // The sprite style reduces the value to a yes or no: true colours the dot 16777215 (white),
  // false colours it 0 (black). This frame has no callback, so its colour stays as built, while
  // the text style below recounts on each tally change.
  if (synergy["indicator_style"] == Value(1)) {
    return struct_create(
        {{"name", "Synergy Indicator"},
         {"size", array_of({-1, 60})},
         {"renderers",
          array_of({struct_create({{"sprite", assets_sprite_find(kIndicatorSprite)},
                                   {"subimage", kIndicatorSubimage},
                                   {"color", static_cast<bool>(value) ? 16777215 : 0}})})}});
  }
  return struct_create({{"name", "Synergy Indicator"},
                        {"size", array_of({-1, -1})},
                        {"properties", struct_create({{"synergy", synergy}})},
                        {"callbacks", persistent_callback("dude_tally_change", recount_indicator)},
                        {"renderers", array_of({struct_create({{"font", FONT_HEADER},
                                                               {"scale", TOOLTIP_TEXT_SCALE},
                                                               {"text", value},
                                                               {"alignment", array_of({2, 1})},
                                                               {"color", SYNERGY_NAME_COLOR}})})}});
}

// A type with an empty synergies array gives undefined instead of an empty column. A missing
// height becomes -1 and is used for the column and for each card alike.
Value synergies_frame(const Value& dude_type, const Value& height_arg) {
  const Value height = height_arg.is_undefined() ? Value(-1) : height_arg;
  const Value synergies = dude_type.is_struct_value() ? dude_type["synergies"] : Value();
  if (array_empty(synergies)) return undefined;
  // Names come from the record passed in, but descriptions are looked up by this id. The type must
  // be registered under it, or the description is an empty string.
  const Value type_id = dude_type["id"];
  const Value font = FONT_HEADER;
  const Value scale = TOOLTIP_TEXT_SCALE;
  const bool collection = in_collection_room();
  // The colour is chosen once for all cards; none of the callbacks set here changes it afterwards.
  const double main_color =
      static_cast<bool>(DARK_UI_MODE) ? SYNERGY_CARD_COLOR_DARK : SYNERGY_CARD_COLOR;
  // The list struct refers to this same array, so cards pushed in the loop below appear in it
  // although the list is built first.
  const Value cards = array_create(0);
  const Value list = struct_create({{"size", array_of({0, height})},
                                    {"cells_type", "column"},
                                    {"cells_gap", 10},
                                    {"cells", cards}});
  for (int64_t slot = 0; slot < static_cast<int64_t>(array_length(synergies)); ++slot) {
    const Value synergy = synergies.at(slot);
    const Value name = Value(loctext(engine::string(synergy["name"])));
    const Value description = Value(dude_synergy_get_description(type_id, Value(slot)));
    // One test decides both the background and whether the card is interactive, so a card without
    // glossary terms does not present itself as clickable.
    const bool has_glossary = !array_empty(synergy["glossary"]);
    const Value background = has_glossary ? background_renderer(main_color, main_color)
                                          : background_renderer(main_color);
    // Stays undefined in the collection room, where indicator_value is not called at all, and for
    // a synergy without an indicator. The name row then holds undefined as its second cell.
    const Value indicator = collection ? Value() : synergy_indicator_frame(synergy);
    // Each call makes a new struct, so the name and description frames do not share one. The
    // lambda captures the loop's slot by reference and is called only within the same pass.
    const auto properties = [&] {
      return struct_create(
          {{"synergy", synergy}, {"synergy_number", Value(slot)}, {"dude_type_id", type_id}});
    };
    const Value name_frame =
        struct_create({{"name", "Synergy Name"},
                       {"size", array_of({0, -1})},
                       {"properties", properties()},
                       {"callbacks", persistent_callback("language_change", retext_name)},
                       {"renderers", array_of({struct_create({{"font", font},
                                                              {"scale", scale},
                                                              {"text", name},
                                                              {"alignment", array_of({0, 1})},
                                                              {"color", SYNERGY_NAME_COLOR}})})}});
    const Value name_row = struct_create({{"name", "Name & Indicator"},
                                          {"size", array_of({1, -1})},
                                          {"cells", array_of({name_frame, indicator})}});
    // Unlike the name, the description may run over several lines, and "colorstring" is on because
    // the filled text carries marks for its variable values.
    const Value description_frame = struct_create(
        {{"size", array_of({1, -1})},
         {"properties", properties()},
         {"callbacks", persistent_callback("language_change", retext_description)},
         {"renderers", array_of({struct_create({{"font", font},
                                                {"scale", scale},
                                                {"multi_line", true},
                                                {"alignment", array_of({0, 1})},
                                                {"colorstring", true},
                                                {"text", description},
                                                {"color", SYNERGY_DESCRIPTION_COLOR}})})}});
    // The card has its own dude_type_id because open_glossary reads it from the card's properties,
    // not from the cells inside. The click handler is set on every card, and "interactive" is what
    // differs: two glossary terms give true, an empty array false.
    array_push(cards, struct_create({{"size", array_of({1, height})},
                                     {"cells_type", "column"},
                                     {"padding", 20},
                                     {"cells_gap", 5},
                                     {"renderers", array_of({background})},
                                     {"properties", struct_create({{"dude_type_id", type_id}})},
                                     {"interactive", has_glossary},
                                     {"on_click", function_value(open_glossary)},
                                     {"cells", array_of({name_row, description_frame})}}));
  }
  return list;
}

}  // namespace skirmada
