#include "src/core/text/ql_clipboard.h"

#include "engine/io/clipboard.h"
#include "engine/io/environment.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr const char* kNoClipboard = "The platform does not support clipboard function!";

}  // namespace

bool ql_clipboard_os_type_has_clipboard(double os) {
  return os == os_windows || os == os_macosx || os == os_linux || os == os_ios || os == os_android;
}

bool ql_clipboard_os_has_clipboard() {
  const double os =
      is_numeric(QL_CLIPBOARD_OS_OVERRIDE) ? QL_CLIPBOARD_OS_OVERRIDE.number() : os_type;
  return ql_clipboard_os_type_has_clipboard(os);
}

std::string ql_clipboard_get_text() {
  if (ql_clipboard_os_has_clipboard()) return clipboard_get_text();
  show_debug_message(Value(kNoClipboard));
  return "";
}

bool ql_clipboard_has_text() {
  if (ql_clipboard_os_has_clipboard()) return clipboard_has_text();
  show_debug_message(Value(kNoClipboard));
  return false;
}

void ql_clipboard_set_text(StrArg text) {
  if (ql_clipboard_os_has_clipboard()) {
    clipboard_set_text(text.view());
    return;
  }
  show_debug_message(Value(kNoClipboard));
}

}  // namespace skirmada
