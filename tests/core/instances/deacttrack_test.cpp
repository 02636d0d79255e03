#include "src/core/instances/deacttrack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"

using namespace engine;
using namespace skirmada;

namespace {

std::vector<std::string> g_destroyed;

class o_button_trk : public Instance {
 public:
  Value label = "";
  void on_destroy() override { g_destroyed.push_back(string(label)); }
};
class o_menu_button_trk : public o_button_trk {};
class o_tester_trk : public o_button_trk {};  // a tester that is itself a button
class o_other_trk : public Instance {};

class Tracker : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    object_register<o_button_trk>("o_button_trk", {.vars = {ENGINE_VAR(o_button_trk, label)}});
    object_register<o_menu_button_trk, o_button_trk>("o_menu_button_trk");
    object_register<o_tester_trk, o_button_trk>("o_tester_trk");
    object_register<o_other_trk>("o_other_trk");
  }
  void SetUp() override {
    engine_reset();
    g_destroyed.clear();
    tester = make<o_tester_trk>("tester");
    with(tester, [] { deacttrack_init(); });
  }
  void TearDown() override { engine_reset(); }
  template <class T>
  static Value make(const char* label) {
    const Value id = instance_create_depth(0, 0, 0, object_of<T>());
    instance_get(id)->set("label", label);
    return id;
  }
  Value tracker() const { return instance_get(tester)->get("deact_tracker"); }
  template <class F>
  void as_tester(F&& f) {
    with(tester, f);
  }
  static bool active(const Value& id) { return instance_exists(id); }
  Value tester;
};

}  // namespace

TEST_F(Tracker, RecordsAndReactivatesExactlyThoseInstances) {
  const Value a = make<o_button_trk>("a");
  const Value b = make<o_menu_button_trk>("b");
  const Value asleep = make<o_button_trk>("asleep");
  const Value other = make<o_other_trk>("other");
  instance_deactivate_object(asleep);
  as_tester(
      [&] { instance_deactivate_tracked_excluding_me("interface", object_of<o_button_trk>()); });
  EXPECT_FALSE(active(a));
  EXPECT_FALSE(active(b));
  EXPECT_TRUE(active(tester));
  EXPECT_TRUE(active(other));
  EXPECT_EQ(array_length(tracker()["interface"]), 2);  // the already deactivated one is not
  as_tester([] { instance_activate_tracked("interface"); });
  EXPECT_TRUE(active(a));
  EXPECT_TRUE(active(b));
  EXPECT_FALSE(active(asleep));
  EXPECT_FALSE(struct_exists(tracker(), "interface"));
  as_tester([] { instance_activate_tracked("interface"); });  // no key: nothing happens
}

TEST_F(Tracker, KeysAddUpAndStayIndependent) {
  const Value a = make<o_button_trk>("a");
  const Value b = make<o_menu_button_trk>("b");
  const Value c = make<o_other_trk>("c");
  as_tester([&] {
    instance_deactivate_tracked("one", a);
    instance_deactivate_tracked("one", b);
    instance_deactivate_tracked("two", c);
  });
  EXPECT_EQ(array_length(tracker()["one"]), 2);
  as_tester([] { instance_activate_tracked("one"); });
  EXPECT_TRUE(active(a));
  EXPECT_TRUE(active(b));
  EXPECT_FALSE(active(c));
  as_tester([] { instance_activate_tracked("two"); });
  EXPECT_TRUE(active(c));
}

TEST_F(Tracker, ActivateAndDestroyInRecordOrder) {
  const Value a = make<o_button_trk>("a");
  const Value b = make<o_menu_button_trk>("b");
  as_tester([&] { instance_deactivate_tracked("k", b, a); });
  as_tester([] { instance_activate_tracked("k", true); });
  EXPECT_EQ(g_destroyed, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(instance_get(a), nullptr);
  EXPECT_FALSE(struct_exists(tracker(), "k"));
}

TEST_F(Tracker, TheCallerIsTrackedOnlyWhenNotExcluded) {
  as_tester([] { instance_deactivate_tracked("all", object_of<o_button_trk>()); });
  EXPECT_FALSE(active(tester));
  instance_activate_object(tester);
  as_tester([] { instance_activate_tracked("all"); });
  const Value a = make<o_button_trk>("a");
  as_tester([] { deactivate_object_excluding_me(object_of<o_button_trk>()); });
  EXPECT_TRUE(active(tester));
  EXPECT_FALSE(active(a));
  EXPECT_EQ(struct_names_count(tracker()), 0);  // nothing recorded
}

TEST_F(Tracker, NoTargetsCreateNoKey) {
  as_tester([] { instance_deactivate_tracked("empty"); });
  EXPECT_FALSE(struct_exists(tracker(), "empty"));
  as_tester([] { instance_deactivate_tracked("none", -4, undefined); });
  EXPECT_FALSE(struct_exists(tracker(), "none"));
}

TEST_F(Tracker, ASecondInitForgetsTheRecordsAndLeavesTheirInstancesAsTheyAre) {
  as_tester([] { deacttrack_init(); });
  const Value a = make<o_button_trk>("a");
  as_tester([&] { instance_deactivate_tracked("k", a); });
  as_tester([] { deacttrack_init(); });
  EXPECT_EQ(struct_names_count(tracker()), 0);
  EXPECT_FALSE(active(a));
  as_tester([] { instance_activate_tracked("k"); });  // the earlier key does nothing
  EXPECT_FALSE(active(a));
  instance_activate_object(a);
  // Reactivating an instance that was destroyed meanwhile is no error.
  as_tester([&] { instance_deactivate_tracked("k", a); });
  instance_activate_object(a);
  instance_destroy(a);
  as_tester([] { instance_activate_tracked("k", true); });
}
