// Cells added while their handlers change the registry: each cell and its parent are the frames
// that looking their ids up finds at that moment, even when the frame just parsed or the parent
// the cells began with is no longer the one registered under its id.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class CellsLookup : public TrellaneTest {
 protected:
  std::vector<std::string> cell_ids(const Trellane& f) {
    std::vector<std::string> out;
    for (double i = 0; i < array_length(f.cells); ++i) {
      out.push_back(string(array_get(f.cells, i)["id"]));
    }
    return out;
  }
};

TEST_F(CellsLookup, ACellRenamedByItsCreationIsNotFoundAndNotAdded) {
  make(def({{"id", "p"}, {"size", pair(100, 100)}}));
  const Value rename = fn([](const Value& self, Args) {
    self.struct_obj()->set("id", Value("renamed"));
    return Value();
  });
  tl_add_cells("p", arr({def({{"id", "a"}, {"on_create", rename}}), def({{"id", "b"}})}));
  EXPECT_EQ(cell_ids(frame("p")), (std::vector<std::string>{"b"}));
  EXPECT_TRUE(frame("a").parent.is_undefined());
  EXPECT_FALSE(tl_exists("renamed"));
}

TEST_F(CellsLookup, TheLaterCellsGoToTheFrameRegisteredUnderTheParentsIdWhenTheyAreAdded) {
  make(def({{"id", "p"}, {"size", pair(100, 100)}}));
  const Value first = frame("p").self();
  // The first cell's creation puts another frame in the parent's place, before the cell is added.
  const Value replace = fn([](const Value&, Args) {
    tl_destroy("p");
    tl_parse(def({{"id", "p"}, {"size", pair(50, 50)}}));
    return Value();
  });
  tl_add_cells("p", arr({def({{"id", "a"}, {"on_create", replace}}), def({{"id", "b"}})}));
  Trellane& now = frame("p");
  EXPECT_FALSE(now.self().same(first));
  EXPECT_EQ(cell_ids(now), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(array_length(struct_cast<Trellane>(first)->cells), 0);
}

TEST_F(CellsLookup, ACellAddedAfterItsParentWentFailsAsAnUnregisteredParent) {
  make(def({{"id", "p"}, {"size", pair(100, 100)}}));
  const Value destroy_parent = fn([](const Value&, Args) {
    tl_destroy("p");
    return Value();
  });
  const std::string error = error_of([&] {
    tl_add_cells("p", arr({def({{"id", "a"}, {"on_create", destroy_parent}}), def({{"id", "b"}})}));
  });
  EXPECT_NE(error.find("is not a registered trellane"), std::string::npos) << error;
  EXPECT_FALSE(tl_exists("p"));
}

}  // namespace
