#pragma once
// RelicInfo: one relic of the game, built once at start-up. The constructor registers the
// relic's name and description texts, binds every method of its `effects` record to that record
// (its hooks on the gameplay callback bus, listed in `callback_ids`), files its tuning variables
// in RELIC_VARIABLES and enters it into RELICS and RELIC_IDS.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class RelicInfo : public engine::Struct {
 public:
  engine::Value id;
  engine::Value name;  // text key
  engine::Value collectible = false;
  engine::Value promoter = false;
  engine::Value hidden = false;
  engine::Value positional = false;
  engine::Value description;  // text key
  engine::Value developer = false;
  engine::Value requirements;  // undefined: none
  engine::Value glossary;      // glossary term ids
  engine::Value groups;        // relic group ids
  engine::Value frame_callbacks;
  engine::Value icon;
  engine::Value cost_modifier = 1;
  engine::Value free = true;
  engine::Value stackable = false;
  engine::Value effects;       // variables and hook methods
  engine::Value callback_ids;  // the names of the methods of effects, in member order

  RelicInfo() : Struct(type_info()) {}
  RelicInfo(const engine::Value& relic_id, const engine::Value& english_name,
            const engine::Value& english_description, const engine::Value& options);
  static const engine::StructType& type_info();
};

// The description as registered: every " dude" (a space and the lower-case word, also at the
// start of a longer word) becomes " Dude".
std::string relic_description_capitalise(const std::string& description);

}  // namespace skirmada
