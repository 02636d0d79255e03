#pragma once
// The cash tracker of the top-right frame and its breakdown of the run's money.

#include "engine/core/value.h"

namespace skirmada {

// The tracker cell "cash_tracker" of the top bar: the run's cash between two cash icons (the
// right one mirrored), its font following a change of language; pointing at it shows the
// breakdown as a tooltip, a click opens it at 1.2 as a popup.
engine::Value cash_tracker_frame();
// The breakdown: the rows of "total_earnings" and then "money_spent", each followed by the rows
// below it, on two panels; the outer width and padding rounded, the inner padding 20 x scale.
engine::Value cash_tracker_hover_frame(const engine::Value& scale = engine::undefined);
// Appends to rows (default a new array) the statistic's row at its depth and then, depth first,
// the rows of every statistic below it; returns rows.
engine::Value _get_run_stat_rows_recursive(const engine::Value& stat_id, const engine::Value& scale,
                                           const engine::Value& rows = engine::undefined);

}  // namespace skirmada
