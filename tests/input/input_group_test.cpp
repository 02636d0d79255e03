#include "src/input/actions/input_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/method.h"
#include "src/input/actions/input_state.h"
#include "src/text/loctext.h"
#include "tests/core/log/debug_capture.h"
#include "tests/input/input_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// A (root) with children B then C, and D under B; each group has two actions a1, a2, b1, ...
// B and D keep their names out of their descendants' path text.
class InputGroups : public InputTables {
 protected:
  void SetUp() override {
    InputTables::SetUp();
    input_group_create("A", "Group A");
    input_group_create("B", "Group B", "A", undefined, false);
    input_group_create("C", "Group C", "A");
    input_group_create("D", "Group D", "B", false, false);
    for (const char* g : {"a", "b", "c", "d"}) {
      for (const char* n : {"1", "2"}) {
        const std::string id = std::string(g) + n;
        input_create(id, id, std::string(1, static_cast<char>(g[0] - 'a' + 'A')));
      }
    }
  }
  std::vector<std::string> active() {
    std::vector<std::string> out;
    for (const Value& v : array_items(INPUTS_ACTIVE)) out.push_back(string(v));
    return out;
  }
  std::vector<std::string> messages(const DebugCapture& c) {
    std::vector<std::string> out;
    for (const std::string& line : c.lines) out.push_back(echo_message(line));
    return out;
  }
};

using Strings = std::vector<std::string>;

TEST_F(InputGroups, TheTreeListsChildrenBreadthFirstWithDepths) {
  EXPECT_EQ(str(input_group_get_children("A")), "[ \"B\",\"C\",\"D\" ]");
  EXPECT_EQ(str(input_group_get_children("A", false)), "[ \"B\",\"C\" ]");
  EXPECT_EQ(str(input_group_get_children("B")), "[ \"D\" ]");
  EXPECT_EQ(str(input_group_get_children("D")), "[  ]");
  EXPECT_EQ(input_group_get_parent("A"), "");
  EXPECT_EQ(input_group_get_parent("D"), "B");
  EXPECT_EQ(input_group_get_depth("A"), 0);
  EXPECT_EQ(input_group_get_depth("B"), 1);
  EXPECT_EQ(input_group_get_depth("D"), 2);
  EXPECT_EQ(input_get_depth("d1"), 2);
  EXPECT_EQ(str(input_group_get_inputs("C")), "[ \"c1\",\"c2\" ]");
  // The non-recursive listing is the group's own array.
  EXPECT_TRUE(input_group_get_children("A", false).same(input_group_get("A")["children"]));
  // The recursive one goes level by level: children of the first child before grandchildren
  // of the second.
  input_group_create("E", "Group E", "C");
  input_group_create("F", "Group F", "D");
  EXPECT_EQ(str(input_group_get_children("A")), "[ \"B\",\"C\",\"D\",\"E\",\"F\" ]");
}

TEST_F(InputGroups, PathTextJoinsTheShownAncestors) {
  EXPECT_EQ(input_group_get_path_text("A"), "Group A");
  // B hides its name from descendants; D's own name shows even though D hides it too.
  EXPECT_EQ(input_group_get_path_text("D"), "Group A / Group D");
  EXPECT_EQ(input_group_get_path_text("B"), "Group A / Group B");
  const Value text =
      method_call_with(static_get(input_group_get("C"))["get_path_text"], input_group_get("C"), {});
  EXPECT_EQ(text, Value("Group A / Group C"));
}

TEST_F(InputGroups, NamesAreLocalisedOrRawOrUnknown) {
  input_group_create("dev", "Dev Raw", "", true);
  EXPECT_EQ(input_group_get_name("dev"), "Dev Raw");
  EXPECT_TRUE(input_group_is_developer("dev"));
  EXPECT_EQ(input_group_get_name("nothing"), "UNKNOWN");
  EXPECT_TRUE(input_group_get("nothing").is_undefined());
  loctext_setup("Group C", "Third Group");
  EXPECT_EQ(input_group_get_name("C"), "Third Group");
  loctext_delete("Group C");
  input_group_create("hidden", "h", "", false, true, false);
  EXPECT_TRUE(input_group_is_hidden("hidden"));
  EXPECT_FALSE(input_group_is_hidden("A"));
}

