/*
 * Builds the glossary panel and the clicks that lead from term to term. Both public spawn
 * functions and the click on a collapsed term go through spawn_terms_panel, which asks
 * glossary_terms_frame for the panel and opens it as a popup. A click on a collapsed term opens a
 * list of one, which is short enough to be built expanded; a click on an expanded term looks up
 * its related terms and opens those. The handlers get their term from the properties of the
 * clicked frame, so the property keys must match between frame and handler.
 */
#include "src/screens/glossary_popups.h"

#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/assets/sprites.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/echo.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

// The palette of the popup panel and its terms, chosen as a frame is built.
struct GlossaryPalette {
  double panel_fill, panel_border, body_fill;
};

// Read while a frame is being built, so a panel already open keeps its colours when the dark mode
// is switched.
GlossaryPalette glossary_palette() {
  if (static_cast<bool>(DARK_UI_MODE)) return {2565927, 263172, 1513239};
  return {2624925, 74, 458873};
}

constexpr double kFiligreeGold = 2203876;
constexpr double kHeaderCream = 13887992;
constexpr double kDescriptionGold = 2203876;

double scale_or_one(const Value& scale) { return scale.is_undefined() ? 1 : real(scale); }

bool non_empty_array(const Value& v) { return v.is_array() && !array_empty(v); }

// A single popup at the zoomed scale with the panel of the terms; nothing without a panel.
void spawn_terms_panel(const Value& terms) {
  // An empty or missing list gives an undefined panel, which is how callers can pass on a lookup
  // without results unchecked.
  const Value panel = glossary_terms_frame(terms, ZOOMED_TOOLTIP_SCALE);
  if (!panel.is_undefined()) popup_tooltip_spawn(panel, undefined, undefined);
}

Value open_single_term(const Value& self, Args) {
  // Reads "term_id", set by the collapsed frame; the expanded frame stores its id as "thing_id"
  // for the other handler.
  spawn_terms_panel(array_of({self["properties"]["term_id"]}));
  return Value();
}

Value open_related_terms(const Value& self, Args) {
  // The related terms are looked up again at the click, not taken from the list found when the
  // frame was built.
  glossary_popup_spawn(self["properties"]["thing_id"]);
  return Value();
}

// Names and descriptions share this renderer; the description flag adds colour markup and line
// wrapping, which a name goes without.
Value term_text(const std::string& text, double scale, double color, bool description) {
  Value renderer = struct_create({{"text", Value(text)}});
  if (description) renderer.set("colorstring", true);
  renderer.set("font", FONT_HEADER);
  renderer.set("scale", real(TOOLTIP_TEXT_SCALE) * scale);
  if (description) renderer.set("multi_line", true);
  renderer.set("color", color);
  renderer.set("alignment", array_of({0, 1}));
  return renderer;
}

// The icon (when the term has one) beside the name in the glossary colour.
Value term_row(const Value& term_id, double scale) {
  const Value sprite = glossary_term_get_icon(term_id);
  // Stays undefined for a term without an icon and is still put in the row's cell list, ahead of
  // the name.
  Value icon_cell;
  if (!sprite.is_undefined()) {
    // At a scale of 2 the icon is 100 on a side, or 120 in the large interface.
    const double side = static_cast<bool>(LARGE_UI_MODE) ? 60 : 50;
    icon_cell = struct_create(
        {{"size", side * scale}, {"renderers", array_of({struct_create({{"sprite", sprite}})})}});
  }
  const Value name =
      struct_create({{"size", array_of({0, -1})},
                     {"renderers", array_of({term_text(glossary_term_get_name(term_id), scale,
                                                       glossary_term_get_name_color(), false)})}});
  return struct_create({{"size", array_of({1, -1})},
                        {"cells_gap", 10 * scale},
                        {"cells", array_of({icon_cell, name})}});
}

}  // namespace

