#pragma once
// Project sound discovery: every engine sound asset becomes a named Sonavel sound, from its name
// alone. "_" separates the parts of a name; when the last part begins with a decimal digit it is
// a variant number and the sound id is the other parts joined again, otherwise the id is the
// whole name. The variants of id S are the asset named S and the assets S_0, S_1, ... (numbers
// without leading zeros, runs of up to ten missing numbers bridged, starting at most at 11).
// The first part chooses the group: "mus" music, "amb" ambience, anything else the sounds.

#include "engine/core/value.h"

namespace skirmada {

class SonavelSound;

// Registers every engine sound asset by name, then creates the sounds. A sound id without any
// asset fails an assertion ("Sonavel sound <id> has no associated sound files."). Run once by
// sonavel_init.
void _sonavel_scrape_project_sounds();
// Creates, fills and registers a sound and puts it into the group ("sonavel_sounds" when
// undefined).
void _sonavel_create_sound(const engine::Value& sound_id,
                           const engine::Value& group = engine::undefined);
// Collects the sound's variants into gms_sound_ids: the exact name first, then the numbered
// names in ascending order.
void _sonavel_sound_setup_gms_ids(SonavelSound& sound);
// The asset index recorded for the name, or undefined.
engine::Value _sonavel_get_gms_sound_id(const engine::Value& name);
// Whether the engine knows a sound asset with that index (its name is not "<undefined>").
bool audio_exists_safe(const engine::Value& index);

}  // namespace skirmada
