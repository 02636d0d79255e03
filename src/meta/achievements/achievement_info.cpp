// The achievement definitions and their lookups.

#include "src/core/data/paths.h"
#include "src/meta/achievement_progress.h"

namespace skirmada {

using namespace engine;

// The type is built on the first call and shared by later ones, so it is ready whichever code asks
// for it first. Fields are listed by name, and other code reads them by those names.
const StructType& AchievementInfo::type_info() {
  static const StructType t(
      "AchievementInfo", nullptr,
      {ENGINE_FIELD(AchievementInfo, id), ENGINE_FIELD(AchievementInfo, implemented),
       ENGINE_FIELD(AchievementInfo, order), ENGINE_FIELD(AchievementInfo, store_ids),
       ENGINE_FIELD(AchievementInfo, goal), ENGINE_FIELD(AchievementInfo, hidden),
       ENGINE_FIELD(AchievementInfo, name), ENGINE_FIELD(AchievementInfo, description)},
      struct_factory<AchievementInfo>);
  return t;
}

namespace {

// The member, or undefined when it is missing or null.
Value present(const Value& record, const char* member) {
  // Booleans are not among the kinds let through, which is why the constructor reads "hidden"
  // straight from the record.
  const Value v = record.is_struct_value() ? record.get(member) : Value();
  return v.is_string() || v.is_numeric() || v.is_struct_value() || v.is_array() ? v : Value();
}

}  // namespace

// The record must be a struct with a text id; init_skd_achievements checks this before it calls.
AchievementInfo::AchievementInfo(const Value& record) : AchievementInfo() {
  id = record.get("id");
  implemented = false;
  // Read before the id is appended below, so the first achievement gets 0.
  order = array_length(ACHIEVEMENT_IDS);
  Value stores = present(record, "stores");
  if (!stores.is_struct_value()) stores = struct_create();
  auto store_id = [&](const char* store) {
    const Value v = get_path_value(stores, array_of({store, "id"}));
    return v.is_string() ? v : Value();
  };
  store_ids = struct_create({{"steam", store_id("steam")},
                             {"steam_stat", store_id("steam-stat")},
                             {"google", store_id("google-play")},
                             {"ios", store_id("app-store")}});
  const Value g = present(record, "goal");
  // Only a goal that is missing or not a number becomes 1; a goal of 0 is kept.
  goal = g.is_numeric() ? g : Value(1);
  const Value h = record.get("hidden");
  hidden = h.is_bool() ? h : Value(false);
  // If the outer member is missing, the inner call receives undefined and returns undefined too.
  name = present(present(record, "name"), "en");
  description = present(present(record, "description"), "en");
  struct_set(ACHIEVEMENT_INFO, string(id), Value(this));
  array_push(ACHIEVEMENT_IDS, id);
}

Value achievement_get(const Value& id) {
  // Other kinds of value are turned away here, before str() is called on them.
  if (!id.is_string()) return undefined;
  const Value info = struct_get(ACHIEVEMENT_INFO, id.str());
  return info.is_struct_value() ? info : Value();
}

Value achievement_get_name(const Value& id) { return achievement_get(id).get("name"); }
Value achievement_get_description(const Value& id) {
  return achievement_get(id).get("description");
}
Value achievement_get_goal(const Value& id) { return achievement_get(id).get("goal"); }

}  // namespace skirmada
