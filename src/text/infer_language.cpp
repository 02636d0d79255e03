#include <string>

#include "engine/core/strings.h"
#include "engine/io/environment.h"
#include "src/text/languages.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

namespace {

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
  const double id =
      language_of_system(string_lower(os_get_language()), string_lower(os_get_region()));
  return language_is_enabled(id) ? id : 0;
}

}  // namespace skirmada
