// The code of a record: its constructor and StructCode scopes of it are the innermost code that
// runs until an event, `with` or method is entered within them.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"

using namespace engine;

namespace {

// What struct_code_self() answered, in order.
std::vector<const Struct*> g_seen;
void look() { g_seen.push_back(struct_code_self()); }

// A record whose constructor runs what the test gives it, looking before and after.
class Probe : public Struct {
 public:
  static const StructType& type_info() {
    static const StructType t("Probe", nullptr, {}, struct_factory<Probe>);
    return t;
  }
  Probe() : Struct(type_info()) {}
  explicit Probe(const std::function<void()>& inside) : Struct(type_info()) {
    look();
    inside();
    look();
  }
};

// An object whose create event looks.
class o_sc_actor : public Instance {
 public:
  void on_create() override { look(); }
};

class StructCodeTest : public ::testing::Test {
 protected:
  void SetUp() override { g_seen.clear(); }
  void TearDown() override { engine_reset(); }
};

TEST_F(StructCodeTest, ARecordIsTheCodeWhileItsConstructorRuns) {
  look();
  const Probe* outer = nullptr;
  const Probe* inner = nullptr;
  Ref<Probe> kept;
  Ref<Probe> made = struct_new<Probe>([&] {
    kept = struct_new<Probe>([] {});
    inner = kept.get();
  });
  outer = made.get();
  look();
  ASSERT_EQ(g_seen.size(), 6u);
  EXPECT_EQ(g_seen[0], nullptr);
  EXPECT_EQ(g_seen[1], outer);
  EXPECT_EQ(g_seen[2], inner);
  EXPECT_EQ(g_seen[3], inner);
  EXPECT_EQ(g_seen[4], outer);  // the outer constructor again once the inner one is done
  EXPECT_EQ(g_seen[5], nullptr);
  EXPECT_EQ(detail::struct_code_depth(), 0u);
}

TEST_F(StructCodeTest, EventsWithAndMethodsEnteredWithinRunTheirOwnCode) {
  static const Value obj = object_register<o_sc_actor>("o_sc_actor");
  const Value literal = struct_create();
  Ref<Probe> made = struct_new<Probe>([&] {
    instance_create_depth(0, 0, 0, obj);  // its create event looks
    look();
    with(literal, [] { look(); });
    look();
    method_call(method(literal,
                       [](const Value&, Args) {
                         look();
                         return Value();
                       }),
                Args());
    look();
  });
  const Struct* p = made.get();
  EXPECT_EQ(g_seen, (std::vector<const Struct*>{p, nullptr, p, nullptr, p, nullptr, p, p}));
  // A record made within an event is the innermost code until it is built.
  g_seen.clear();
  with(instance_create_depth(0, 0, 0, obj), [] {
    look();
    Ref<Probe> inside = struct_new<Probe>([] {});
    g_seen.push_back(inside.get());
    look();
  });
  ASSERT_EQ(g_seen.size(), 6u);
  EXPECT_EQ(g_seen[2], g_seen[4]);  // the inner record's constructor looked at itself
  EXPECT_EQ(g_seen[3], g_seen[4]);
  EXPECT_EQ(g_seen[0], nullptr);
  EXPECT_EQ(g_seen[1], nullptr);
  EXPECT_EQ(g_seen[5], nullptr);
}

TEST_F(StructCodeTest, AScopeMarksARecordsCodeAndNests) {
  Ref<Probe> a = struct_new<Probe>();
  Ref<Probe> b = struct_new<Probe>();
  {
    StructCode in_a(*a);
    look();
    {
      StructCode in_b(*b);
      look();
      with(struct_create(), [] { look(); });
    }
    look();
  }
  look();
  EXPECT_EQ(g_seen, (std::vector<const Struct*>{a.get(), b.get(), nullptr, a.get(), nullptr}));
}

TEST_F(StructCodeTest, ARecordOffTheHeapOrAFailedConstructorLeavesNothingBehind) {
  {
    Probe local([] { look(); });
  }
  EXPECT_EQ(g_seen, (std::vector<const Struct*>{nullptr, nullptr, nullptr}));
  EXPECT_THROW(struct_new<Probe>([] { throw std::runtime_error("refused"); }), std::runtime_error);
  EXPECT_EQ(detail::struct_code_depth(), 0u);
  g_seen.clear();
  look();
  EXPECT_EQ(g_seen, (std::vector<const Struct*>{nullptr}));
}

TEST_F(StructCodeTest, NestingPastWhatIsKeptNamesNoRecord) {
  std::vector<Ref<Probe>> records;
  for (int i = 0; i < 70; ++i) records.push_back(struct_new<Probe>());
  std::function<void(size_t)> nest = [&](size_t i) {
    StructCode scope(*records[i]);
    look();
    if (i + 1 < records.size()) nest(i + 1);
    look();
  };
  nest(0);
  ASSERT_EQ(g_seen.size(), 140u);
  for (size_t i = 0; i < 70; ++i) {
    const Struct* expected = i < 64 ? records[i].get() : nullptr;
    EXPECT_EQ(g_seen[i], expected) << i;
    EXPECT_EQ(g_seen[139 - i], expected) << i;
  }
  EXPECT_EQ(detail::struct_code_depth(), 0u);
}

}  // namespace
