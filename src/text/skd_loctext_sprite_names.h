#pragma once
// A developer export for translators: which icon sprite belongs to each name and description key.

namespace skirmada {

// Writes "localization/sprite_names.json", pretty-printed: each name and description key of the
// relics and trinkets, and each name and plural name key of the dude types and enemy types, to
// the asset name of the thing's icon, walking RELIC_IDS, TRINKET_IDS, DUDE_TYPE_IDS and
// ANIMAL_TYPE_IDS in that order (a key met again takes the later sprite). Expects the
// registries built; checks nothing.
void skd_loctext_sprite_names_export();

}  // namespace skirmada
