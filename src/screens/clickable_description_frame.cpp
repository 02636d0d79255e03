/*
 * Builds the description panel for a thing and keeps its text current. The text is chosen by the
 * kind of the thing id, both when the panel is built and again when the language changes. The
 * frame's properties are the link between the steps: the builder stores the thing id there, and
 * the click and language handlers read it back from the frame they are called on.
 */
#include "src/screens/clickable_description_frame.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/traits.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/run/tiers.h"
#include "src/screens/glossary_popups.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/glossary.h"
#include "src/text/ql_fonts.h"
#include "src/text/thing_kinds.h"
#include "src/ui_kit/background_renderer.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kTextGold = 2203876;  // #E4A021

Value open_glossary(const Value& self, Args) {
  // The builder attaches this handler only when the thing has glossary terms, so it does not check
  // for them again.
  glossary_popup_spawn(self["properties"]["thing_id"]);
  return Value();
}

// On "language_change": the text renderer takes the new language's header font and the
// description built again.
Value retext(const Value& self, Args) {
  // The text renderer is found by position: the builder puts the background at index 0 and the
  // text at index 1. Changing that order would write the font and text into the background
  // instead.
  const Value renderers = self["renderers"];
  if (!renderers.is_array() || array_length(renderers) < 2) return Value();
  Value text = renderers.at(1);
  // The struct holds the font it was built with, so FONT_HEADER has to be read again here; a new
  // text alone would still be drawn in the old language's font.
  text.set("font", FONT_HEADER);
  text.set("text", Value(_clickable_description_frame_get_text(self["properties"]["thing_id"])));
  return Value();
}

}  // namespace

std::string _clickable_description_frame_get_text(const Value& thing_id) {
  const Value kind = thing_id_get_type(thing_id);
  if (kind == Value("relic")) return relic_get_description(thing_id, undefined);
  if (kind == Value("consumable")) return consumable_get_description(thing_id);
  if (kind == Value("trinket")) return engine::string(trinket_get_description(thing_id));
  if (kind == Value("arenamod")) return arenamod_get_description(thing_id);
  if (kind == Value("trait")) return trait_get_description(thing_id);
  return "UNKNOWN";
}

Value clickable_description_frame(const Value& thing_id, const Value& tier_in,
                                  const Value& scale_in, const Value& width_in,
                                  const Value& height_in, const Value& clickable_in) {
  // The tier is only stored in the properties; the description text is built from the id alone and
  // does not change with it.
  const Value tier = tier_in.is_undefined() ? TIER : tier_in;
  const double scale = scale_in.is_undefined() ? 1 : real(scale_in);
  const Value width = width_in.is_undefined() ? Value(0) : width_in;
  const Value height = height_in.is_undefined() ? Value(0) : height_in;
  const bool asked = clickable_in.is_undefined() || static_cast<bool>(clickable_in);
  const std::string text = _clickable_description_frame_get_text(thing_id);
  const Value terms = thing_id_get_glossary_terms(thing_id);
  // The caller can switch clicking off but cannot force it on: with an empty term list the panel
  // stays inert even when clickable is true, as there would be nothing to open.
  const bool clickable = asked && terms.is_array() && array_length(terms) > 0;
  const Value inset = static_cast<bool>(DARK_UI_MODE) ? Value(263172) : Value(74);
  // Interactivity, click handler and border colour all follow the same flag, so they cannot
  // disagree. Padding is rounded to whole pixels: scale 0.72 gives 14.4, hence 14.
  return struct_create(
      {{"name", "Description"},
       {"size", array_of({width, height})},
       {"padding", engine::round(20 * scale)},
       {"interactive", clickable},
       {"properties", struct_create({{"glossary", terms}, {"thing_id", thing_id}, {"tier", tier}})},
       {"on_click", clickable ? function_value(&open_glossary) : Value()},
       {"callbacks", array_of({struct_create({{"event", "language_change"},
                                              {"persistent", true},
                                              {"callback", function_value(&retext)}})})},
       {"renderers", array_of({background_renderer(inset, clickable ? inset : Value()),
                               struct_create({{"font", FONT_HEADER},
                                              {"scale", real(TOOLTIP_TEXT_SCALE) * scale},
                                              {"colorstring", true},
                                              {"multi_line", true},
                                              {"alignment", array_of({0, 0})},
                                              {"text", Value(text)},
                                              {"color", kTextGold}})})}});
}

}  // namespace skirmada
