/*
 * Turns a toast request into a record at the front of QL_INFOSTREAM_TOASTS, after removing the
 * older records it replaces.
 */
#include "src/screens/ql_infostream.h"

#include "engine/core/struct.h"

namespace skirmada {

using namespace engine;

namespace {

// Only undefined falls back; false, 0 and -1 are kept as given.
Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

}  // namespace

void spawn_ql_infostream(const Value& text, const Value& color, const Value& icon,
                         const Value& subimage, const Value& replace_icon,
                         const Value& replace_text, const Value&, const Value& scale) {
  const Value icon_sprite = or_default(icon, -1);
  const bool by_icon =
      icon_sprite != Value(-1) && static_cast<bool>(or_default(replace_icon, true));
  const bool by_text = static_cast<bool>(or_default(replace_text, true));
  // Runs from the end because a deletion shifts later entries down: removing index 2 moves 3 into
  // its place, which has been checked already.
  for (int64_t i = static_cast<int64_t>(array_length(QL_INFOSTREAM_TOASTS)) - 1; i >= 0; --i) {
    const Value old = QL_INFOSTREAM_TOASTS.at(i);
    if ((by_icon && old["icon_sprite"] == icon_sprite) || (by_text && old["text"] == text)) {
      array_delete(QL_INFOSTREAM_TOASTS, i, 1);
    }
  }
  // Inserted after the sweep, so the new toast cannot match itself.
  array_insert(QL_INFOSTREAM_TOASTS, 0,
               struct_create({{"text", text},
                              {"text_color", or_default(color, 16777215)},
                              {"icon_sprite", icon_sprite},
                              {"icon_subimage", or_default(subimage, 0)},
                              {"text_scale", or_default(scale, 0.8)}}));
}

}  // namespace skirmada
