#pragma once
// Toasts: short notices stacked in the column "infostream_container" at the lower left, each
// shown for three seconds of UI clock, fading over the last second, over a shadow that fades to
// the right. The column exists only while it holds toasts.

#include "engine/core/value.h"

namespace skirmada {

// Shows the text as a toast in the colour (default white), led by the sprite when one is given;
// with replace (default true) toasts of the same text (case-sensitive) are taken away first,
// without an event. Creates the column when it is missing.
void skd_infostream_spawn(const engine::Value& text, const engine::Value& color = engine::undefined,
                          const engine::Value& sprite = engine::undefined,
                          const engine::Value& replace = engine::undefined);
// Creates the column at [0, 0.7 x GUIHEIGHT] unless it exists.
void skd_infostream_container_spawn();
// Shows an online-service message: green for status 1 (the default), red below 0, else white.
void tandry_show_message(const engine::Value& message,
                         const engine::Value& status = engine::undefined);

}  // namespace skirmada
