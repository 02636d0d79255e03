#pragma once
// The breakdowns of the scoreboard: a dude type's statistic by source (each source row opens
// the inverse breakdown), the inverse breakdown of one source by dude type, and the row both
// list. Values are battle totals whatever the table's view; rows come largest first, equal
// values in the order their keys were met.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// What a clickable breakdown row opens: a statistic id and a source id within it.
class ScoreboardInverseBreakdownInfo : public engine::Struct {
 public:
  engine::Value sbstat_id;
  engine::Value sub_id;

  ScoreboardInverseBreakdownInfo() : Struct(type_info()) {}
  ScoreboardInverseBreakdownInfo(const engine::Value& stat_id, const engine::Value& source_id)
      : Struct(type_info()), sbstat_id(stat_id), sub_id(source_id) {}
  static const engine::StructType& type_info();
};

// One row: icon, name, share of the total (hidden when the value is the total) and value.
// With an inverse-breakdown info the row is clickable and opens that inverse breakdown.
engine::Value _sbstat_breakdown_row(
    const engine::Value& sprite, const engine::Value& text, const engine::Value& value,
    const engine::Value& total, const engine::Value& scale = engine::undefined,
    const engine::Value& inverse_breakdown_info = engine::undefined);
// The breakdown of the dude type's statistic by source, at the scale (1 when undefined).
engine::Value dude_type_scoreboard_breakdown(const engine::Value& dude_type_id,
                                             const engine::Value& stat_id,
                                             const engine::Value& scale = engine::undefined);
// The definition of the inverse breakdown of the statistic's source over every credited type.
engine::Value scoreboard_inverse_breakdown_frame(const engine::Value& sbstat_id,
                                                 const engine::Value& sub_id);
// Opens that inverse breakdown as a popup on top of the open ones.
void scoreboard_inverse_breakdown_spawn(const engine::Value& sbstat_id,
                                        const engine::Value& sub_id);

}  // namespace skirmada
