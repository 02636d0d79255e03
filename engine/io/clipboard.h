#pragma once
// The clipboard: text only.
//
// While SDL's video subsystem is initialised (a window can exist) the clipboard is the
// system's, through SDL; otherwise (headless runs, tests, tools) it is the program's own, which
// starts empty and lives as long as the program. SDL is found in the running program itself,
// so the engine needs it neither to build nor to run headless.

#include <string>

#include "engine/core/value.h"

namespace engine {

// Whether the clipboard holds text (an empty text counts as none).
bool clipboard_has_text();
// The clipboard's text, or "".
std::string clipboard_get_text();
// Puts the text on the clipboard.
void clipboard_set_text(StrArg text);

}  // namespace engine
