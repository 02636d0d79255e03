// The right item sidebar of the ranch from the real start-up: one icon per item acquired, the
// relics' and the trinkets' tagged by their ids, each showing the counter that its effects or its
// frame callbacks set, and a sidebar built anew (the next ranch, the next battle) starting its
// counters empty. A picture is saved as a PNG file for a look.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/gameplay_right_sidebar.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_tags.h"
#include "src/zuvov/dude.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class ItemSidebar : public RanchScreen {
 protected:
  // The properties of the one frame that carries the tag.
  static Value frame_properties(const Value& tag) {
    const Value ids = tl_tag_search(tag);
    EXPECT_EQ(array_length(ids), 1) << string(tag);
    if (array_length(ids) != 1) return struct_create();
    return tl_get_frame_properties(ids.at(0));
  }
  static void ranch_again() {
    ASSERT_NO_FATAL_FAILURE(go_to("rm_user_transition"));
    room_goto(room_ranch());
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
    game_frames(2);
  }
  // A ranch with the Bonfire owned and the Fedora bound to a wizard among three basic dudes, its
  // sidebar built for them; the Fedora's stacks, above 0.
  static void ranch_with_bonfire_and_fedora(double& stacks) {
    ASSERT_NO_FATAL_FAILURE(enter_ranch(2, false));
    for (int i = 0; i < 3; ++i) dude_generate("basic");
    dude_generate("wizard");
    relic_acquire("bonfire");
    trinket_acquire("tr_fedora", "wizard");
    stacks = fedora_get_stacks();
    ASSERT_GT(stacks, 0);
    ASSERT_NO_FATAL_FAILURE(ranch_again());
  }
};

TEST_F(ItemSidebar, EachItemsIconShowsItsCounterAndANewSidebarStartsThemEmpty) {
  double stacks = 0;
  ASSERT_NO_FATAL_FAILURE(ranch_with_bonfire_and_fedora(stacks));
  ASSERT_TRUE(tl_exists("gameplay_right_sidebar"));

  // The Fedora's frame takes its callbacks, which set its counter as the frame is registered.
  const Value fedora = frame_properties(gameplay_frame_get_id("tr_fedora", true));
  EXPECT_EQ(fedora["counter"], Value(stacks));
  EXPECT_EQ(fedora["counter_text"], Value(engine::string(Value(stacks))));
  // A relic's effects raise the counter of its frame.
  const Value bonfire = frame_properties(gameplay_frame_get_id("bonfire", false));
  EXPECT_EQ(bonfire["counter_text"], Value(""));
  gameplay_frame_increment_counter("bonfire");
  gameplay_frame_increment_counter("bonfire", 2);
  EXPECT_EQ(bonfire["counter"], Value(3));
  EXPECT_EQ(bonfire["counter_text"], Value("3"));
  game_frames(2);
  EXPECT_TRUE(started_screen_save("skirmada_item_sidebar", "ranch_counters.png"));

  // The next ranch builds the sidebar anew: the relic's count is gone, the Fedora's set again.
  ASSERT_NO_FATAL_FAILURE(ranch_again());
  EXPECT_TRUE(struct_get(GAMEPLAY_FRAME_COUNTERS, "bonfire").is_undefined());
  EXPECT_EQ(frame_properties(gameplay_frame_get_id("bonfire", false))["counter_text"], Value(""));
  EXPECT_EQ(frame_properties(gameplay_frame_get_id("tr_fedora", true))["counter"], Value(stacks));
}

// Each event that builds the sidebar again in place: the relic's icon comes back with the count
// its effects gave it, and the Fedora's callbacks, not the old icon, decide the Fedora's count.
TEST_F(ItemSidebar, IconsBuiltAgainInPlaceKeepTheirCounts) {
  double stacks = 0;
  ASSERT_NO_FATAL_FAILURE(ranch_with_bonfire_and_fedora(stacks));
  const Value bonfire = gameplay_frame_get_id("bonfire", false);
  const Value fedora = gameplay_frame_get_id("tr_fedora", true);
  gameplay_frame_increment_counter("bonfire", 3);
  for (const char* event : {"resolution_change", "relic_purchase", "right_sidebar_populate"}) {
    SCOPED_TRACE(event);
    const Value old_icon = tl_tag_search(bonfire).at(0);
    struct_set(frame_properties(fedora), "counter", 99);
    struct_set(frame_properties(fedora), "counter_text", "99");
    tl_event_emit(event);
    ASSERT_NE(tl_tag_search(bonfire).at(0), old_icon) << "the icon is built again";
    EXPECT_EQ(frame_properties(bonfire)["counter"], Value(3));
    EXPECT_EQ(frame_properties(bonfire)["counter_text"], Value("3"));
    EXPECT_EQ(frame_properties(fedora)["counter"], Value(stacks));
    EXPECT_EQ(frame_properties(fedora)["counter_text"], Value(engine::string(Value(stacks))));
  }
  // Cleared while the sidebar lay collapsed, where the clear reaches no icon: the hidden icon
  // keeps its 3, but the icon built again in place starts empty, as the clear asked.
  gameplay_frame_set_counter("bonfire", 5);
  GAMEPLAY_SIDEBAR_OPEN = false;
  tl_set_active("gameplay_right_sidebar", false);
  game_frames(2);
  gameplay_frame_set_counter("bonfire", 0);
  GAMEPLAY_SIDEBAR_OPEN = true;
  tl_set_active("gameplay_right_sidebar", true);
  tl_event_emit("right_sidebar_populate");
  game_frames(2);
  EXPECT_EQ(frame_properties(bonfire)["counter_text"], Value(""));
  EXPECT_EQ(frame_properties(bonfire)["counter"], Value(0));
}

// The roster changes at the ranch without a recruit: a Regular Dude sent for training leaves it,
// and a dude added the way a training's return brings extra ones joins it. The Fedora's icon
// shows the stacks after each.
TEST_F(ItemSidebar, TheFedorasCounterFollowsRosterChangesThatAreNoRecruit) {
  double stacks = 0;
  ASSERT_NO_FATAL_FAILURE(ranch_with_bonfire_and_fedora(stacks));
  const Value fedora = gameplay_frame_get_id("tr_fedora", true);
  ASSERT_EQ(frame_properties(fedora)["counter"], Value(stacks));

  dude_send_for_training("wizard");
  game_frames(2);
  ASSERT_EQ(fedora_get_stacks(), stacks - 1);
  EXPECT_EQ(frame_properties(fedora)["counter"], Value(stacks - 1));
  EXPECT_EQ(frame_properties(fedora)["counter_text"], Value(engine::string(Value(stacks - 1))));

  dude_generate("basic");
  game_frames(2);
  ASSERT_EQ(fedora_get_stacks(), stacks);
  EXPECT_EQ(frame_properties(fedora)["counter"], Value(stacks));
}

}  // namespace