TEST_F(InputGroups, CreatingAnExistingGroupOrParentChangesNothing) {
  input_group_create("B", "Other name", "C", true, true, false);
  const Value b = input_group_get("B");
  EXPECT_EQ(b["name"], Value("Group B"));
  EXPECT_EQ(b["parent"], Value("A"));
  EXPECT_EQ(b["developer"], Value(false));
  EXPECT_EQ(b["name_visible"], Value(false));
  auto& g = static_cast<InputGroup&>(b.struct_ref());
  EXPECT_EQ(g.set_parent("A"), Value(false));
  input_group_set_parent("B", "A");
  EXPECT_EQ(str(input_group_get_children("A", false)), "[ \"B\",\"C\" ]");
  // Adding an action twice keeps one entry.
  input_group_add_input("C", "c1");
  EXPECT_EQ(str(input_group_get_inputs("C")), "[ \"c1\",\"c2\" ]");
}

TEST_F(InputGroups, AnUnknownParentOrAChildTwiceFailsTheAssertion) {
  EXPECT_EQ(failure_of([] { input_group_create("X", "X", "missing"); }),
            "Error: Assertion failed.");
  EXPECT_TRUE(input_group_get("X").is_undefined());
  // Moving D back under a parent that already lists it fails the second assertion.
  auto& d = static_cast<InputGroup&>(input_group_get("D").struct_ref());
  d.set_parent("C");
  EXPECT_EQ(input_group_get_parent("D"), "C");
  EXPECT_EQ(failure_of([&] { d.set_parent("B"); }), "Error: Assertion failed.");
}

TEST_F(InputGroups, ActivatingAGroupActivatesItAndItsAncestorsWithEchoLines) {
  input_set_active("c1", true);
  input_set_active("d2", true);
  DebugCapture capture;
  input_group_set_active_state("B");
  EXPECT_EQ(active(), (Strings{"b1", "b2", "a1", "a2"}));
  EXPECT_EQ(messages(capture), (Strings{
                                   "Updating state of input group B to true ",
                                   "  Setting input b1 to true ",
                                   "  Setting input b2 to true ",
                                   "Updating state of input group A to true ",
                                   "  Setting input a1 to true ",
                                   "  Setting input a2 to true ",
                               }));
  // Additive: only C's own actions change; A is not walked.
  capture.lines.clear();
  input_group_set_active_state("C", true, true);
  EXPECT_EQ(active(), (Strings{"b1", "b2", "a1", "a2", "c1", "c2"}));
  EXPECT_EQ(messages(capture),
            (Strings{"Updating state of input group C to true ", "  Setting input c1 to true ",
                     "  Setting input c2 to true "}));
  // Deactivating additively leaves the others; deactivating B plainly leaves nothing active.
  input_group_set_active_state("C", false, true);
  EXPECT_EQ(active(), (Strings{"b1", "b2", "a1", "a2"}));
  input_group_set_active_state("B", false);
  EXPECT_EQ(active(), Strings{});
  // The actions of child groups are never touched.
  input_group_set_active_state("A");
  EXPECT_EQ(active(), (Strings{"a1", "a2"}));
}

TEST_F(InputGroups, DeactivationByGroupClearsTheActionsItDrops) {
  input_group_set_active_state("D");
  input_set_pressed("a1");
  input_set_pressed("d1");
  input_group_set_active_state("C");
  EXPECT_FALSE(input_pressed("d1", true));
  EXPECT_FALSE(input_is_active("d1"));
  // a1 was deactivated and activated again on the way: its press is gone too.
  EXPECT_TRUE(input_is_active("a1"));
  EXPECT_FALSE(input_pressed("a1", true));
}

}  // namespace
