#include "src/core/instances/instance_organizing.h"

#include <gtest/gtest.h>

#include "engine/core/ds.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"

using namespace engine;
using namespace skirmada;

namespace {

class o_box : public Instance {
 public:
  Value width = 0, height = 0;
};

class Arrangement : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    object_register<o_box>("o_box_arrange",
                           {.vars = {ENGINE_VAR(o_box, width), ENGINE_VAR(o_box, height)}});
  }
  void SetUp() override { list = ds_list_create(); }
  void TearDown() override {
    ds_list_destroy(list);
    engine_reset();
  }
  o_box& box(double w, double h) {
    const Value id = instance_create_depth(0, 0, 0, object_of<o_box>());
    ds_list_add(list, id);
    auto* b = instance_get<o_box>(id);
    b->width = w;
    b->height = h;
    return *b;
  }
  Value list;
};

}  // namespace

TEST_F(Arrangement, RowAlongTheLine) {
  o_box& a = box(20, 10);
  o_box& b = box(40, 10);
  struct Case {
    double halign;
    double ax, bx, result;
  };
  const Case cases[] = {
      {0, 110, 150, 180},
      {1, 75, 115, 145},
      {2, 90, 50, 20},
      {7, 110, 150, 180},  // another value runs forward like 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(organize_instances_into_row(list, 100, 0, 10, c.halign), c.result) << c.halign;
    EXPECT_EQ(a.x, c.ax) << c.halign;
    EXPECT_EQ(b.x, c.bx) << c.halign;
  }
  // Repeating the call puts everything in the same place.
  organize_instances_into_row(list, 100, 0, 10);
  EXPECT_EQ(organize_instances_into_row(list, 100, 0, 10), 180);
  EXPECT_EQ(a.x, 110);
}

TEST_F(Arrangement, RowAcrossTheLine) {
  o_box& a = box(20, 30);
  const double expected[][2] = {{0, 215}, {2, 185}, {1, 200}, {5, 200}};
  for (auto& e : expected) {
    organize_instances_into_row(list, 0, 200, 10, 0, e[0]);
    EXPECT_EQ(a.y, e[1]) << e[0];
  }
  organize_instances_into_row(list, 0, 200, 10);  // the default is the middle
  EXPECT_EQ(a.y, 200);
}

TEST_F(Arrangement, ColumnStacksDownwardsCentredOnX) {
  o_box& a = box(20, 30);
  o_box& b = box(40, 10);
  EXPECT_EQ(organize_instances_into_column(list, 50, 100, 5), 150);
  EXPECT_EQ(a.y, 115);
  EXPECT_EQ(b.y, 140);
  EXPECT_EQ(a.x, 50);
  EXPECT_EQ(b.x, 50);
  EXPECT_EQ(organize_instances_into_column(list, 50, 100, 5, 0, 2), 50);
  EXPECT_EQ(a.y, 85);
  EXPECT_EQ(b.y, 60);
  EXPECT_EQ(a.x, 60);
  EXPECT_EQ(b.x, 70);
}

TEST_F(Arrangement, EmptyListsAndMissingEntries) {
  EXPECT_EQ(organize_instances_into_row(list, 100, 0, 10), 100);
  EXPECT_EQ(organize_instances_into_row(list, 100, 0, 10, 2), 100);
  o_box& a = box(20, 10);
  ds_list_add(list, -4);
  const Value gone = instance_create_depth(0, 0, 0, object_of<o_box>());
  ds_list_add(list, gone);
  instance_destroy(gone);
  o_box& b = box(40, 10);
  instance_deactivate_object(b.id.value());
  EXPECT_EQ(organize_instances_into_row(list, 100, 0, 10, 1), 120);
  EXPECT_EQ(a.x, 100);  // alone in the run, centred
  EXPECT_EQ(b.x, 0);    // deactivated: not placed
}

TEST_F(Arrangement, AnObjectEntryPlacesEachOfItsInstances) {
  o_box& a = box(20, 10);
  o_box& b = box(20, 10);
  ds_list_clear(list);
  ds_list_add(list, object_of<o_box>());
  EXPECT_EQ(organize_instances_into_row(list, 0, 0, 0), 40);
  EXPECT_EQ(a.x, 10);
  EXPECT_EQ(b.x, 30);
}
