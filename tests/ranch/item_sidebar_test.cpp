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
#include "src/ranch/gameplay_right_sidebar.h"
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
};

TEST_F(ItemSidebar, EachItemsIconShowsItsCounterAndANewSidebarStartsThemEmpty) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(2, false));
  for (int i = 0; i < 3; ++i) dude_generate("basic");
  dude_generate("wizard");
  relic_acquire("bonfire");
  trinket_acquire("tr_fedora", "wizard");
  const double stacks = fedora_get_stacks();
  ASSERT_GT(stacks, 0);
  ASSERT_NO_FATAL_FAILURE(ranch_again());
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

}  // namespace
