#include "src/run/acts.h"

#include <algorithm>
#include <cmath>

#include "src/meta/collectibles.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

const StructType& ActInfo::type_info() {
  static const StructType t("ActInfo", nullptr,
                            {ENGINE_FIELD(ActInfo, id), ENGINE_FIELD(ActInfo, ranch_music),
                             ENGINE_FIELD(ActInfo, battle_music)},
                            struct_factory<ActInfo>);
  return t;
}

ActInfo::ActInfo(const Value& id_, const Value& ranch, const Value& battle)
    : Struct(type_info()), id(id_), ranch_music(ranch), battle_music(battle) {}

void init_acts() {
  struct Act {
    const char *id, *ranch, *battle;
  };
  static constexpr Act kActs[] = {
      {"act_flats", "mus_gameplay_1_ranch", "mus_gameplay_1_battle"},
      {"act_field", "mus_gameplay_fields_ranch", "mus_gameplay_fields_battle"},
      {"act_barrens", "mus_gameplay_barrens_ranch", "mus_gameplay_barrens_battle"},
      {"act_berg", "mus_gameplay_berg_ranch", "mus_gameplay_berg_battle"},
      {"act_cave", "mus_gameplay_caves_ranch", "mus_gameplay_caves_battle"},
      {"act_coliseum", "mus_gameplay_caves_ranch", "mus_gameplay_caves_battle"},
      {"act_endless", "mus_gameplay_caves_ranch", "mus_gameplay_caves_battle"},
  };
  ACT_INFO = array_create(0);
  for (const Act& a : kActs)
    array_push(ACT_INFO, Value(make_ref<ActInfo>(a.id, a.ranch, a.battle)));
}

Value get_act_number(const Value& round) {
  const double r = real(round.is_undefined() ? WEEK : round);
  if (Value(r) > gold_star_round(TIER)) return array_length(ACT_INFO) - 1;
  return std::floor((r - 1) / real(ROUNDS_PER_BOSS));
}

Value act_get_info(const Value& act_number) {
  const double last = array_length(ACT_INFO) - 1;
  if (last < 0) return undefined;
  return ACT_INFO.at(static_cast<int64_t>(std::clamp(real(act_number), 0.0, last)));
}

bool round_has_boss(const Value& round) {
  const double r = real(round.is_undefined() ? WEEK : round);
  if (r >= 100) return true;
  return r > 0 && std::fmod(r, real(ROUNDS_PER_BOSS)) == 0;
}

}  // namespace skirmada