Value glossary_terms_frame(const Value& terms, const Value& scale_arg) {
  const double scale = scale_or_one(scale_arg);
  // Checked before the header is built, so an empty list costs no work and yields no panel.
  if (!non_empty_array(terms)) return undefined;
  // Three terms are still expanded; a fourth collapses the whole list, not just the surplus.
  const bool collapsed = array_length(terms) > 3;
  const GlossaryPalette p = glossary_palette();
  const Value header = header_with_filigree_backing(
      Value(loctext("glossary_title")), 1, kFiligreeGold, kHeaderCream, p.body_fill, p.panel_fill,
      scale, assets_sprite_find("sp_glossary_header"), undefined);
  const Value cells = array_create(0);
  // Loops over its own copy of the list, so a change to the array while the term frames are built
  // cannot upset the iteration.
  for (const Value& term : std::vector<Value>(array_items(terms))) {
    array_push(cells, collapsed ? glossary_term_frame_collapsed(term, scale)
                                : glossary_term_frame(term, scale));
  }
  const Value body = struct_create({{"name", "Body"},
                                    {"size", array_of({1, -1})},
                                    {"renderers", array_of({background_renderer(p.body_fill)})},
                                    {"padding", 20 * scale},
                                    {"cells_gap", 10 * scale},
                                    {"cells_type", "column"},
                                    {"cells", cells}});
  return struct_create({{"size", array_of({2000 * scale, -1})},
                        {"interactive", true},
                        {"renderers", array_of({background_renderer(p.panel_fill, p.panel_border,
                                                                    undefined, false, undefined)})},
                        {"padding", 30 * scale},
                        {"cells_type", "column"},
                        {"cells_gap", 20 * scale},
                        {"cells", array_of({header, body})}});
}

Value glossary_term_frame_collapsed(const Value& term_id, const Value& scale_arg) {
  const double scale = scale_or_one(scale_arg);
  // Terms are filled with the panel's border colour, which sets them off from the body fill behind
  // them.
  const double term_color = glossary_palette().panel_border;
  return struct_create({{"name", "Glossary Term Collapsed"},
                        {"size", array_of({1, -1})},
                        {"padding", 20 * scale},
                        {"renderers", array_of({background_renderer(term_color, term_color)})},
                        {"properties", struct_create({{"term_id", term_id}})},
                        {"interactive", true},
                        {"on_click", function_value(&open_single_term)},
                        {"cells_alignment", array_of({0, 0})},
                        {"cells_type", "column"},
                        {"cells", array_of({term_row(term_id, scale)})}});
}

Value glossary_term_frame(const Value& term_id, const Value& scale_arg) {
  const double scale = scale_or_one(scale_arg);
  const double term_color = glossary_palette().panel_border;
  // This lookup decides both the border and whether the frame reacts: a term without related terms
  // gets neither.
  const Value related = thing_id_get_glossary_terms(term_id);
  const bool has_related = non_empty_array(related);
  // Runs on every build of an expanded term, including one whose lookup found nothing.
  echo("Terms for", term_id, ":", related);
  const Value description =
      struct_create({{"size", array_of({1, -1})},
                     {"renderers", array_of({term_text(glossary_term_get_description(term_id),
                                                       scale, kDescriptionGold, true)})}});
  return struct_create({{"name", "Glossary Term"},
                        {"size", array_of({1, -1})},
                        {"padding", 20 * scale},
                        {"renderers", array_of({background_renderer(
                                          term_color, has_related ? Value(term_color) : Value())})},
                        {"properties", struct_create({{"thing_id", term_id}})},
                        {"interactive", has_related},
                        {"on_click", function_value(&open_related_terms)},
                        {"cells_alignment", array_of({0, 0})},
                        {"cells_type", "column"},
                        {"cells", array_of({term_row(term_id, scale), description})}});
}

void glossary_popup_spawn(const Value& thing_id) {
  spawn_terms_panel(thing_id_get_glossary_terms(thing_id));
}

void glossary_popup_spawn_terms(const Value& terms) { spawn_terms_panel(terms); }

}  // namespace skirmada
