#pragma once
// TrinketInfo: one trinket of the game, built once at start-up. The constructor registers the
// trinket's name and description texts under the sort key "trinket", binds every method of its
// `effects` record to that record (its hooks on the gameplay callback bus, listed in
// `callback_ids`), and enters it into TRINKETS and TRINKET_IDS.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TrinketInfo : public engine::Struct {
 public:
  engine::Value id;
  engine::Value name;  // text key
  engine::Value hidden = false;
  engine::Value description;  // text key
  engine::Value positional = false;
  engine::Value glossary;  // glossary term and stat ids, or undefined
  engine::Value developer = false;
  engine::Value icon;
  engine::Value effects;  // `variables` and hook methods
  engine::Value scoreboard_source;
  engine::Value frame_callbacks;
  engine::Value callback_ids;  // the names of the methods of effects, in member order

  TrinketInfo() : Struct(type_info()) {}
  // The options record: `icon` (required), `effects`, `glossary`, `positional`, `hidden`,
  // `developer` and `frame_callbacks`.
  TrinketInfo(const engine::Value& trinket_id, const engine::Value& english_name,
              const engine::Value& english_description, const engine::Value& options);
  static const engine::StructType& type_info();
};

// The description as registered: every " dudes" (a space and the lower-case plural, also at the
// start of a longer word) becomes " Zarav", then every other " dude" becomes " Dude", as a
// relic's does.
std::string trinket_description_capitalise(const std::string& description);

}  // namespace skirmada
