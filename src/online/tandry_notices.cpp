/*
 * Builds notices from the service's texts: a three-line footer, an error toast and a dialog about
 * changed terms or privacy rules. The dialog depends on two shared flags that the check reads and
 * resets, so one change is announced at most once.
 */
#include "src/online/tandry_notices.h"

#include "engine/core/array.h"
#include "src/core/text/string_utils.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_failures.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_users.h"
#include "src/text/loctext.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

std::string tandry_menu_get_bottom_text() {
  const std::string powered = engine::string(
      string_interpolate(Value(tandry_get_text("tandry_powered")), Value(loctext("game_title"))));
  return powered + "\n" + tandry_get_text("terms") + "\n" + tandry_get_text("unlink");
}

void tandry_show_error_message(const Value& text, const Value& code) {
  const Value c = code.is_undefined() ? Value(-1) : code;
  tandry_show_message(Value(tandry_get_error_text(c, engine::string(text))), -1);
}

bool tandry_check_spawn_terms_change_dialogue() {
  const bool terms = static_cast<bool>(TANDRY_TERMS_HAVE_CHANGED);
  const bool privacy = static_cast<bool>(TANDRY_PRIVACY_HAS_CHANGED);
  if (!terms && !privacy) return false;
  // Cleared before the login test, so a call made while signed out uses the change up and returns
  // false.
  TANDRY_TERMS_HAVE_CHANGED = false;
  TANDRY_PRIVACY_HAS_CHANGED = false;
  if (!tandry_is_logged_in()) return false;
  // With both flags false already handled above, the last case means that only the terms changed.
  const char* key = terms && privacy ? "privacy_terms_changed"
                    : privacy        ? "privacy_changed"
                                     : "terms_changed";
  tandry_spawn_confirmation(
      undefined, Value(tandry_get_text(key)), undefined,
      Value(struct_new<TandryConfirmationButton>(Value(tandry_get_text("okay")))));
  return true;
}

}  // namespace skirmada
