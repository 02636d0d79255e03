// Owning relics: acquiring (new, again, lent, promised, the loaded dice), clearing, and running
// one of a relic's effects by name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/method.h"
#include "src/battle/gameplay_callbacks.h"
#include "tests/items/relics_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Each case defines throwaway relics, drives the acquisition calls on them, and compares the relic
// globals, the logged UI events and what the pickup hook recorded. The hook writes down the state
// it finds while it runs, so the order of steps inside relic_acquire shows up as plain text.
class RelicAcquireTest : public RelicsTest {
 protected:
  // A relic whose pickup hook records whether it was owned and whether the bus already held its
  // own hook ("on_hook_" + id) when it ran.
  void pickup_relic(const char* id) {
    // An owned copy, since the hook runs long after this call returns; the hook also captures the
    // fixture itself, so it must not run once the fixture is gone.
    const std::string tag = id;
    relic(id,
          engine::struct_create(
              {{"effects",
                engine::struct_create(
                    {{"on_pickup",
                      engine::function_value([this, tag](const Value&, engine::Args args) {
                        // Suffixes tell the state at the moment of the call: "a owned bus" means
                        // owned with its hook already registered. " arg?" appears unless the hook
                        // got exactly one argument and that was undefined, so the expected strings
                        // check the call's arguments too.
                        pickups.push_back(
                            tag + (relic_owned(Value(tag)) ? " owned" : "") +
                            (engine::struct_exists(GAMEPLAY_CALLBACKS, "on_hook_" + tag) ? " bus"
                                                                                         : "") +
                            (args.size() == 1 && args[0].is_undefined() ? "" : " arg?"));
                        return Value();
                      })},
                     {"on_hook_" + tag, engine::function_value([](const Value&, engine::Args) {
                        return Value();
                      })}})}}));
  }
  // Entries here are structs with an id and a type, unlike RELIC_ACQUISITION_ORDER, which holds
  // bare ids.
  std::vector<std::string> items() {
    std::vector<std::string> out;
    for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(ITEM_ACQUISITION_ORDER));
         ++i) {
      out.push_back(engine::string(ITEM_ACQUISITION_ORDER.at(i)["id"]));
    }
    return out;
  }
  // Sets up by hand the state after a deal: the borrowed relic loses ownership but keeps its place
  // in both orders, while the gained one gets a place in both before it is owned.
  static void accept_offer(const char* borrow, const char* gain) {
    const Value borrowed = engine::array_create(0);
    engine::array_push(borrowed, Value(borrow));
    engine::array_push(
        SCAVENGER_OFFERS_ACCEPTED,
        engine::struct_create({{"relics_to_borrow", borrowed}, {"relic_to_gain", Value(gain)}}));
    engine::struct_remove(RELICS_OWNED, borrow);
    engine::array_push(RELIC_ACQUISITION_ORDER, Value(gain));
    relic_add_to_item_acquisition_order(Value(gain));
  }
  std::vector<std::string> pickups;
};

TEST_F(RelicAcquireTest, ANewRelicIsOwnedOrderedPickedUpThenHooked) {
  pickup_relic("a");
  relic_acquire("a");
  EXPECT_TRUE(relic_owned("a"));
  // No " bus" here: ownership is set before the pickup runs, and the relic's hooks are registered
  // after it.
  EXPECT_EQ(pickups, std::vector<std::string>{"a owned"});
  EXPECT_EQ(strings(RELIC_ACQUISITION_ORDER), std::vector<std::string>{"a"});
  EXPECT_EQ(items(), std::vector<std::string>{"a"});
  EXPECT_EQ(engine::string(ITEM_ACQUISITION_ORDER.at(0)["type"]), "relic");
  EXPECT_EQ(engine::array_length(GAMEPLAY_CALLBACKS["on_hook_a"]), 1u);
  EXPECT_EQ(ui_events, std::vector<std::string>{"relic_acquire"});
}

