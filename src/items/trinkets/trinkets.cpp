/*
 * Looks trinkets up by id and turns their stored text keys into the words shown on screen. The
 * display getters go through shown_info, which logs an unknown id, while trinket_get_info stays
 * silent and suits callers for whom a miss is normal.
 */
#include "src/items/trinkets/trinkets.h"

#include "src/core/log/echo.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext_fill.h"
#include "src/ui/renderers/trellane_colorstring.h"

namespace skirmada {

using namespace engine;

Value trinket_get_info(const Value& trinket_id) {
  if (!trinket_id.is_string()) return undefined;
  return struct_get(TRINKETS, trinket_id.str());
}

namespace {

// The definition of a trinket that is shown; an id that names none (a save of another version)
// is logged and answers undefined.
Value shown_info(const Value& trinket_id) {
  const Value info = trinket_get_info(trinket_id);
  if (!info.is_struct_value()) echo("Trinkets: no trinket", trinket_id, "to show");
  return info;
}

}  // namespace

Value trinket_get_name(const Value& trinket_id) {
  const Value info = shown_info(trinket_id);
  if (!info.is_struct_value()) return undefined;
  return Value(loctext(engine::string(info["name"])));
}

// Indexes the result unchecked, relying on an undefined value giving undefined for a field. The
// name and description getters return early instead, because they would convert the missing key to
// a string.
Value trinket_get_icon(const Value& trinket_id) { return shown_info(trinket_id)["icon"]; }

Value trinket_get_glossary_terms(const Value& trinket_id) {
  return shown_info(trinket_id)["glossary"];
}

Value trinket_get_description(const Value& trinket_id, bool plain) {
  const Value info = shown_info(trinket_id);
  if (!info.is_struct_value()) return undefined;
  const Value text = Value(
      skd_loctext_fill(engine::string(info["description"]), info["effects"]["variables"], true));
  // Both forms share one fill; the plain one is then parsed and reduced to bare text.
  if (!plain) return text;
  return _colorstring_to_text(_colorstring_parse(text));
}

}  // namespace skirmada
