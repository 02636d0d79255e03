#pragma once
// The buttons and frames the service screens share: the standard text button, the feedback,
// terms, privacy and help links, the back and quit buttons and the spinner. Each returns a frame
// definition; the calling screen parses or adds it.

#include "engine/core/value.h"

namespace skirmada {

// The standard service text button: text (already translated), scale (1), format variables (an
// empty struct), action (does nothing), size ([1, -1]), link icon (false), bordered black
// background (true).
engine::Value button_tandry_text(const engine::Value& text,
                                 const engine::Value& scale = engine::undefined,
                                 const engine::Value& variables = engine::undefined,
                                 const engine::Value& action = engine::undefined,
                                 const engine::Value& size = engine::undefined,
                                 const engine::Value& icon = engine::undefined,
                                 const engine::Value& background = engine::undefined);
// The link buttons: "Give Feedback", "Terms", "Privacy", "Help".
engine::Value button_tandry_cribnote();
engine::Value button_tandry_terms();
engine::Value button_tandry_privacy();
engine::Value button_tandry_help();
// The back button (the "back" input presses it) and the quit button "button_tandry_quit".
engine::Value button_tandry_back();
engine::Value button_tandry_quit();
// The animated service logo as a loading indicator of the size.
engine::Value tandry_spinner_frame(const engine::Value& size);

}  // namespace skirmada
