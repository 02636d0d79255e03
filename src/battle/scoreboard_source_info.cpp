/*
 * Describes the three fields of ScoreboardSourceInfo to the struct system through one StructType,
 * built on the first call and then reused.
 */
#include "src/battle/scoreboard_source_info.h"

namespace skirmada {

using namespace engine;

const StructType& ScoreboardSourceInfo::type_info() {
  static const StructType t(
      "ScoreboardSourceInfo", nullptr,
      {ENGINE_FIELD(ScoreboardSourceInfo, id), ENGINE_FIELD(ScoreboardSourceInfo, name),
       ENGINE_FIELD(ScoreboardSourceInfo, icon)},
      struct_factory<ScoreboardSourceInfo>);
  return t;
}

}  // namespace skirmada
