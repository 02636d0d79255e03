#include "src/online/tandry_texts.h"

#include "engine/core/struct.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

namespace {

struct ServiceText {
  const char* key;
  const char* english;
};
constexpr ServiceText kTexts[] = {
    {"issue_code", "Code %r:"},
    {"not_connected", "Not connected to the internet."},
    {"tandry_unavailable", "Lost connection to Tandry. Attempting to reconnect."},
    {"switch_can_use_internet_now", "Detected network status change. Please try again!"},
    {"web_cache_cleared", "Cleared Tandry cache."},
    {"guest", "Guest"},
    {"tandry_out_of_date", "Cannot connect to Tandry; game client is out of date."},
    {"tandry_slow", "Having difficulty communicating with Tandry. Please wait."},
    {"tandry_reconnected", "Tandry connection restored!"},
    {"credentials_expired", "Your Tandry login credentials have expired. Please log back in."},
};

}  // namespace

void tandry_init_text() {
  for (const ServiceText& t : kTexts) loctext_setup(std::string("tandry_") + t.key, t.english);
}

void tandry_init_sounds() { TANDRY_SOUNDS = struct_create({{"click", "sfx_ui_click"}}); }

std::string tandry_get_text(StrArg key) { return loctext(std::string("tandry_") + key.view()); }

}  // namespace skirmada
