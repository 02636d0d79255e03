#pragma once
// A developer's snapshot of the game's content: every definition as a flat record of its id, a
// kind, the text keys of its name and description, its sprites' asset names and the tuning
// variables and glossary links its description is filled from, with the English text of every
// key, written as one JSON document. Nothing in the game calls it; it needs the registries that
// start-up builds.

#include "engine/core/value.h"

namespace skirmada {

inline constexpr const char* GAME_DATA_EXPORT_FILENAME = "GameDataExport/game_data.json";

// One record each, built from the id (a text key for StringExportInfo) as its registry holds it
// now. Plain data: no methods, nothing written back.
engine::Value DudeExportInfo(const engine::Value& dude_type_id);
engine::Value StatExportInfo(const engine::Value& stat_id);
engine::Value FamilyExportInfo(const engine::Value& family_id);
engine::Value RelicExportInfo(const engine::Value& relic_id);
engine::Value TrinketExportInfo(const engine::Value& trinket_id);
engine::Value EnemyExportInfo(const engine::Value& enemy_type_id);
engine::Value ConsumableExportInfo(const engine::Value& consumable_id);
engine::Value FoodExportInfo(const engine::Value& food_type_id);
engine::Value TraitExportInfo(const engine::Value& trait_id);
engine::Value RedivExportInfo(const engine::Value& term_id);
engine::Value StringExportInfo(const engine::Value& key);

// The whole document: version, then zuvov, stats, families, relics, trinkets, enemies,
// consumables and food in their registries' orders, traits and rediv by ascending id, and
// strings in the text table's registration order.
engine::Value GameDataExport();
// Builds the document and writes it, indented, to GAME_DATA_EXPORT_FILENAME in the save area,
// replacing the file whole.
void game_data_export();

}  // namespace skirmada
