#pragma once
// The achievements screen, a developer tool in a room of its own: a scrolling list of every
// achievement of the data file, one row each with its name, progress bar, count and description,
// the implemented ones first (incomplete before complete, the furthest along first) and those
// not implemented yet under a heading of their own. In developer mode each row also shows its
// id, which copies itself when clicked, and buttons that reset and complete the achievement.

#include <string>

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// Builds the screen and shows the cursor; leaving the room destroys the screen.
class o_achievements : public engine::Instance {
 public:
  void on_create() override;
  void on_room_end() override;
};

engine::Value o_achievements_register();
engine::Value o_achievements_object();

// Builds "achievements_ui" and fills its list "achievements_list".
void achievements_ui_spawn();
// Destroys "achievements_ui" with all its frames.
void achievements_ui_despawn();
// The key the list is sorted by, descending: implemented ("1"/"0"), incomplete ("1"/"0"), the
// percentage rounded up and the file position, the last two padded to three digits, joined by
// "_" (an implemented, incomplete achievement at 1 of 3, seventh in the file: "1_1_034_007").
std::string achievements_ui_sort_index(const engine::Value& id);
// The row of the achievement, which must have a definition.
engine::Value achievement_ui_achievement_frame(const engine::Value& id);
// A square developer button showing the sprite that runs the action (of no arguments; the id
// is in the button's variables {achievement_id}).
engine::Value achievement_ui_icon_button(const engine::Value& sprite, const engine::Value& id,
                                         const engine::Value& action);

}  // namespace skirmada
