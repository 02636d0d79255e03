#pragma once
// Clipboard access guarded by the platform: where the operating system has no clipboard the
// guard writes "The platform does not support clipboard function!" to the debug console (always,
// whether echo is on or not) and answers with a harmless default instead.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// Whether the platform has a clipboard: Windows, macOS, Linux, iOS and Android do; consoles and
// every other platform do not. The answer depends on the operating system alone.
bool ql_clipboard_os_has_clipboard();
// The same for a given operating-system type.
bool ql_clipboard_os_type_has_clipboard(double os);
// The clipboard's text; "" without a clipboard.
std::string ql_clipboard_get_text();
// Whether the clipboard holds text; false without a clipboard.
bool ql_clipboard_has_text();
// Puts the text on the clipboard; without a clipboard it is left alone.
void ql_clipboard_set_text(engine::StrArg text);

// The operating-system type the guard decides by, in place of the engine's os_type, while it
// is a number; undefined (the start value) uses os_type. For tests of other platforms.
inline engine::Value QL_CLIPBOARD_OS_OVERRIDE;

}  // namespace skirmada
