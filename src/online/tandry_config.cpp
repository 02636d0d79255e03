/*
 * Builds the client's settings in layers: built-in values first, then environment overrides, held
 * in one object that the whole program shares. The first call of tandry_config runs both layers,
 * and later calls return the same object by reference, so a field changed by one caller is seen by
 * the rest.
 */
#include "src/online/tandry_config.h"

#include <cstdlib>

#include "engine/io/environment.h"

namespace skirmada {

TandryConfig tandry_config_defaults() {
  TandryConfig c;
  c.base_urls = {"https://dev.tandry.qlory.com", "https://beta.tandry.qlory.com",
                 "https://api.tandry.qlory.com", "http://localhost:8080"};
  c.domain = "tandry.qlory.com";
  c.chain_salt = "482913";
  c.final_salt = "etB7pYCsq3YJgV371FlDHi6YTeTxUkAUTDOGbHh1yixb4aTnSDNnQuME8tms";
  c.credential_salt = "7305198264410";
  for (int i = 0; i < 8; ++i) {
    c.staff_ids[i] = "staff-" + std::to_string(i + 1);
    c.staff_colors[i] = 0xFFFFFF;
  }
  c.staff_credentials_crate = "skd-staff";
  c.staff_credentials_item = "5f38e0262197bfb93dc04e02";
  c.feedback_issue_url = "https://github.com/qlory/cribnote/issues/new";
  return c;
}

namespace {

// Splits the text at commas and each part at its first colon. "ann:255,bob" sets slot 0 to ann
// with 255 and slot 1 to bob, who keeps the default colour; slots past the last pair keep their
// defaults.
void staff_from_environment(TandryConfig& c) {
  const std::string v = engine::environment_get_variable("SKIRMADA_TANDRY_STAFF");
  size_t start = 0;
  for (int i = 0; i < 8 && start < v.size(); ++i) {
    size_t end = v.find(',', start);
    if (end == std::string::npos) end = v.size();
    const std::string pair = v.substr(start, end - start);
    start = end + 1;
    const size_t colon = pair.find(':');
    c.staff_ids[i] = pair.substr(0, colon);
    if (colon != std::string::npos)
      c.staff_colors[i] = std::strtod(pair.c_str() + colon + 1, nullptr);
  }
}

// An unset or empty variable leaves the field as it was, so the environment cannot blank a
// setting.
void from_environment(std::string& field, const char* name) {
  std::string v = engine::environment_get_variable(name);
  if (!v.empty()) field = v;
}

}  // namespace

TandryConfig& tandry_config() {
  // The lambda runs once, so environment changes after the first call have no effect.
  static TandryConfig c = [] {
    TandryConfig d = tandry_config_defaults();
    from_environment(d.base_urls[0], "SKIRMADA_TANDRY_URL_DEV");
    from_environment(d.base_urls[1], "SKIRMADA_TANDRY_URL_BETA");
    from_environment(d.base_urls[2], "SKIRMADA_TANDRY_URL_LIVE");
    from_environment(d.base_urls[3], "SKIRMADA_TANDRY_URL_LOCAL");
    from_environment(d.domain, "SKIRMADA_TANDRY_DOMAIN");
    from_environment(d.chain_salt, "SKIRMADA_TANDRY_CHAIN_SALT");
    from_environment(d.final_salt, "SKIRMADA_TANDRY_FINAL_SALT");
    from_environment(d.credential_salt, "SKIRMADA_TANDRY_CREDENTIAL_SALT");
    from_environment(d.staff_credentials_crate, "SKIRMADA_TANDRY_STAFF_CREDENTIALS_CRATE");
    from_environment(d.staff_credentials_item, "SKIRMADA_TANDRY_STAFF_CREDENTIALS_ITEM");
    from_environment(d.feedback_issue_url, "SKIRMADA_TANDRY_FEEDBACK_ISSUE_URL");
    staff_from_environment(d);
    return d;
  }();
  return c;
}

}  // namespace skirmada