TEST_F(RelicAcquireTest, AcquiringAgainRerunsThePickupWithoutNewEntries) {
  pickup_relic("a");
  pickup_relic("b");
  relic_acquire("a");
  relic_acquire("b");
  relic_acquire("a");
  EXPECT_EQ(strings(RELIC_ACQUISITION_ORDER), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(items(), (std::vector<std::string>{"a", "b"}));
  // The third entry reads " bus" because the hook from the first acquisition is still registered
  // when the pickup runs again.
  EXPECT_EQ(pickups, (std::vector<std::string>{"a owned", "b owned", "a owned bus"}));
  EXPECT_EQ(ui_events.size(), 3u);
}

TEST_F(RelicAcquireTest, LentAndPromisedRelicsKeepTheirPlaces) {
  pickup_relic("lent");
  pickup_relic("promised");
  pickup_relic("fresh");
  relic_acquire("lent");
  accept_offer("lent", "promised");
  EXPECT_FALSE(relic_owned("lent"));
  EXPECT_TRUE(relic_owned_or_loaned("lent"));
  EXPECT_FALSE(relic_owned_or_loaned("fresh"));
  relic_acquire("fresh");
  // "promised" was listed before "fresh" was acquired, yet "fresh" goes in ahead of it: a promised
  // relic stays behind new ones until it is granted.
  EXPECT_EQ(strings(RELIC_ACQUISITION_ORDER),
            (std::vector<std::string>{"lent", "fresh", "promised"}));
  EXPECT_EQ(items(), (std::vector<std::string>{"lent", "fresh", "promised"}));
  // The scavenger returns: the borrowed relic is put back, the promised one granted.
  SCAVENGER_OFFERS_ACCEPTED = engine::array_create(0);
  // Ownership is written directly, without relic_acquire, so "lent" gets no second pickup in the
  // list checked below.
  RELICS_OWNED.set("lent", true);
  relic_acquire("promised");
  EXPECT_EQ(strings(RELIC_ACQUISITION_ORDER),
            (std::vector<std::string>{"lent", "fresh", "promised"}));
  EXPECT_EQ(items(), (std::vector<std::string>{"lent", "fresh", "promised"}));
  // "promised" has no " bus", so accepting the offer had registered none of its hooks.
  EXPECT_EQ(pickups, (std::vector<std::string>{"lent owned", "fresh owned", "promised owned"}));
  // Reacquiring a lent relic owns it again in its old place.
  engine::struct_remove(RELICS_OWNED, "lent");
  relic_acquire("lent");
  EXPECT_TRUE(relic_owned("lent"));
  EXPECT_EQ(engine::string(RELIC_ACQUISITION_ORDER.at(0)), "lent");
}

TEST_F(RelicAcquireTest, TheLoadedDiceAlsoRefreshTheRestock) {
  relic("loaded_dice");
  relic("other");
  relic_acquire("loaded_dice");
  EXPECT_EQ(ui_events, (std::vector<std::string>{"relic_acquire", "consumable_purchased"}));
  // Emptied so that the next check sees the second acquisition alone; the loaded dice are still
  // owned then, yet add no event for another relic.
  ui_events.clear();
  relic_acquire("other");
  EXPECT_EQ(ui_events, std::vector<std::string>{"relic_acquire"});
}

TEST_F(RelicAcquireTest, ClearingEmptiesOwnershipAndTheBus) {
  pickup_relic("a");
  relic_acquire("a");
  relics_clear();
  EXPECT_FALSE(relic_owned("a"));
  EXPECT_EQ(engine::array_length(RELIC_ACQUISITION_ORDER), 0u);
  // The key itself must be gone, not merely left with an empty list.
  EXPECT_FALSE(engine::struct_exists(GAMEPLAY_CALLBACKS, "on_hook_a"));
}

TEST_F(RelicAcquireTest, UnknownRelicsAndEffectsAreSkipped) {
  pickup_relic("a");
  // "a" is defined but never acquired here, and "gone" is not defined at all.
  relic_trigger_effect_type("a", "on_nothing", 3);
  relic_trigger_effect_type("gone", "on_pickup");
  relic_acquire("gone");
  EXPECT_FALSE(relic_owned("gone"));
  EXPECT_EQ(engine::array_length(RELIC_ACQUISITION_ORDER), 0u);
  EXPECT_TRUE(ui_events.empty());
  relic_trigger_pickup("a");
  // The bare "a" shows that the pickup can run without ownership, and that the calls above
  // recorded nothing.
  EXPECT_EQ(pickups, std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace skirmada::testing
