/*
 * Builds the library's shared state from nothing. The registries are replaced by empty structs
 * before groups and sounds are made, so a second run would forget the registered sounds and voice
 * clips instead of adding to them.
 */
#include "src/audio/sonavel/sonavel_init.h"

#include "engine/core/struct.h"
#include "src/audio/sonavel/o_sonavel.h"
#include "src/audio/sonavel/sonavel_discovery.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/core/instances/instance_create.h"
#include "src/core/log/echo.h"

namespace skirmada {

using namespace engine;

void sonavel_init() {
  echo("Sonavel initializing!");
  SONAVEL_INSTANCE = noone;
  SONAVEL_GMS_SOUND_LOOKUP = struct_create();
  SONAVEL_VOICE_CLIPS = struct_create();
  SONAVEL_SOUNDS = struct_create();
  SONAVEL_GROUPS = struct_create();
  SONAVEL_AUDIO_FALLOFF_MODIFIER = 1;
  SONAVEL_AUDIO_POSITION_Z = 0;
  SONAVEL_DEFAULT_GROUPS = struct_create({{"mus", "sonavel_music"}, {"amb", "sonavel_ambience"}});
  // sonavel_sound_set_property accepts only names found on this record, so it must exist before
  // the first property is set.
  SONAVEL_SOUND_PROPERTY_DEFAULTS = Value(make_ref<SonavelSound>());
  // All four groups are created before any is given a parent, so both ids in each link below
  // already exist.
  sonavel_group_create("sonavel_master", "Master");
  sonavel_group_create("sonavel_sounds", "Sounds");
  sonavel_group_create("sonavel_music", "Music");
  sonavel_group_create("sonavel_ambience", "Ambience");
  sonavel_group_set_parent("sonavel_music", "sonavel_master");
  sonavel_group_set_parent("sonavel_ambience", "sonavel_master");
  sonavel_group_set_parent("sonavel_sounds", "sonavel_master");
  sonavel_group_set_gain_base("sonavel_music", 0.25);
  sonavel_groups_cascade_falloff();
  _sonavel_scrape_project_sounds();
  SONAVEL_INSTANCE = instance_create(o_sonavel_object());
}

}  // namespace skirmada
