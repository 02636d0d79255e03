/*
 * Answers account authorisations from the Switch extension, or from one stored answer that
 * replaces the extension until it is cleared.
 */
#include "src/platform/switch_openid.h"

#include "engine/platform/switch.h"

namespace skirmada {

namespace {

std::optional<std::string>& stand_in() {
  static std::optional<std::string> answer;
  return answer;
}

}  // namespace

std::string switch_openid_authorise_account(const engine::Value& account, const std::string& scope,
                                            const std::string& state, const std::string& nonce) {
  const double handle = engine::switch_accounts_get_handle(account);
  if (stand_in()) return *stand_in();
  return engine::switch_openid_authorise(handle, scope, state, nonce);
}

void switch_openid_stand_in(std::optional<std::string> answer) { stand_in() = std::move(answer); }

}  // namespace skirmada
