#include <string>

#include "engine/core/strings.h"
#include "engine/io/environment.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "src/text/languages.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

namespace {

// The language of a Steam interface language name, compared as it comes; 0 for one the game does
// not offer (english among them).
double language_of_steam(const std::string& name) {
  static const std::pair<const char*, double> table[] = {
      {"schinese", 8},  {"tchinese", 11},  {"japanese", 9}, {"koreana", 10}, {"russian", 6},
      {"french", 2},    {"german", 1},     {"italian", 3},  {"spanish", 5},  {"latam", 4},
      {"brazilian", 7}, {"portuguese", 7}, {"polish", 12},  {"turkish", 13}};
  for (const auto& [steam_name, id] : table) {
    if (name == steam_name) return id;
  }
  return 0;
}

// The language of a lower-cased system language and region; 0 for one the game does not offer.
double language_of_system(const std::string& language, const std::string& region) {
  if (language == "es") return region == "es" ? 5 : 4;
  if (language == "zh") return region == "hk" || region == "mo" || region == "tw" ? 11 : 8;
  static const std::pair<const char*, double> table[] = {{"ja", 9}, {"ko", 10}, {"fr", 2},
                                                         {"de", 1}, {"ru", 6},  {"it", 3},
                                                         {"pt", 7}, {"pl", 12}, {"tr", 13}};
  for (const auto& [code, id] : table) {
    if (language == code) return id;
  }
  return 0;
}

}  // namespace

double LocText::infer_language() {
  // Whether the language has translations is its caller's question: choosing a language without
  // them falls back to English there.
  if (on_steam()) return language_of_steam(steam_layer_get_steam_ui_language());
  return language_of_system(string_lower(os_get_language()), string_lower(os_get_region()));
}

}  // namespace skirmada
