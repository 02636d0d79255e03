#include "src/core/geometry/vec2.h"

#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "src/core/geometry/vec3.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr double kSingle = 1e-5;  // the direction built-ins work in single precision

Ref<Vec2> vec(double x, double y) { return struct_new<Vec2>(x, y); }

#define EXPECT_VEC(v, ex, ey)                  \
  do {                                         \
    EXPECT_NEAR((v)->x.real(), (ex), kSingle); \
    EXPECT_NEAR((v)->y.real(), (ey), kSingle); \
  } while (0)

class Vec2Test : public ::testing::Test {
 protected:
  void TearDown() override { vec2_perspective_ratio_set(1); }
};

TEST_F(Vec2Test, NormalizeMakesANewUnitVectorFromTheDirection) {
  auto v = vec(3, 4);
  Value n = v->normalize();
  EXPECT_NEAR(n["x"].real(), 0.6, kSingle);
  EXPECT_NEAR(n["y"].real(), 0.8, kSingle);
  EXPECT_EQ(instanceof (n), Value("Vec2"));
  EXPECT_EQ(v->x, Value(3));
  EXPECT_EQ(v->y, Value(4));
  Value z = vec(0, 0)->normalize();
  EXPECT_EQ(z["x"], Value(1));
  EXPECT_EQ(z["y"], Value(0));
}

TEST_F(Vec2Test, ComponentArithmeticInPlace) {
  auto a = vec(1, 2);
  a->add(Value(vec(10, 20)));
  EXPECT_VEC(a, 11, 22);
  auto s = vec(1, 2);
  s->subtract(Value(vec(10, 20)));
  EXPECT_VEC(s, -9, -18);
  auto m = vec(1, 2);
  m->multiply(Value(vec(10, 20)));
  EXPECT_VEC(m, 10, 40);
  // Any struct with x and y will do, the vector itself included.
  m->add(struct_create({{"x", 1}, {"y", -1}}));
  EXPECT_VEC(m, 11, 39);
  m->add(Value(m));
  EXPECT_VEC(m, 22, 78);
}

TEST_F(Vec2Test, ArithmeticOnMissingPartsRaisesAfterWritingWhatCame) {
  auto v = vec(1, 2);
  EXPECT_THROW(v->add(struct_create({{"x", 5}})), EngineThrow);
  EXPECT_EQ(v->x, Value(6));  // x was written before y failed
  EXPECT_EQ(v->y, Value(2));
  auto empty = struct_new<Vec2>();
  EXPECT_TRUE(is_undefined(empty->x));
  EXPECT_THROW(empty->normalize(), EngineThrow);
  EXPECT_THROW(empty->rotate(90), EngineThrow);
}

TEST_F(Vec2Test, AccelerateWithDirectionAndCap) {
  auto a = vec(0, 0);
  a->accelerate(2);
  EXPECT_VEC(a, 2, 0);
  auto b = vec(3, 4);
  b->accelerate(-5);
  EXPECT_VEC(b, 0, 0);
  auto c = vec(3, 0);
  c->accelerate(4, 90, 4);
  EXPECT_VEC(c, 2.4, -3.2);
  auto d = vec(3, 0);
  d->accelerate(1, 0, 4);  // exactly at the cap: left alone
  EXPECT_VEC(d, 4, 0);
  auto e = vec(0, 3);
  e->accelerate(1, pointer_null);  // the null pointer means "own direction" too
  EXPECT_VEC(e, 0, 4);
  auto f = vec(0, 0);
  f->accelerate(10, 180, undefined);
  EXPECT_VEC(f, -10, 0);
}

TEST_F(Vec2Test, MovePerspectiveOnTheSquashedGround) {
  struct Case {
    double distance, direction, ex, ey;
  };
  const Case cases[] = {{10, 0, 10, 0},
                        {10, 90, 0, -5},
                        {10, 270, 0, 5},
                        {10, 180, -10, 0},
                        {10, 45, 4.47214, -4.47214},
                        {0, 90, 0, 0},
                        {-10, 90, 0, 0},
                        {0.000005, 0, 0, 0}};
  for (const Case& c : cases) {
    auto v = vec(0, 0);
    v->move_perspective(c.distance, c.direction, 0.5);
    EXPECT_VEC(v, c.ex, c.ey);
  }
  // The global ratio applies when none is given; a given ratio wins over it.
  auto g = vec(0, 0);
  g->move_perspective(10, 90);
  EXPECT_VEC(g, 0, -10);
  vec2_perspective_ratio_set(0.5);
  EXPECT_EQ(VEC2_PERSPECTIVE_RATIO, Value(0.5));
  auto h = vec(0, 0);
  h->move_perspective(10, 90);
  EXPECT_VEC(h, 0, -5);
  auto i = vec(0, 0);
  i->move_perspective(10, 90, 1);
  EXPECT_VEC(i, 0, -10);
  // Without a ratio at all, the ground function meets undefined and fails.
  vec2_perspective_ratio_set();
  EXPECT_TRUE(is_undefined(VEC2_PERSPECTIVE_RATIO));
  EXPECT_THROW(vec(0, 0)->move_perspective(10, 90), EngineThrow);
  vec(0, 0)->move_perspective(0, 90);  // no move, so no ratio needed
}

TEST_F(Vec2Test, MovePerspectiveWithRatioOneMatchesAccelerate) {
  for (double d = 0; d < 360; d += 17) {
    auto a = vec(1, 2), b = vec(1, 2);
    a->move_perspective(10, d);
    b->accelerate(10, d);
    EXPECT_VEC(a, b->x.real(), b->y.real());
  }
}

TEST_F(Vec2Test, RotateCounterClockwiseOnScreen) {
  auto a = vec(1, 0);
  a->rotate(90);
  EXPECT_VEC(a, 0, -1);
  auto b = vec(3, 4);
  b->rotate(180);
  EXPECT_VEC(b, -3, -4);
  auto z = vec(0, 0);
  z->rotate(45);
  EXPECT_VEC(z, 0, 0);
}

TEST(Vec3, StoresItsComponentsAsGiven) {
  auto v = struct_new<Vec3>(1, 2);
  EXPECT_EQ(v->x, Value(1));
  EXPECT_EQ(v->y, Value(2));
  EXPECT_TRUE(is_undefined(v->z));
  Value as_value(v);
  EXPECT_EQ(as_value["y"], Value(2));
  EXPECT_EQ(instanceof (as_value), Value("Vec3"));
}

}  // namespace
