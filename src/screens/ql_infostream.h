#pragma once
// The older of the UI kit's two toasts: a notice that shows a line of text, optionally led by an
// icon, at the left of the screen. Its drawn object comes with the UI kit; until then each toast
// is recorded, newest first, and a new toast removes older ones with the same icon or text. It
// shares nothing with the frame-based info stream (skd_infostream).

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The toasts shown, newest first: records with `text`, `text_color`, `icon_sprite`,
// `icon_subimage` and `text_scale`.
inline engine::Value QL_INFOSTREAM_TOASTS = engine::array_create(0);

// Shows the text in the colour (default white 16777215), with the icon sprite (-1: none) and
// subimage; older toasts with the same icon (unless replace_icon is false; never for no icon) or
// the same text (unless replace_text is false) are removed. Font and scale (default 0.8) are
// kept for the drawing.
void spawn_ql_infostream(const engine::Value& text, const engine::Value& color = engine::undefined,
                         const engine::Value& icon = engine::undefined,
                         const engine::Value& subimage = engine::undefined,
                         const engine::Value& replace_icon = engine::undefined,
                         const engine::Value& replace_text = engine::undefined,
                         const engine::Value& font = engine::undefined,
                         const engine::Value& scale = engine::undefined);

}  // namespace skirmada
