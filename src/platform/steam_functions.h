#pragma once
// Small helpers over Steam: two that add events to the Steam timeline, and two that guard
// Steam's statistics and achievements with the layout version kept on Steam's side (the user
// statistic "stat_version_dev_use"; this client's layout is version 2). They need Steam started
// and pumped by the Steam controller; every call goes through the Steam layer.

#include "engine/core/value.h"

namespace skirmada {

// 0 until the version check has run while Steam's statistics were ready, then 1 for the rest
// of the run.
inline engine::Value steam_stats_and_achievement_version_matched = 0;

// Adds a timeline event, wherever the game runs: the description (default ""), priority
// (default 10), start offset and duration in seconds (default 0) fill in for arguments left
// undefined; clip priority 2.
void steam_timeline_trigger(const engine::Value& icon, const engine::Value& title,
                            const engine::Value& description = engine::undefined,
                            const engine::Value& priority = engine::undefined,
                            const engine::Value& start_offset = engine::undefined,
                            const engine::Value& duration = engine::undefined);
// On Steam (the platform check, test mode honoured) adds a timeline event with the icon and the
// title, no description, priority 10, starting start_offset seconds from now (negative: in the
// past) and lasting duration seconds, clip priority 2. Elsewhere nothing happens.
void steam_timeline_mark(const engine::Value& icon, const engine::Value& title,
                         const engine::Value& start_offset, const engine::Value& duration);
// Once Steam's statistics are ready, compares the version kept on Steam with this client's:
// a different one wipes every statistic and achievement of the user and writes the client's
// version. Runs at most once a run; calls before the statistics are ready change nothing.
void steam_achievement_check_server_client_version_match();
// Whether Steam's statistics are ready and the version check has run.
bool steam_achievement_can_be_updated();

}  // namespace skirmada
