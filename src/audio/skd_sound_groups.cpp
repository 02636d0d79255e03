/*
 * Builds the groups and hangs them under their parent first, then sorts the registered sounds into
 * them in a single pass, so a sound registered later is not moved.
 */
#include "src/audio/skd_sound_groups.h"

#include <string>
#include <string_view>

#include "engine/core/struct.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/audio/sonavel/sonavel_group_settings.h"

namespace skirmada {

using namespace engine;

void _skd_combat_sounds_setup() {
  sonavel_group_create("combat", "Combat");
  sonavel_group_set_parent("combat", "sonavel_sounds");
  sonavel_group_create("zuvov", "Zarav");
  sonavel_group_set_parent("zuvov", "sonavel_sounds");
  sonavel_group_create("animals", "Animals");
  sonavel_group_set_parent("animals", "sonavel_sounds");
  struct Prefix {
    std::string_view prefix, group;
  };
  static constexpr Prefix kPrefixes[] = {
      {"sfx_combat_", "combat"}, {"sfx_dude_", "zuvov"}, {"sfx_animal_", "animals"}};
  for (const std::string& id : struct_get_names_list(SONAVEL_SOUNDS)) {
    // The first matching prefix ends the search: sfx_dude_hit goes to zuvov, while my_sfx_dude_hit
    // matches nothing and is left alone.
    for (const Prefix& p : kPrefixes) {
      if (std::string_view(id).starts_with(p.prefix)) {
        sonavel_sound_set_group(id, p.group);
        break;
      }
    }
  }
}

}  // namespace skirmada
