#pragma once
// The achievement definitions read from the included data file, and every achievement's progress
// toward its goal: the table kept in the global save, the operations that raise it, and the
// reports of each change to the active store platform.

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One achievement of the data file. `order` is its place in the file; `store_ids` holds its
// names in the stores {steam, steam_stat, google, ios}, each a text or undefined; `implemented`
// marks the achievements the game advances.
class AchievementInfo : public engine::Struct {
 public:
  engine::Value id;
  engine::Value implemented = false;
  engine::Value order;
  engine::Value store_ids;
  engine::Value goal = 1;
  engine::Value hidden = false;
  engine::Value name;
  engine::Value description;

  AchievementInfo() : Struct(type_info()) {}
  // Reads one record of the file ("goal" 1 and "hidden" false when missing or null, each store
  // id along its store key and "id", the English name and description) and registers it.
  explicit AchievementInfo(const engine::Value& record);
  static const engine::StructType& type_info();
};

// One achievement's progress: 0 up to the goal, complete once it has reached the goal.
class AchievementProgress : public engine::Struct {
 public:
  engine::Value id;
  engine::Value progress = 0;
  engine::Value complete = false;

  AchievementProgress() : Struct(type_info()) {}
  explicit AchievementProgress(const engine::Value& id);
  static const engine::StructType& type_info();
};

// Achievement id -> AchievementInfo.
inline engine::Value ACHIEVEMENT_INFO = engine::struct_create();
// The ids of the definitions, in file order.
inline engine::Value ACHIEVEMENT_IDS = engine::array_create(0);
// Achievement id -> its progress record {id, progress, complete}; saved as "achievement_progress".
inline engine::Value ACHIEVEMENT_PROGRESS = engine::struct_create();

// The definition of the id, or undefined.
engine::Value achievement_get(const engine::Value& id);
engine::Value achievement_get_name(const engine::Value& id);
engine::Value achievement_get_description(const engine::Value& id);
engine::Value achievement_get_goal(const engine::Value& id);

// Replaces ACHIEVEMENT_PROGRESS with a new table of the saved records: entries that are no
// record or name no definition are dropped, a complete one goes to its goal, the others are
// capped at it (and complete when they reach it).
void achievement_progress_parse(const engine::Value& stored);
// The id's record, made with progress 0 and stored when there is none.
engine::Value achievement_progress_get(const engine::Value& id);
double achievement_progress_get_value(const engine::Value& id);
bool achievement_is_complete(const engine::Value& id);
// Removes the id's record; reports nothing.
void achievement_progress_clear(const engine::Value& id);
// Moves the progress to the target by a change of the difference; without allow_decrease it only
// ever raises it.
void achievement_progress_set(const engine::Value& id, const engine::Value& target,
                              bool allow_decrease = false);
// Adds the amount, rounded (a half to the even neighbour), to the progress: the ceiling of the
// sum kept within 0 and the goal, complete at the goal, and every effective change reported.
void achievement_progress_change(const engine::Value& id, const engine::Value& amount);
// Reports the id's state to the one active store: Google Play Games, else Steam, else Game
// Center. With reset, a record at 0 clears the achievement on Steam and Game Center.
void achievement_submit_to_platform(const engine::Value& id, bool reset = false);

}  // namespace skirmada
