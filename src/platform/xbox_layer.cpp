#include "src/platform/xbox_layer.h"

#include "engine/platform/xbox.h"

namespace skirmada {

namespace {

// Allocated on first use and not freed, so calls made while other statics are being destroyed
// still find it.
std::optional<XboxStandIn>& stand_in() {
  static auto* s = new std::optional<XboxStandIn>();  // to the end
  return *s;
}

std::string number_text(double v) { return engine::string(engine::Value(v)); }

}  // namespace

void xbox_layer_stand_in(std::optional<XboxStandIn> s) { stand_in() = std::move(s); }

std::optional<XboxStandIn>& xbox_layer_stand_in_get() { return stand_in(); }

double xbox_layer_show_account_picker(double pad, double options) {
  if (!stand_in()) return engine::xboxone_show_account_picker(pad, options);
  stand_in()->calls.push_back("show_account_picker " + number_text(pad) + " " +
                              number_text(options));
  // Returns the id before counting up: from 1, the first opening gets 1 and the second 2.
  return stand_in()->next_picker_id++;
}

engine::Value xbox_layer_user_for_pad(double pad) {
  if (!stand_in()) return engine::xboxone_user_for_pad(pad);
  const auto it = stand_in()->pad_users.find(pad);
  return it == stand_in()->pad_users.end() ? engine::Value(0) : it->second;
}

bool xbox_layer_user_is_signed_in(const engine::Value& user) {
  if (!stand_in()) return engine::xboxone_user_is_signed_in(user);
  // Ids are compared as engine::string writes them, so the set must hold that same text.
  return stand_in()->signed_in.count(engine::string(user)) > 0;
}

void xbox_layer_check_privilege(const engine::Value& user, double privilege,
                                bool attempt_resolution) {
  if (!stand_in()) {
    engine::xboxone_check_privilege(user, privilege, attempt_resolution);
    return;
  }
  stand_in()->calls.push_back("check_privilege " + engine::string(user) + " " +
                              number_text(privilege) + " " +
                              (attempt_resolution ? "true" : "false"));
}

bool xbox_layer_is_suspending() {
  return stand_in() ? stand_in()->suspending : engine::xboxone_is_suspending();
}

void xbox_layer_suspend() {
  if (!stand_in()) {
    engine::xboxone_suspend();
    return;
  }
  stand_in()->calls.push_back("suspend");
}

}  // namespace skirmada
