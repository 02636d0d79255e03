/*
 * Checks the handle-based containers (lists, maps, priority queues, grids, queues and stacks) and
 * their JSON form through the built-in functions. Containers are named by plain reals, so a test
 * creates one, edits it, reads it back and destroys it by number. An entry owns a nested container
 * only where it has been marked, and many tests prove ownership by asking ds_exists after a
 * destroy. The helpers at the top turn lists into vectors or texts and raised errors into strings,
 * so that results can be compared in one step. Handles and the random seed are shared by the whole
 * process, hence the probes and explicit seeding in some tests.
 */
#include "engine/core/ds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds_json.h"
#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "tests/engine/core/builtin_cases.h"

using namespace engine;

namespace {

// The entries of a list, in order.
std::vector<Value> items(double list) {
  std::vector<Value> out;
  // The index is a double because the built-ins take reals; whole numbers of this size are exact
  // in it.
  for (double i = 0; i < ds_list_size(list); ++i) out.push_back(ds_list_find_value(list, i));
  return out;
}

// Turning the entries into text makes mixed lists easy to compare, but it drops their kind: the
// number 1 and the string "1" both read "1". Tests that care about the kind compare the values
// themselves.
std::vector<std::string> texts(double list) {
  std::vector<std::string> out;
  for (const Value& v : items(list)) out.push_back(string(v));
  return out;
}

// The caller owns the new list and has to destroy it. Entries start unmarked, so a handle among
// the values is just a number until the test marks it.
double list_of(std::initializer_list<Value> values) {
  double l = ds_list_create();
  for (const Value& v : values) ds_list_add(l, v);
  return l;
}

// A real as the map encoder writes it.
std::string six_decimals(double d) {
  // The largest double has 309 digits before the point; with a sign, the point, six decimals and
  // the closing zero it takes 318 bytes, so 512 hold any result.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.6f", d);
  return buf;
}

// The message of the engine error that f raises, or "" when it raises none.
std::string error_of(const std::function<void()>& f) {
  // Only an EngineError is turned into text. Any other exception passes through and fails the test
  // that called this.
  try {
    f();
  } catch (const EngineError& e) {
    return e.message();
  }
  return "";
}

// ---- Handles --------------------------------------------------------------------------------

struct Kind {
  const char* name;
  // The code that ds_exists needs beside the handle, since a handle alone doesn't say which kind
  // of container it names.
  double type;
  // A plain function pointer without parameters, so a container whose creation needs arguments
  // goes in as a lambda that captures nothing, as the 2 by 2 grid does.
  double (*create)();
  void (*destroy)(const Value&);
  // Any call that must raise on a dead handle. The function it calls is the one named at the start
  // of message, so the two have to be changed together.
  std::function<void(const Value&)> use;
  const char* message;  // what using a dead handle says, with %d for the handle
};

// GoogleTest finds this by its name and parameter types and prints the case name on failure, in
// place of the raw bytes of the struct.
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

class DsKinds : public ::testing::TestWithParam<Kind> {};

// Destroys one container, creates five more of the same kind and checks that none of them takes
// over the old number. If numbers were handed out again, a stale handle would silently reach
// somebody else's container instead of raising.
TEST_P(DsKinds, DestroyedHandleStaysDeadAfterNewCreations) {
  const Kind& k = GetParam();
  double old = k.create();
  EXPECT_TRUE(ds_exists(old, k.type));
  k.destroy(old);
  EXPECT_FALSE(ds_exists(old, k.type));

  std::vector<double> made;
  for (int i = 0; i < 5; ++i) made.push_back(k.create());
  for (double id : made) {
    EXPECT_NE(id, old);
    // Growing ids are a stronger demand than different ones. The JSON tests further down lean on
    // it when they look for leftovers between two probe ids.
    EXPECT_GT(id, old);
    EXPECT_TRUE(ds_exists(id, k.type));
  }
  EXPECT_FALSE(ds_exists(old, k.type));
  std::string expected = k.message;
  // The 2 is the length of "%d". For list handle 12 the expected text becomes "ds_list_add :: list
  // 12 does not exist".
  expected.replace(expected.find("%d"), 2, string_real(old));
  EXPECT_EQ(error_of([&] { k.use(old); }), expected);
  // Destroying twice raises too. Only the ending is compared, because the table holds the full
  // text for the use function and not for destroy.
  EXPECT_EQ(error_of([&] { k.destroy(old); }).find(" does not exist") != std::string::npos, true);
  for (double id : made) k.destroy(id);
}

// One row for each kind. The last lambda makes the name the suffix of the test name, so names must
// be unique and hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, DsKinds,
    ::testing::Values(Kind{"list", ds_type_list, ds_list_create, ds_list_destroy,
                           [](const Value& id) { ds_list_add(id, 1); },
                           "ds_list_add :: list %d does not exist"},
                      Kind{"map", ds_type_map, ds_map_create, ds_map_destroy,
                           [](const Value& id) { ds_map_find_value(id, "a"); },
                           "ds_map_find_value :: map %d does not exist"},
                      Kind{"priority", ds_type_priority, ds_priority_create, ds_priority_destroy,
                           [](const Value& id) { ds_priority_add(id, 1, 1); },
                           "ds_priority_add :: priority queue %d does not exist"},
                      Kind{"grid", ds_type_grid, [] { return ds_grid_create(2, 2); },
                           ds_grid_destroy, [](const Value& id) { ds_grid_get(id, 0, 0); },
                           "ds_grid_get :: grid %d does not exist"},
                      Kind{"queue", ds_type_queue, ds_queue_create, ds_queue_destroy,
                           [](const Value& id) { ds_queue_enqueue(id, 1); },
                           "ds_queue_enqueue :: queue %d does not exist"},
                      Kind{"stack", ds_type_stack, ds_stack_create, ds_stack_destroy,
                           [](const Value& id) { ds_stack_push(id, 1); },
                           "ds_stack_push :: stack %d does not exist"}),
    [](const auto& info) { return std::string(info.param.name); });

// ds_exists is the one question that may be asked about any value: a wrong kind, a wrong type code
// or a dead handle gives false, where the other built-ins raise.
TEST(DsExists, AnswersFalseForAnythingThatIsNoLiveContainer) {
  double l = ds_list_create();
  EXPECT_TRUE(ds_exists(l, ds_type_list));
  // The kind of number doesn't matter, just its value, so a 64-bit integer names the same list as
  // the real does.
  EXPECT_TRUE(ds_exists(Value::int64(static_cast<int64_t>(l)), ds_type_list));
  EXPECT_TRUE(ds_exists(l + 0.000001, ds_type_list));  // within the tolerance of the handle
  EXPECT_FALSE(ds_exists(Value(), ds_type_list));
  EXPECT_FALSE(ds_exists(Value(string_real(l)), ds_type_list));  // a string is no handle
  EXPECT_FALSE(ds_exists(struct_create(), ds_type_list));
  EXPECT_FALSE(ds_exists(-1, ds_type_list));
  EXPECT_FALSE(ds_exists(NaN, ds_type_list));
  EXPECT_FALSE(ds_exists(l, Value()));
  // The type codes run from 1 to 6, so 99 names no kind of container.
  EXPECT_FALSE(ds_exists(l, 99));
  // This is far outside the range of a 64-bit integer, where a bare C++ cast has no defined
  // result, yet the answer has to be a plain false.
  EXPECT_FALSE(ds_exists(1e300, ds_type_list));
  ds_list_destroy(l);
  EXPECT_FALSE(ds_exists(l, ds_type_list));
}

// The numbers themselves are part of the interface: the table of cases near the end passes 1 and 2
// to ds_exists as literals.
TEST(DsExists, TypeCodes) {
  EXPECT_EQ(ds_type_map, 1);
  EXPECT_EQ(ds_type_list, 2);
  EXPECT_EQ(ds_type_stack, 3);
  EXPECT_EQ(ds_type_queue, 4);
  EXPECT_EQ(ds_type_grid, 5);
  EXPECT_EQ(ds_type_priority, 6);
}

// The message shows the value as text where the number of a handle would stand, so undefined and
// "abc" appear in it as they are.
TEST(DsHandles, NonNumericHandleRaisesNamingTheValue) {
  EXPECT_EQ(error_of([] { ds_list_size(Value()); }),
            "ds_list_size :: list undefined does not exist");
  EXPECT_EQ(error_of([] { ds_map_size("abc"); }), "ds_map_size :: map abc does not exist");
}

// ---- Lists ----------------------------------------------------------------------------------

TEST(DsList, AddSizeEmptyClear) {
  double l = ds_list_create();
  EXPECT_TRUE(ds_list_empty(l));
  ds_list_add(l, 1);
  // One call may add several entries, in argument order and of mixed kinds; undefined counts as an
  // entry as well, which makes five with the first.
  ds_list_add(l, "two", 3, Value(), true);
  EXPECT_EQ(ds_list_size(l), 5);
  EXPECT_FALSE(ds_list_empty(l));
  EXPECT_THAT(texts(l), ::testing::ElementsAre("1", "two", "3", "undefined", "true"));
  // The same call with the values given as a block: both entries are added one after the other, so
  // the size goes from 5 to 7.
  const Value more[] = {7, 8};
  ds_list_add(l, Args(more));
  EXPECT_EQ(ds_list_size(l), 7);
  ds_list_clear(l);
  EXPECT_TRUE(ds_list_empty(l));
  // Clearing removes the entries and not the list, so the handle stays valid and can be filled
  // again.
  EXPECT_TRUE(ds_exists(l, ds_type_list));
  ds_list_destroy(l);
}

TEST(DsList, ViewReadsTheValuesAsFindValueDoes) {
  double l = ds_list_create();
  ds_list_add(l, 10, "twenty", Value());
  ds_list_insert(l, 0, 5);
  const DsListView view(l);
  ASSERT_EQ(view.size(), 4u);
  // Four entries and six positions: 0 to 3 hold values, 4 and 5 lie past the end.
  for (size_t i = 0; i < 6; ++i) {  // past the end as well: undefined, as find_value gives
    EXPECT_TRUE(view[i].same(ds_list_find_value(l, static_cast<double>(i)))) << i;
  }
  EXPECT_TRUE(view[4].is_undefined());
  EXPECT_EQ(DsListView(ds_list_create()).size(), 0u);
  ds_list_destroy(l);
  // The braces matter: DsListView(l) as a statement would declare a new variable l instead of
  // building a view from the handle.
  EXPECT_THROW(DsListView{l}, EngineError);
}

// One edit applied to a fresh list of 10, 20 and 30, with the texts of the entries expected
// afterwards.
struct ListEdit {
  const char* what;
  std::function<void(double)> edit;
  std::vector<std::string> after;  // starting from 10, 20, 30
};

void PrintTo(const ListEdit& e, std::ostream* os) { *os << e.what; }

// Adds nothing to its base; it exists so that the table below can be bound to the test by name.
class DsListEdits : public ::testing::TestWithParam<ListEdit> {};

TEST_P(DsListEdits, ChangesTheListAsTheEngineDoes) {
  double l = list_of({10, 20, 30});
  GetParam().edit(l);
  EXPECT_EQ(texts(l), GetParam().after);
  ds_list_destroy(l);
}

// The rows pin down how the edits differ beyond the end of three entries. Setting index 5 fills 3
// and 4 with 0 and gives six entries, replacing at 3 does nothing, and inserting works at 3, which
// appends, but not at 4. Fractions are cut down to the position below, so 1.9 means 1, and a
// negative index changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, DsListEdits,
    ::testing::Values(
        ListEdit{"set_inside", [](double l) { ds_list_set(l, 1, "x"); }, {"10", "x", "30"}},
        ListEdit{"set_past_end_pads_with_zero",
                 [](double l) { ds_list_set(l, 5, "x"); },
                 {"10", "20", "30", "0", "0", "x"}},
        ListEdit{"set_at_end_appends",
                 [](double l) { ds_list_set(l, 3, "x"); },
                 {"10", "20", "30", "x"}},
        ListEdit{
            "set_negative_nothing", [](double l) { ds_list_set(l, -1, "x"); }, {"10", "20", "30"}},
        ListEdit{
            "set_fraction_floored", [](double l) { ds_list_set(l, 1.9, "x"); }, {"10", "x", "30"}},
        ListEdit{"replace_inside", [](double l) { ds_list_replace(l, 2, "x"); }, {"10", "20", "x"}},
        ListEdit{"replace_outside_nothing",
                 [](double l) { ds_list_replace(l, 3, "x"); },
                 {"10", "20", "30"}},
        ListEdit{"delete_closes_gap", [](double l) { ds_list_delete(l, 0); }, {"20", "30"}},
        ListEdit{"delete_last", [](double l) { ds_list_delete(l, 2); }, {"10", "20"}},
        ListEdit{"delete_outside_nothing",
                 [](double l) {
                   // Valid positions are 0 to 2, so these are the nearest misses on either side.
                   ds_list_delete(l, 3);
                   ds_list_delete(l, -1);
                 },
                 {"10", "20", "30"}},
        ListEdit{
            "insert_front", [](double l) { ds_list_insert(l, 0, "x"); }, {"x", "10", "20", "30"}},
        ListEdit{
            "insert_middle", [](double l) { ds_list_insert(l, 1, "x"); }, {"10", "x", "20", "30"}},
        ListEdit{"insert_at_size_appends",
                 [](double l) { ds_list_insert(l, 3, "x"); },
                 {"10", "20", "30", "x"}},
        ListEdit{"insert_past_end_nothing",
                 [](double l) { ds_list_insert(l, 4, "x"); },
                 {"10", "20", "30"}},
        ListEdit{"sort_descending", [](double l) { ds_list_sort(l, false); }, {"30", "20", "10"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(DsList, FindValueAndIndex) {
  Value arr = array_of({1});
  // One entry of each kind that a search compares differently: numbers within a tolerance, strings
  // by text, arrays by identity, and undefined, which can be found as well.
  double l = list_of({5, "five", 2.5, arr, Value()});
  EXPECT_EQ(ds_list_find_value(l, 0), 5);
  // 1.7 is cut down to 1, the position of "five".
  EXPECT_EQ(ds_list_find_value(l, 1.7), "five");
  EXPECT_TRUE(ds_list_find_value(l, 5).is_undefined());
  EXPECT_TRUE(ds_list_find_value(l, -1).is_undefined());
  EXPECT_TRUE(ds_list_find_value(l, NaN).is_undefined());

  EXPECT_EQ(ds_list_find_index(l, 5), 0);
  EXPECT_EQ(ds_list_find_index(l, 5.000001), 0);  // within the engine's tolerance
  EXPECT_EQ(ds_list_find_index(l, "five"), 1);
  EXPECT_EQ(ds_list_find_index(l, "5"), -1);  // a string never equals a number
  EXPECT_EQ(ds_list_find_index(l, 2.5), 2);
  EXPECT_EQ(ds_list_find_index(l, arr), 3);
  // A new array with equal contents is another array, so the search passes over the one at
  // position 3.
  EXPECT_EQ(ds_list_find_index(l, array_of({1})), -1);  // arrays by identity
  EXPECT_EQ(ds_list_find_index(l, Value()), 4);
  EXPECT_EQ(ds_list_find_index(l, 6), -1);
  // This second 5 lands at position 5 and the search still has to stop at position 0.
  ds_list_add(l, 5);
  EXPECT_EQ(ds_list_find_index(l, 5), 0);  // the first one
  ds_list_destroy(l);
}

TEST(DsList, SortPutsNumbersBeforeStringsAndKeepsMarksWithEntries) {
  // The place of this handle among the sorted numbers depends on how many maps were created
  // before, which is why the test looks it up instead of naming a position.
  double inner = ds_map_create();
  double l = list_of({"pear", 3, inner, "apple", -1, true, 2.5});
  ds_list_mark_as_map(l, 2);
  ds_list_sort(l, true);
  // true counts as 1; the map handle is a number too.
  std::vector<Value> got = items(l);
  // Five of the seven entries are numeric: 3, the handle, -1, true and 2.5. The two strings follow
  // them at positions 5 and 6.
  std::vector<Value> numbers(got.begin(), got.begin() + 5);
  EXPECT_EQ(got[5], "apple");
  EXPECT_EQ(got[6], "pear");
  for (size_t i = 1; i < numbers.size(); ++i)
    EXPECT_LE(numbers[i - 1].number(), numbers[i].number());
  double where = ds_list_find_index(l, inner);
  // Checks each position, so a mark left behind at index 2 fails as surely as a lost one.
  for (double i = 0; i < ds_list_size(l); ++i) EXPECT_EQ(ds_list_is_map(l, i), i == where);

  ds_list_sort(l, false);
  got = items(l);
  // Descending order turns the groups round as well: strings come first, from "pear" to "apple",
  // and the smallest number, -1, ends the list.
  EXPECT_EQ(got[0], "pear");
  EXPECT_EQ(got[1], "apple");
  EXPECT_EQ(got[6], -1);
  EXPECT_TRUE(ds_list_is_map(l, ds_list_find_index(l, inner)));
  ds_list_destroy(l);
  // The map goes with the list only because its mark survived both sorts.
  EXPECT_FALSE(ds_exists(inner, ds_type_map));
}

// Two arrays have no order between them, so they count as equal and must stay in the order in
// which they were added, behind the numbers.
TEST(DsList, SortIsStableForEqualEntries) {
  Value a = array_of({}), b = array_of({});
  double l = list_of({a, 2, b, 1});
  ds_list_sort(l, true);
  std::vector<Value> got = items(l);
  EXPECT_EQ(got[0], 1);
  EXPECT_EQ(got[1], 2);
  // Both arrays are empty and would read alike as text; same tells which one of the two it is.
  EXPECT_TRUE(got[2].same(a));
  EXPECT_TRUE(got[3].same(b));
  ds_list_destroy(l);
}

TEST(DsList, ShuffleKeepsTheEntriesAndReachesEveryOrder) {
  // Three entries have 3! = 6 orders. With a fair shuffle the chance that a given order is missing
  // after 300 rounds is (5/6)^300, about 2 in 10^24, and the fixed seed makes each run repeat the
  // last.
  random_set_seed(7);
  double l = list_of({1, 2, 3});
  std::set<std::vector<std::string>> orders;
  for (int i = 0; i < 300; ++i) {
    ds_list_shuffle(l);
    std::vector<std::string> t = texts(l);
    // A copy is sorted for the check on the contents, because the unsorted texts are what the set
    // of orders needs.
    std::vector<std::string> sorted = t;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_THAT(sorted, ::testing::ElementsAre("1", "2", "3"));
    orders.insert(t);
  }
  EXPECT_EQ(orders.size(), 6u);
  ds_list_destroy(l);

  // The same seed gives the same order.
  auto shuffled = [] {
    // Seeding inside the lambda starts both calls from the same state. Seeded once outside, the
    // second call would continue the sequence and could give another order.
    random_set_seed(99);
    double s = list_of({1, 2, 3, 4, 5, 6, 7, 8});
    ds_list_shuffle(s);
    std::vector<std::string> t = texts(s);
    ds_list_destroy(s);
    return t;
  };
  EXPECT_EQ(shuffled(), shuffled());
}

TEST(DsList, CopyTakesValuesButNotMarks) {
  double child = ds_list_create();
  double src = list_of({1, child});
  // Position 1 now owns the child. The copy gets the same number without the mark, so ownership
  // stays with src alone.
  ds_list_mark_as_list(src, 1);
  double dest = list_of({"old", "stuff", "here"});
  ds_list_copy(dest, src);
  EXPECT_THAT(texts(dest), ::testing::ElementsAre("1", string_real(child)));
  EXPECT_FALSE(ds_list_is_list(dest, 1));
  EXPECT_TRUE(ds_list_is_list(src, 1));
  ds_list_add(dest, 2);
  EXPECT_EQ(ds_list_size(src), 2);  // independent after the copy
  // The copy has to go first: after destroying src the child would be gone anyway, and nothing
  // would show that the copy left it alone.
  ds_list_destroy(dest);
  EXPECT_TRUE(ds_exists(child, ds_type_list));  // the copy owned nothing
  ds_list_destroy(src);
  EXPECT_FALSE(ds_exists(child, ds_type_list));
}

// The one-look-up forms against the steps they stand for, on two copies of the same lists: a
// marked entry in each list, a shared struct, an empty source and a list moved into itself.
TEST(DsList, MoveAllAndPopLastDoWhatTheirStepsDo) {
  // Shared by both ways in each round, so that the test can check that the struct itself was moved
  // and not a copy of it.
  const Value record = struct_create({{"hp", 3}});
  for (const bool self : {false, true}) {
    for (const int moved : {0, 3}) {
      SCOPED_TRACE(testing::Message() << "self " << self << ", moved " << moved);
      double child[2], target[2], source[2];
      // Way 0 is built for the separate steps and way 1 for the single calls. They start out alike
      // except that each has its own child list.
      for (int way = 0; way < 2; ++way) {
        child[way] = ds_list_create();
        target[way] = list_of({"kept", child[way]});
        ds_list_mark_as_list(target[way], 1);
        source[way] = self ? target[way] : ds_list_create();
        const Value values[] = {record, child[way], 7};
        // When the list is moved into itself, source is the same handle as target and already
        // holds two entries, so nothing is added here.
        for (int i = 0; i < (self ? 0 : moved); ++i) ds_list_add(source[way], values[i]);
        // The child is then marked in both lists, which shows whether marks travel with moved
        // entries.
        if (!self && moved > 0) ds_list_mark_as_list(source[way], 1);
      }
      // The same entry in both copies: the struct itself, each copy's own child, or equal values.
      const auto same_entry = [&](const Value& slow, const Value& fast) {
        if (slow.is_struct_value()) return slow.same(fast);
        // The two child lists have different numbers, so equality would fail for them; the child
        // of one way has to stand where the other's does.
        if (slow == child[0]) return fast == child[1];
        return slow == fast;
      };
      // The size is read once, before the loop. When source and target are one list, each turn
      // makes it longer, and asking for the size again would keep the loop going forever.
      const double n = ds_list_size(source[0]);
      for (double i = 0; i < n; ++i) ds_list_add(target[0], ds_list_find_value(source[0], i));
      // Moved into itself, the list grows from 2 to 4 entries and is then emptied here, so the
      // expected result is an empty list. With separate lists and three moved entries the target
      // ends with 5 and the source with 0.
      ds_list_clear(source[0]);
      ds_list_move_all(target[1], source[1]);
      ASSERT_EQ(ds_list_size(target[1]), ds_list_size(target[0]));
      EXPECT_EQ(ds_list_size(source[1]), ds_list_size(source[0]));
      for (double i = 0; i < ds_list_size(target[0]); ++i) {
        EXPECT_TRUE(same_entry(ds_list_find_value(target[0], i), ds_list_find_value(target[1], i)))
            << i;
        // Entries added by ds_list_add carry no mark. Only position 1, marked before the move, is
        // marked in the target; the moved child at position 3 is not.
        EXPECT_EQ(ds_list_is_list(target[0], i), ds_list_is_list(target[1], i)) << i;
      }
      // The last entries taken one by one, past the point where the list is empty.
      for (double left = ds_list_size(target[0]); left >= 0; --left) {
        // In the last round left is 0 and the index is -1: the lookup gives undefined, the delete
        // does nothing, and ds_list_pop_last has to answer false.
        const Value last = ds_list_find_value(target[0], left - 1);
        ds_list_delete(target[0], left - 1);
        // A recognisable value, to prove that a pop from an empty list doesn't write to its
        // output.
        Value out = "untouched";
        ASSERT_EQ(ds_list_pop_last(target[1], out), left > 0);
        EXPECT_TRUE(left > 0 ? same_entry(last, out) : out == Value("untouched"));
        EXPECT_EQ(ds_list_size(target[1]), ds_list_size(target[0]));
      }
      for (int way = 0; way < 2; ++way) {
        ds_list_destroy(target[way]);
        // With self set, both names stand for one handle that has just been destroyed, and
        // destroying it again would raise.
        if (!self) ds_list_destroy(source[way]);
        // Neither list owns it any more: the entries that held it went without their marks.
        EXPECT_TRUE(ds_exists(child[way], ds_type_list));
        ds_list_destroy(child[way]);
      }
    }
  }
  EXPECT_EQ(record["hp"], Value(3));
  Value out;
  EXPECT_THROW(ds_list_pop_last(-1, out), EngineError);
}

// A mark belongs to one entry and is either map or list, so the same entry answers false to the
// other question.
TEST(DsList, MarksOnlyWhereTheyAreSet) {
  double l = list_of({1, 2});
  ds_list_mark_as_map(l, 0);
  ds_list_mark_as_list(l, 1);
  ds_list_mark_as_list(l, 7);  // outside: nothing
  EXPECT_TRUE(ds_list_is_map(l, 0));
  EXPECT_FALSE(ds_list_is_list(l, 0));
  EXPECT_TRUE(ds_list_is_list(l, 1));
  EXPECT_FALSE(ds_list_is_map(l, 1));
  EXPECT_FALSE(ds_list_is_list(l, 7));
  ds_list_replace(l, 1, 5);  // an overwritten entry is unmarked
  EXPECT_FALSE(ds_list_is_list(l, 1));
  ds_list_insert(l, 0, 9);  // marks move with their entries
  EXPECT_TRUE(ds_list_is_map(l, 1));
  ds_list_destroy(l);
}

// ---- Maps -----------------------------------------------------------------------------------

TEST(DsMap, NumberAndStringKeysAreDistinct) {
  // Builds up one map whose keys differ in kind and sometimes not in text, to fix what counts as
  // the same key.
  double m = ds_map_create();
  ds_map_set(m, 1, "number");
  ds_map_set(m, "1", "string");
  EXPECT_EQ(ds_map_size(m), 2);
  EXPECT_EQ(ds_map_find_value(m, 1), "number");
  EXPECT_EQ(ds_map_find_value(m, "1"), "string");
  // Every numeric kind names the same key as the real of its value.
  EXPECT_EQ(ds_map_find_value(m, Value::int64(1)), "number");
  EXPECT_EQ(ds_map_find_value(m, Value::int32(1)), "number");
  EXPECT_EQ(ds_map_find_value(m, true), "number");
  EXPECT_TRUE(ds_map_find_value(m, 1.5).is_undefined());
  EXPECT_TRUE(ds_map_find_value(m, "1.0").is_undefined());
  // The two zeros compare equal but have different bits, so a key taken from the raw bits would
  // split them into two entries.
  ds_map_set(m, -0.0, "zero");
  EXPECT_EQ(ds_map_find_value(m, 0.0), "zero");
  ds_map_set(m, Value(), "undefined key");
  EXPECT_EQ(ds_map_find_value(m, Value()), "undefined key");
  Value arr = array_of({1});
  // Arrays work as keys by identity: the same array finds the entry, and an equal new one doesn't.
  ds_map_set(m, arr, "array");
  EXPECT_EQ(ds_map_find_value(m, arr), "array");
  EXPECT_TRUE(ds_map_find_value(m, array_of({1})).is_undefined());
  // The five keys are 1, "1", zero, undefined and the array. The lookups with other numeric kinds
  // added none.
  EXPECT_EQ(ds_map_size(m), 5);
  ds_map_destroy(m);
}

TEST(DsMap, AddSetReplaceDelete) {
  double m = ds_map_create();
  EXPECT_TRUE(ds_map_empty(m));
  // The result tells whether the entry was stored, so a caller can add and learn of a clash in one
  // call.
  EXPECT_TRUE(ds_map_add(m, "a", 1));
  EXPECT_FALSE(ds_map_add(m, "a", 2));  // present: unchanged
  EXPECT_EQ(ds_map_find_value(m, "a"), 1);
  ds_map_set(m, "a", 3);
  EXPECT_EQ(ds_map_find_value(m, "a"), 3);
  EXPECT_TRUE(ds_map_replace(m, "a", 4));
  // The false means that the key was absent before, not that nothing happened: "b" is added with 5
  // all the same.
  EXPECT_FALSE(ds_map_replace(m, "b", 5));
  EXPECT_EQ(ds_map_find_value(m, "b"), 5);
  EXPECT_TRUE(ds_map_exists(m, "b"));
  EXPECT_FALSE(ds_map_exists(m, "c"));
  EXPECT_TRUE(ds_map_find_value(m, "c").is_undefined());
  ds_map_delete(m, "a");
  // Deleting a key that isn't there is allowed and leaves the map as it was.
  ds_map_delete(m, "not there");
  EXPECT_FALSE(ds_map_exists(m, "a"));
  EXPECT_EQ(ds_map_size(m), 1);
  ds_map_set(m, "u", Value());  // a key holding undefined still exists
  EXPECT_TRUE(ds_map_exists(m, "u"));
  ds_map_clear(m);
  EXPECT_TRUE(ds_map_empty(m));
  ds_map_destroy(m);
}

TEST(DsMap, WalksKeysInInsertionOrder) {
  double m = ds_map_create();
  // An empty map has no first or last key, so a walk ends before its first step.
  EXPECT_TRUE(ds_map_find_first(m).is_undefined());
  EXPECT_TRUE(ds_map_find_last(m).is_undefined());
  ds_map_set(m, "c", 1);
  ds_map_set(m, 2, 2);
  ds_map_set(m, "a", 3);
  ds_map_set(m, "c", 4);  // overwriting keeps the place

  std::vector<std::string> forward;
  // Undefined ends the walk. A map that holds undefined itself as a key would therefore stop this
  // loop at that key.
  for (Value k = ds_map_find_first(m); !k.is_undefined(); k = ds_map_find_next(m, k)) {
    forward.push_back(string(k));
  }
  EXPECT_THAT(forward, ::testing::ElementsAre("c", "2", "a"));
  std::vector<std::string> backward;
  for (Value k = ds_map_find_last(m); !k.is_undefined(); k = ds_map_find_previous(m, k)) {
    backward.push_back(string(k));
  }
  EXPECT_THAT(backward, ::testing::ElementsAre("a", "2", "c"));
  EXPECT_TRUE(ds_map_find_next(m, "a").is_undefined());
  EXPECT_TRUE(ds_map_find_previous(m, "c").is_undefined());
  // An unknown key gives undefined just as the last key does, so the answer alone can't tell the
  // end of the walk from a wrong key.
  EXPECT_TRUE(ds_map_find_next(m, "zzz").is_undefined());

  // Takes out the middle key; the walk from "c" now has to lead straight to "a".
  ds_map_delete(m, 2);
  EXPECT_EQ(ds_map_find_next(m, "c"), "a");
  ds_map_set(m, 2, 5);  // re-added keys go to the end
  EXPECT_EQ(ds_map_find_last(m), 2);

  Value keys = ds_map_keys_to_array(m);
  Value values = ds_map_values_to_array(m);
  EXPECT_EQ(string(keys), "[ \"c\",\"a\",2 ]");
  EXPECT_EQ(string(values), "[ 4,3,5 ]");
  // An array passed in is appended to and returned, not cleared: one entry plus the three keys
  // makes four.
  Value into = array_of({"x"});
  Value same = ds_map_keys_to_array(m, into);
  EXPECT_TRUE(same.same(into));
  EXPECT_EQ(array_length(into), 4);
  EXPECT_EQ(error_of([&] { ds_map_keys_to_array(m, 3); }),
            "ds_map_keys_to_array :: argument 2 is not an array");
  ds_map_destroy(m);
}

TEST(DsMap, CopyAndMarks) {
  // The list is stored twice in the map below, once marked and once as a plain number, so that
  // ownership can be told apart from merely knowing the handle.
  double list = ds_list_create();
  double inner = ds_map_create();
  double m = ds_map_create();
  EXPECT_TRUE(ds_map_add_list(m, "l", list));
  EXPECT_TRUE(ds_map_add_map(m, "m", inner));
  EXPECT_FALSE(ds_map_add_map(m, "m", 123));  // present: unchanged
  ds_map_set(m, "n", list);                   // the same number, unmarked
  EXPECT_TRUE(ds_map_is_list(m, "l"));
  EXPECT_FALSE(ds_map_is_map(m, "l"));
  EXPECT_TRUE(ds_map_is_map(m, "m"));
  EXPECT_FALSE(ds_map_is_list(m, "n"));
  EXPECT_FALSE(ds_map_is_list(m, "absent"));
  EXPECT_EQ(ds_map_find_value(m, "m"), inner);

  double c = ds_map_create();
  ds_map_set(c, "old", 1);
  // Copying first drops what the target held, then takes the three entries in their order and
  // without their marks.
  ds_map_copy(c, m);
  EXPECT_EQ(ds_map_size(c), 3);
  EXPECT_FALSE(ds_map_exists(c, "old"));
  EXPECT_EQ(ds_map_find_value(c, "l"), list);
  EXPECT_FALSE(ds_map_is_list(c, "l"));
  EXPECT_EQ(ds_map_find_first(c), "l");
  // The copy knows both handles but owns neither, so destroying it must leave the list alive for
  // the steps below.
  ds_map_destroy(c);
  EXPECT_TRUE(ds_exists(list, ds_type_list));

  // Changes both the value and the mark of "l". The map inner is now marked under two keys, and
  // destroying m has to cope with meeting it twice.
  ds_map_replace_map(m, "l", inner);  // now marked as a map
  EXPECT_TRUE(ds_map_is_map(m, "l"));
  // The key is absent before, so this also shows that ds_map_replace_list adds what it can't
  // replace.
  ds_map_replace_list(m, "new", list);
  EXPECT_TRUE(ds_map_is_list(m, "new"));
  ds_map_set(m, "new", 0);  // overwriting forgets the mark
  EXPECT_FALSE(ds_map_is_list(m, "new"));
  ds_map_destroy(m);
  EXPECT_FALSE(ds_exists(inner, ds_type_map));
  EXPECT_TRUE(ds_exists(list, ds_type_list));  // no longer marked anywhere in m
  // Has to be destroyed by hand: "l" now names the map, "n" had no mark from the start, and "new"
  // lost its mark when it was overwritten.
  ds_list_destroy(list);
}

// ---- Nested destroy ---------------------------------------------------------------------------

TEST(DsNested, DestroyTakesMarkedContainersAllTheWayDown) {
  // Builds a chain of owners in turn, top to rows to row to cells, alternating map and list, so
  // that each kind has to pass the destruction on to the other.
  double top = ds_map_create();
  double rows = ds_list_create();
  double row = ds_map_create();
  double cells = ds_list_create();
  double unmarked = ds_list_create();
  ds_map_add_list(top, "rows", rows);
  ds_list_add(rows, row);
  ds_list_mark_as_map(rows, 0);
  ds_map_add_list(row, "cells", cells);
  // The unmarked list hangs in the tree twice, in a map and in a list, and neither place may take
  // it along.
  ds_map_set(top, "plain", unmarked);
  ds_list_add(rows, unmarked);  // a number in a list, not marked

  ds_map_destroy(top);
  EXPECT_FALSE(ds_exists(top, ds_type_map));
  EXPECT_FALSE(ds_exists(rows, ds_type_list));
  EXPECT_FALSE(ds_exists(row, ds_type_map));
  EXPECT_FALSE(ds_exists(cells, ds_type_list));
  EXPECT_TRUE(ds_exists(unmarked, ds_type_list));
  ds_list_destroy(unmarked);
}

TEST(DsNested, AlreadyDestroyedOrCyclicChildrenAreSkipped) {
  double a = ds_list_create();
  double b = ds_map_create();
  double gone = ds_list_create();
  ds_list_add(a, b);
  ds_list_mark_as_map(a, 0);
  // Both containers are marked in each other, so destroying either leads back to itself.
  ds_map_add_list(b, "back", a);  // b holds a, a holds b
  ds_map_add_list(b, "gone", gone);
  ds_list_destroy(gone);
  // Starting from a, the destroy reaches b and there finds two dead ends: a itself and a list
  // destroyed earlier. It has to pass over both without raising, although a direct destroy of a
  // dead handle does raise.
  ds_list_destroy(a);
  EXPECT_FALSE(ds_exists(a, ds_type_list));
  EXPECT_FALSE(ds_exists(b, ds_type_map));
}

TEST(DsNested, ClearAndDeleteLeaveNestedContainersAlive) {
  double m = ds_map_create();
  double l = ds_list_create();
  double child1 = ds_list_create(), child2 = ds_map_create();
  ds_map_add_list(m, "c", child1);
  ds_list_add(l, child2);
  ds_list_mark_as_map(l, 0);
  // Removing an entry gives up ownership without destroying what it named, so the test still has
  // to destroy both children itself.
  ds_map_clear(m);
  ds_list_delete(l, 0);
  EXPECT_TRUE(ds_exists(child1, ds_type_list));
  EXPECT_TRUE(ds_exists(child2, ds_type_map));
  ds_map_destroy(m);
  ds_list_destroy(l);
  ds_list_destroy(child1);
  ds_map_destroy(child2);
}

TEST(DsNested, DeepNestingDestroysWithoutRecursion) {
  double top = ds_list_create();
  double at = top;
  std::vector<double> all{top};
  // Builds a chain 100000 lists deep. Destroying it by a nested call for each level would need
  // that many stack frames and could overflow the stack.
  for (int i = 0; i < 100000; ++i) {
    double next = ds_list_create();
    ds_list_add(at, next);
    ds_list_mark_as_list(at, 0);
    all.push_back(next);
    at = next;
  }
  ds_list_destroy(top);
  // Samples the top, its child, the middle and the deepest list out of 100001 in place of asking
  // for each one.
  for (double id : {all[0], all[1], all[50000], all.back()})
    EXPECT_FALSE(ds_exists(id, ds_type_list));
}

// ---- Priority queues --------------------------------------------------------------------------

TEST(DsPriority, DeleteMinAndMaxInOrderWithTiesFirstAddedFirst) {
  double q = ds_priority_create();
  EXPECT_TRUE(ds_priority_empty(q));
  EXPECT_TRUE(ds_priority_delete_min(q).is_undefined());
  EXPECT_TRUE(ds_priority_find_max(q).is_undefined());
  // Each priority occurs twice and its entries are added apart from each other, so the order among
  // equals can only come from the order of adding.
  ds_priority_add(q, "b1", 2);
  ds_priority_add(q, "c", 3);
  ds_priority_add(q, "a1", 1);
  ds_priority_add(q, "b2", 2);
  ds_priority_add(q, "a2", 1);
  ds_priority_add(q, "c2", 3);
  EXPECT_EQ(ds_priority_size(q), 6);
  EXPECT_EQ(ds_priority_find_min(q), "a1");
  EXPECT_EQ(ds_priority_find_max(q), "c");
  EXPECT_EQ(ds_priority_size(q), 6);

  // Copied while the queue is still full, because draining one end leaves nothing to drain from
  // the other.
  double copy = ds_priority_create();
  ds_priority_copy(copy, q);

  std::vector<std::string> mins;
  while (!ds_priority_empty(q)) mins.push_back(string(ds_priority_delete_min(q)));
  EXPECT_THAT(mins, ::testing::ElementsAre("a1", "a2", "b1", "b2", "c", "c2"));

  std::vector<std::string> maxes;
  while (!ds_priority_empty(copy)) maxes.push_back(string(ds_priority_delete_max(copy)));
  // This isn't the reverse of the order above. Among equal priorities the first added leaves first
  // at this end too, so "c" comes before "c2".
  EXPECT_THAT(maxes, ::testing::ElementsAre("c", "c2", "b1", "b2", "a1", "a2"));
  ds_priority_destroy(q);
  ds_priority_destroy(copy);
}

TEST(DsPriority, LookupByValue) {
  double q = ds_priority_create();
  Value s = struct_create({{"hp", 3}});
  ds_priority_add(q, s, 5);
  ds_priority_add(q, 10, 1);
  ds_priority_add(q, "x", "4");  // a numeric text is read as its number
  EXPECT_EQ(ds_priority_find_priority(q, s), 5);
  EXPECT_EQ(ds_priority_find_priority(q, 10.000001), 1);  // engine equality
  EXPECT_EQ(ds_priority_find_priority(q, "x"), 4);
  // Structs are found by identity: an equal new one is not the value that was added.
  EXPECT_TRUE(ds_priority_find_priority(q, struct_create({{"hp", 3}})).is_undefined());
  EXPECT_TRUE(ds_priority_find_priority(q, "10").is_undefined());

  // Raises 10 from priority 1 to 9, above the struct at 5 and "x" at 4, so it moves from the
  // lowest place to the highest.
  ds_priority_change_priority(q, 10, 9);
  EXPECT_EQ(ds_priority_find_priority(q, 10), 9);
  EXPECT_EQ(ds_priority_find_max(q), 10);
  ds_priority_change_priority(q, "absent", 1);  // nothing
  EXPECT_EQ(ds_priority_size(q), 3);

  ds_priority_delete_value(q, s);
  EXPECT_TRUE(ds_priority_find_priority(q, s).is_undefined());
  // The value is already gone; a second delete changes nothing and the size stays at 2.
  ds_priority_delete_value(q, s);
  EXPECT_EQ(ds_priority_size(q), 2);
  EXPECT_EQ(ds_priority_find_min(q), "x");

  // Text that reads as no number raises. Only the fact of an error is checked, not its wording.
  EXPECT_NE(error_of([&] { ds_priority_add(q, 1, "high"); }), "");
  ds_priority_clear(q);
  EXPECT_TRUE(ds_priority_empty(q));
  ds_priority_destroy(q);
}

TEST(DsPriority, ChangedPriorityKeepsItsAgeAmongEquals) {
  double q = ds_priority_create();
  ds_priority_add(q, "old", 5);
  ds_priority_add(q, "young", 1);
  ds_priority_change_priority(q, "young", 5);
  // Sets the priority that "old" already has, and as the last change. If a change renewed the age
  // of an entry, "old" would now count as the younger one and "young" would come first.
  ds_priority_change_priority(q, "old", 5);
  EXPECT_EQ(ds_priority_find_min(q), "old");
  EXPECT_EQ(ds_priority_find_max(q), "old");
  ds_priority_destroy(q);
}

// ---- Grids, queues, stacks --------------------------------------------------------------------

TEST(DsGrid, CellsSizeClearResize) {
  // Three columns by two rows, with each cell starting at 0.
  double g = ds_grid_create(3, 2);
  EXPECT_EQ(ds_grid_width(g), 3);
  EXPECT_EQ(ds_grid_height(g), 2);
  EXPECT_EQ(ds_grid_get(g, 2, 1), 0);
  ds_grid_set(g, 2, 1, "corner");
  ds_grid_set(g, 0, 0, 7);
  ds_grid_set(g, 3, 0, "outside");  // nothing
  ds_grid_set(g, 0, -1, "outside");
  EXPECT_EQ(ds_grid_get(g, 2, 1), "corner");
  // Both coordinates are cut down to whole cells, so (0.9, 0.2) reads the cell (0, 0).
  EXPECT_EQ(ds_grid_get(g, 0.9, 0.2), 7);
  EXPECT_TRUE(ds_grid_get(g, 3, 0).is_undefined());
  EXPECT_TRUE(ds_grid_get(g, 0, 2).is_undefined());

  // Wider and lower in one step: cell (0, 0) keeps its 7, the new fourth column starts at 0, and
  // the second row with "corner" is cut off.
  ds_grid_resize(g, 4, 1);
  EXPECT_EQ(ds_grid_width(g), 4);
  EXPECT_EQ(ds_grid_height(g), 1);
  EXPECT_EQ(ds_grid_get(g, 0, 0), 7);
  EXPECT_EQ(ds_grid_get(g, 3, 0), 0);
  EXPECT_TRUE(ds_grid_get(g, 2, 1).is_undefined());
  ds_grid_resize(g, 4, 3);
  EXPECT_EQ(ds_grid_get(g, 2, 1), 0);  // the cut row does not come back

  // The target starts at another size to show that copying takes over the width and height too.
  double c = ds_grid_create(1, 1);
  ds_grid_copy(c, g);
  // Clearing a grid fills each cell with the given value and keeps its size, unlike clearing a
  // list, which removes the entries.
  ds_grid_clear(g, "all");
  EXPECT_EQ(ds_grid_get(g, 3, 2), "all");
  EXPECT_EQ(ds_grid_get(c, 0, 0), 7);
  EXPECT_EQ(ds_grid_width(c), 4);
  ds_grid_destroy(g);
  ds_grid_destroy(c);
}

TEST(DsQueueStack, FirstInFirstOutAndLastInFirstOut) {
  double q = ds_queue_create();
  EXPECT_TRUE(ds_queue_dequeue(q).is_undefined());
  EXPECT_TRUE(ds_queue_head(q).is_undefined());
  ds_queue_enqueue(q, 1);
  // Several values join in argument order, so 2 leaves before 3.
  ds_queue_enqueue(q, 2, 3);
  EXPECT_EQ(ds_queue_size(q), 3);
  EXPECT_EQ(ds_queue_head(q), 1);
  EXPECT_EQ(ds_queue_tail(q), 3);
  double qc = ds_queue_create();
  ds_queue_copy(qc, q);
  EXPECT_EQ(ds_queue_dequeue(q), 1);
  EXPECT_EQ(ds_queue_dequeue(q), 2);
  EXPECT_EQ(ds_queue_size(qc), 3);
  ds_queue_clear(q);
  EXPECT_TRUE(ds_queue_empty(q));
  ds_queue_destroy(q);
  ds_queue_destroy(qc);

  double s = ds_stack_create();
  EXPECT_TRUE(ds_stack_pop(s).is_undefined());
  ds_stack_push(s, 1);
  // Pushed in argument order as well, which leaves the last argument, 3, on top.
  ds_stack_push(s, 2, 3);
  EXPECT_EQ(ds_stack_top(s), 3);
  EXPECT_EQ(ds_stack_size(s), 3);
  double sc = ds_stack_create();
  ds_stack_copy(sc, s);
  EXPECT_EQ(ds_stack_pop(s), 3);
  EXPECT_EQ(ds_stack_pop(s), 2);
  // Two values were taken from s since the copy was made; the copy still has its own 3 on top.
  EXPECT_EQ(ds_stack_top(sc), 3);
  ds_stack_clear(s);
  EXPECT_TRUE(ds_stack_empty(s));
  ds_stack_destroy(s);
  ds_stack_destroy(sc);
}

// ---- JSON -------------------------------------------------------------------------------------

TEST(DsJson, EncodesMarkedContainersAsNestedJson) {
  double m = ds_map_create();
  double list = list_of({1, "two"});
  double inner = ds_map_create();
  ds_map_set(inner, "deep", true);
  ds_list_add(list, inner);
  ds_list_mark_as_map(list, 2);
  ds_map_set(m, "name", "Q\"uote\\\n");
  ds_map_set(m, "n", 1.5);
  ds_map_set(m, "whole", 1000000);
  ds_map_add_list(m, "list", list);
  ds_map_set(m, "id", list);  // an unmarked handle is just a number
  ds_map_set(m, "none", Value());
  // JSON keys are strings, so the number 7 is written as "7". The value false stays a boolean and
  // gets no decimals.
  ds_map_set(m, 7, false);
  ds_map_set(m, "arr", array_of({1, "x", struct_create({{"k", 0.25}})}));
  // Reals carry six decimals, keys come in insertion order, and marked containers as well as
  // arrays and structs are written out in place.
  EXPECT_EQ(json_encode(m),
            "{\"name\":\"Q\\\"uote\\\\\\n\",\"n\":1.500000,\"whole\":1000000.000000,"
            "\"list\":[1.000000,\"two\",{\"deep\":true}],\"id\":" +
                six_decimals(list) +
                ",\"none\":null,\"7\":false,\"arr\":[1.000000,\"x\",{\"k\":0.250000}]}");
  ds_map_destroy(m);
}

TEST(DsJson, PrettyOutput) {
  double m = ds_map_create();
  double l = list_of({1, 2});
  ds_map_add_list(m, "l", l);
  // The new map has no name here; m owns it through the mark and destroys it along with the list.
  ds_map_add_map(m, "e", ds_map_create());
  ds_map_set(m, "s", "x");
  EXPECT_EQ(json_encode(m, true),
            "{\n  \"l\": [\n    1.000000,\n    2.000000\n  ],\n  \"e\": {},\n  \"s\": \"x\"\n}");
  double empty = ds_map_create();
  EXPECT_EQ(json_encode(empty, true), "{}");
  ds_map_destroy(m);
  ds_map_destroy(empty);
}

TEST(DsJson, NumbersAndOddValues) {
  struct Case {
    Value value;
    std::string json;
  };
  // Reals are rounded to six decimals, so 0.0000004 becomes zero, and a negative zero loses its
  // sign. Integers are written without decimals and exactly: 9007199254740993 is 2^53 + 1, which a
  // double can't hold, so it must not pass through one on its way. Infinity and NaN have no JSON
  // form and become null. Control characters are escaped, while UTF-8 text goes through as it is.
  const std::vector<Case> cases = {
      {0.1, "0.100000"},
      {-2, "-2.000000"},
      {-0.0, "0.000000"},
      {0.0000004, "0.000000"},
      {2.0000005, "2.000001"},
      {1e16, "10000000000000000.000000"},
      {1e20, "100000000000000000000.000000"},
      {1.0 / 3, "0.333333"},
      {Value::int32(-7), "-7"},
      {infinity, "null"},
      {NaN, "null"},
      {Value::int64(9007199254740993), "9007199254740993"},
      {"\x01", "\"\\u0001\""},
      {"\xc3\xa9", "\"\xc3\xa9\""},
  };
  for (const Case& c : cases) {
    double m = ds_map_create();
    ds_map_set(m, "v", c.value);
    EXPECT_EQ(json_encode(m), "{\"v\":" + c.json + "}") << string(c.value);
    ds_map_destroy(m);
  }
}

TEST(DsJson, RoundTripKeepsNestedMarkedContainers) {
  double m = ds_map_create();
  double list = list_of({1, "two", Value(), true});
  double inner = ds_map_create();
  double inner_list = list_of({3.25});
  ds_map_add_list(inner, "xs", inner_list);
  ds_list_add(list, inner);
  // The inner map is the fifth entry, after 1, "two", undefined and true.
  ds_list_mark_as_map(list, 4);
  ds_map_add_list(m, "list", list);
  ds_map_set(m, "text", "h\u00e9llo \"w\"\t");
  ds_map_set(m, "num", -12.5);
  std::string text = json_encode(m);

  double back = json_decode(text);
  ASSERT_TRUE(ds_exists(back, ds_type_map));
  // Equal text after a second encoding shows at once that values, key order and marks came back; a
  // lost mark would print a number in place of the nested container.
  EXPECT_EQ(json_encode(back), text);
  EXPECT_TRUE(ds_map_is_list(back, "list"));
  Value l = ds_map_find_value(back, "list");
  ASSERT_TRUE(ds_exists(l, ds_type_list));
  EXPECT_NE(l, list);  // new containers
  EXPECT_EQ(ds_list_size(l), 5);
  // Undefined is written as null, and null is read back as undefined.
  EXPECT_TRUE(ds_list_find_value(l, 2).is_undefined());
  EXPECT_TRUE(ds_list_find_value(l, 3).is_bool());
  EXPECT_TRUE(ds_list_is_map(l, 4));
  Value in = ds_list_find_value(l, 4);
  EXPECT_TRUE(ds_map_is_list(in, "xs"));
  Value xs = ds_map_find_value(in, "xs");
  EXPECT_EQ(ds_list_find_value(xs, 0), 3.25);
  EXPECT_EQ(ds_map_find_value(back, "text"), "h\u00e9llo \"w\"\t");

  ds_map_destroy(back);
  // The decoded map owns the whole tree through the marks that the decoder set, so one destroy is
  // enough.
  EXPECT_FALSE(ds_exists(l, ds_type_list));
  EXPECT_FALSE(ds_exists(in, ds_type_map));
  EXPECT_FALSE(ds_exists(xs, ds_type_list));
  ds_map_destroy(m);
}

TEST(DsJson, DecodeTopLevelShapes) {
  // The result is a map in each case here. Text whose top level is not an object is put under the
  // key "default", as a marked list for an array.
  double a = json_decode("[1, {\"k\": 2}]");
  ASSERT_TRUE(ds_exists(a, ds_type_map));
  EXPECT_EQ(ds_map_size(a), 1);
  EXPECT_TRUE(ds_map_is_list(a, "default"));
  Value l = ds_map_find_value(a, "default");
  EXPECT_EQ(ds_list_find_value(l, 0), 1);
  EXPECT_TRUE(ds_list_is_map(l, 1));
  EXPECT_EQ(ds_map_find_value(ds_list_find_value(l, 1), "k"), 2);
  ds_map_destroy(a);
  EXPECT_FALSE(ds_exists(l, ds_type_list));

  double s = json_decode(" \"just text\" ");
  EXPECT_EQ(ds_map_find_value(s, "default"), "just text");
  // A plain value under "default" names no container and so has no mark.
  EXPECT_FALSE(ds_map_is_list(s, "default"));
  ds_map_destroy(s);

  double e = json_decode("{}");
  EXPECT_TRUE(ds_map_empty(e));
  ds_map_destroy(e);

  // The keys are out of alphabetical order on purpose: they must keep the order of the text.
  double order = json_decode("{\"z\":1,\"a\":2,\"m\":3}");
  EXPECT_EQ(string(ds_map_keys_to_array(order)), "[ \"z\",\"a\",\"m\" ]");
  ds_map_destroy(order);
}

TEST(DsJson, RepeatedKeyLastWinsAndDropsTheEarlierContainer) {
  // The ids the decoder will hand out next are those after a probe's.
  double probe = ds_list_create();
  ds_list_destroy(probe);
  // The first "k" makes a list, which gets the id right after the probe's. The second "k" replaces
  // it, and since nothing would own that list any longer, the decoder has to destroy it itself.
  double m = json_decode("{\"k\":[1,2],\"k\":{\"x\":1}}");
  EXPECT_TRUE(ds_map_is_map(m, "k"));
  EXPECT_EQ(ds_map_size(m), 1);
  EXPECT_FALSE(ds_exists(probe + 1, ds_type_list));  // the first "k" list is gone
  ds_map_destroy(m);
}

TEST(DsJson, MalformedTextGivesMinusOneAndLeavesNothingBehind) {
  for (const char* bad : {"", "{", "{\"a\":[1,2", "{\"a\":1,}", "[1,2]x", "{'a':1}", "nul",
                          "{\"a\":{\"b\":[{}]},\"c\":tru}", "\"\xff\""}) {
    // A probe of each kind records where the ids stand before decoding, so that the ids handed out
    // during it can be checked.
    double probe_list = ds_list_create(), probe_map = ds_map_create();
    ds_list_destroy(probe_list);
    ds_map_destroy(probe_map);
    EXPECT_EQ(json_decode(bad), -1) << bad;
    double after_list = ds_list_create(), after_map = ds_map_create();
    // The ids strictly between the two probes are those that the failed decoding used. The later
    // probe is left out because it is still alive.
    for (double id = probe_list + 1; id < after_list; ++id) {
      EXPECT_FALSE(ds_exists(id, ds_type_list)) << bad;
    }
    for (double id = probe_map + 1; id < after_map; ++id) {
      EXPECT_FALSE(ds_exists(id, ds_type_map)) << bad;
    }
    ds_list_destroy(after_list);
    ds_map_destroy(after_map);
  }
}

TEST(DsJson, EncodeErrorsAndStaleMarks) {
  EXPECT_EQ(error_of([] { json_encode(-5); }), "json_encode :: map -5 does not exist");

  double m = ds_map_create();
  double gone = ds_list_create();
  ds_map_add_list(m, "gone", gone);
  ds_list_destroy(gone);
  // A marked entry whose container is already destroyed is written as null and raises nothing.
  EXPECT_EQ(json_encode(m), "{\"gone\":null}");

  ds_map_add_map(m, "self", m);
  EXPECT_EQ(error_of([&] { json_encode(m); }), "json_encode :: map holds itself");
  // Removed so that the next error can only come from the struct.
  ds_map_delete(m, "self");

  Value s = struct_create();
  // The struct holds itself by way of an array, so the search for cycles has to follow arrays as
  // well as structs.
  s.set("me", array_of({s}));
  ds_map_set(m, "s", s);
  EXPECT_EQ(error_of([&] { json_encode(m); }), "json_encode :: struct holds itself");
  s.set("me", 0);  // break the cycle before the struct goes

  // The same container twice side by side is no cycle.
  double twice = list_of({1});
  ds_map_delete(m, "s");
  ds_map_add_list(m, "a", twice);
  ds_map_add_list(m, "b", twice);
  EXPECT_EQ(json_encode(m), "{\"gone\":null,\"a\":[1.000000],\"b\":[1.000000]}");
  ds_map_delete(m, "b");
  ds_map_destroy(m);
}

TEST(DsJson, DeepNestingEncodesAndDecodes) {
  const int depth = 20000;
  // Builds 20000 nested arrays around the leaf. A real comes back with six decimals, which is why
  // the decoded text and the expected one differ in the leaf.
  const auto text = [&](const char* leaf) {
    return "{\"a\":" + std::string(depth, '[') + leaf + std::string(depth, ']') + "}";
  };
  double m = json_decode(text("1"));
  ASSERT_TRUE(ds_exists(m, ds_type_map));
  EXPECT_EQ(json_encode(m), text("1.000000"));
  ds_map_destroy(m);
}

// ---- What the game relies on ------------------------------------------------------------------

// A list's entries as an array, to show them in a table of cases.
Value listed(double list) {
  // The constant holds on to one array; array_push changes the array behind it, not the constant.
  const Value out = array_create(0);
  for (const Value& v : items(list)) array_push(out, v);
  return out;
}

// What f gives for a new list of the values (or a new map, or queue); the container goes after.
Value on_list(std::initializer_list<Value> values, const std::function<Value(double)>& f) {
  const double l = list_of(values);
  Value out = f(l);
  // The callback may have destroyed the list itself, and a second destroy would raise, so the
  // handle is asked first. The result is taken before that, while the list is still alive.
  if (ds_exists(l, ds_type_list)) ds_list_destroy(l);
  return out;
}
// Starts from an empty map, so a case fills in what it needs; clean-up follows the same rule as
// for lists.
Value on_map(const std::function<Value(double)>& f) {
  const double m = ds_map_create();
  Value out = f(m);
  if (ds_exists(m, ds_type_map)) ds_map_destroy(m);
  return out;
}
Value on_queue(const std::function<Value(double)>& f) {
  const double q = ds_priority_create();
  // Three entries added in neither rising nor falling order, so an answer by position can't pass
  // for one by priority. The callback may empty the queue but must leave it alive, because it is
  // destroyed here without asking.
  ds_priority_add(q, "mid", 5);
  ds_priority_add(q, "low", 1);
  ds_priority_add(q, "high", 9);
  Value out = f(q);
  ds_priority_destroy(q);
  return out;
}

// What the game's lists, maps and queues take from the built-ins: the type codes, answers of
// undefined or -1 for what is not there, edits that close and open gaps, maps that add or
// replace, queues taken by lowest and highest priority, containers that own what is marked in
// them, and the error for a handle that names nothing.
TEST(Ds, WhatTheGameReliesOn) {
  const double dead = ds_list_create();
  ds_list_destroy(dead);
  // Each case is a description, a function to run and the expected outcome as text: the kind
  // followed by the value, or "error: " followed by the message.
  builtin_cases::expect_cases({
      {"the type codes",
       [] {
         return array_of({ds_type_map, ds_type_list, ds_type_stack, ds_type_queue, ds_type_grid,
                          ds_type_priority});
       },
       "array [ 1,2,3,4,5,6 ]"},
      {"ds_exists of a list as a list and as a map, of a dead list, and of true as handle 1",
       [dead] {
         return on_list({}, [dead](double l) {
           // Whether a list 1 is alive depends on what ran before, so the last entry compares the
           // answers for true and 1 with each other and expects no fixed one.
           return array_of({ds_exists(l, 2), ds_exists(l, 1), ds_exists(dead, 2),
                            ds_exists(true, 2) == ds_exists(1, 2)});
         });
       },
       "array [ true,false,false,true ]"},
      {"ds_list_find_value past the end and before the start",
       [] {
         return on_list({"a"}, [](double l) {
           return array_of({ds_list_find_value(l, 1), ds_list_find_value(l, -1)});
         });
       },
       "array [ undefined,undefined ]"},
      {"ds_list_find_index within the tolerance, and of what the list lacks",
       [] {
         // 0.100001 is near enough to 0.1 to be found at position 1, while the text "1" doesn't
         // match the number 1 at position 2.
         return on_list({0.5, 0.1, 1}, [](double l) {
           return array_of({ds_list_find_index(l, 0.100001), ds_list_find_index(l, "1")});
         });
       },
       "array [ 1,-1 ]"},
      {"ds_list_delete closes the gap",
       [] {
         return on_list({"a", "b", "c"}, [](double l) {
           ds_list_delete(l, 1);
           return listed(l);
         });
       },
       "array [ \"a\",\"c\" ]"},
      {"ds_list_insert at 0 and at the end",
       [] {
         return on_list({"b"}, [](double l) {
           ds_list_insert(l, 0, "a");
           // The size is 2 after the insertion at the front, and inserting at exactly the size
           // appends.
           ds_list_insert(l, ds_list_size(l), "c");
           return listed(l);
         });
       },
       "array [ \"a\",\"b\",\"c\" ]"},
      {"ds_list_sort ascending",
       [] {
         return on_list({3, 1, 2}, [](double l) {
           ds_list_sort(l, true);
           return listed(l);
         });
       },
       "array [ 1,2,3 ]"},
      {"ds_list_copy replaces what the list held",
       [] {
         return on_list({"x", 2}, [](double from) {
           // The second list lives inside the callback of the first, so the source is still alive
           // while it is copied.
           return on_list({"old"}, [from](double to) {
             ds_list_copy(to, from);
             return listed(to);
           });
         });
       },
       "array [ \"x\",2 ]"},
      {"ds_list_clear empties and keeps the list",
       [] {
         return on_list({1, 2}, [](double l) {
           ds_list_clear(l);
           return array_of({ds_list_size(l), ds_list_empty(l), ds_exists(l, ds_type_list)});
         });
       },
       "array [ 0,true,true ]"},
      {"ds_map_find_value of a missing key",
       [] { return on_map([](double m) { return ds_map_find_value(m, "none"); }); },
       "undefined undefined"},
      {"ds_map_add keeps the first value, ds_map_set and ds_map_replace overwrite",
       [] {
         return on_map([](double m) {
           ds_map_add(m, "a", 1);
           ds_map_add(m, "a", 2);
           ds_map_set(m, "b", 1);
           ds_map_set(m, "b", 2);
           ds_map_replace(m, "c", 1);
           ds_map_replace(m, "c", 3);
           return array_of(
               {ds_map_find_value(m, "a"), ds_map_find_value(m, "b"), ds_map_find_value(m, "c")});
         });
       },
       "array [ 1,2,3 ]"},
      {"ds_map_exists before and after ds_map_delete, and of the key's text",
       [] {
         return on_map([](double m) {
           ds_map_set(m, 7, "seven");
           // Has to be read before the delete, since the array of results is built after it.
           const bool before = ds_map_exists(m, 7);
           ds_map_delete(m, 7);
           return array_of({before, ds_map_exists(m, 7), ds_map_exists(m, "7")});
         });
       },
       "array [ true,false,false ]"},
      {"ds_map_keys_to_array in the order keys came",
       [] {
         return on_map([](double m) {
           ds_map_set(m, "o_shadows", 1);
           ds_map_set(m, "o_gameplay", 2);
           // Overwriting keeps the place of the key, so "o_shadows" stays in front.
           ds_map_set(m, "o_shadows", 3);
           return ds_map_keys_to_array(m);
         });
       },
       "array [ \"o_shadows\",\"o_gameplay\" ]"},
      {"ds_map_clear empties and keeps the map",
       [] {
         return on_map([](double m) {
           ds_map_set(m, "a", 1);
           ds_map_clear(m);
           return array_of({ds_map_size(m), ds_exists(m, ds_type_map)});
         });
       },
       "array [ 0,true ]"},
      {"ds_priority_find_priority of a value held and of one not held",
       [] {
         return on_queue([](double q) {
           return array_of(
               {ds_priority_find_priority(q, "low"), ds_priority_find_priority(q, "b")});
         });
       },
       "array [ 1,undefined ]"},
      {"ds_priority takes the lowest first and the highest last",
       [] {
         return on_queue([](double q) {
           const Value peek = ds_priority_find_max(q);
           // The entries of a braced list are evaluated from left to right, and this case depends
           // on it, as each call removes something: after "low" and "high" only "mid" is left,
           // then the queue is empty and the next removal gives undefined.
           return array_of({peek, ds_priority_size(q), ds_priority_delete_min(q),
                            ds_priority_delete_max(q), ds_priority_delete_min(q),
                            ds_priority_empty(q), ds_priority_delete_min(q)});
         });
       },
       "array [ \"high\",3,\"low\",\"high\",\"mid\",true,undefined ]"},
      {"ds_priority_change_priority and ds_priority_delete_value",
       [] {
         return on_queue([](double q) {
           // With "low" raised to 10 and "mid" gone, "high" at 9 is the lowest of the two that
           // remain.
           ds_priority_change_priority(q, "low", 10);
           ds_priority_delete_value(q, "mid");
           return array_of({ds_priority_find_priority(q, "low"), ds_priority_size(q),
                            ds_priority_delete_min(q)});
         });
       },
       "array [ 10,2,\"high\" ]"},
      {"destroying a list destroys the map marked in it",
       [] {
         const double inner = ds_map_create();
         // The result of the callback doesn't matter here; the helper destroys the list after it,
         // and the question about the map comes after that.
         on_list({inner}, [](double l) {
           ds_list_mark_as_map(l, ds_list_size(l) - 1);
           return Value();
         });
         return Value(ds_exists(inner, ds_type_map));
       },
       "bool false"},
      {"destroying a map destroys the list added to it",
       [] {
         const double inner = ds_list_create();
         on_map([inner](double m) { return Value(ds_map_add_list(m, "l", inner)); });
         return Value(ds_exists(inner, ds_type_list));
       },
       "bool false"},
      {"a handle that names no list",
       [dead] {
         // Raises on the list destroyed before the table was built, so the return below isn't
         // reached.
         ds_list_add(dead, 1);
         return Value();
       },
       "error: ds_list_add :: list " + string_real(dead) + " does not exist"},
  });
}

}  // namespace

// A list taken apart from its front (a tag's list of frames destroyed in the order they were
// made), with every other edit between the removals: the list reads as a plain sequence of the
// same edits does, by position, by search, through a view, with its marks, in JSON and when it
// is destroyed with the containers marked in it.
TEST(DsList, RemovalsFromTheFrontMixedWithEveryEditKeepTheOrder) {
  double l = ds_list_create();
  // The plain vector gets the same edits as the list and serves as the expected state after each
  // step.
  std::vector<Value> model;
  // The standard fixes the output of this generator for a given seed, and the plain modulo below
  // keeps it that way, so the same edits run everywhere.
  std::mt19937 draw(7);
  auto pick = [&](size_t n) { return static_cast<size_t>(draw() % n); };
  int next = 0;
  for (int step = 0; step < 4000; ++step) {
    const size_t what = pick(12);
    // Of the twelve draws, five add an entry and six remove one, four of those at the front, so
    // the list tends to stay short. An empty model takes this branch whatever was drawn, which
    // keeps the branches below from dividing by zero in pick or reading the back of an empty
    // vector.
    if (model.empty() || what < 3) {
      const Value v = Value(next++);
      ds_list_add(l, v);
      model.push_back(v);
    } else if (what < 7) {
      ds_list_delete(l, 0);
      model.erase(model.begin());
    } else if (what == 7) {
      const Value v = Value("front " + std::to_string(next++));
      ds_list_insert(l, 0, v);
      model.insert(model.begin(), v);
    } else if (what == 8) {
      // One more than the size, so the insertion may also fall at the very end, where it appends.
      const size_t at = pick(model.size() + 1);
      const Value v = Value(next++);
      ds_list_insert(l, static_cast<double>(at), v);
      model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), v);
    } else if (what == 9) {
      const size_t at = pick(model.size());
      ds_list_delete(l, static_cast<double>(at));
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (what == 10) {
      // Reaches one place past the end. With four entries and position 5, the list fills position
      // 4 with 0 and puts the value at 5, and the resize below does the same to the model.
      const size_t at = pick(model.size() + 2);
      const Value v = Value(-next++);
      ds_list_set(l, static_cast<double>(at), v);
      if (at >= model.size()) model.resize(at + 1, Value(0));
      model[at] = v;
    } else {
      Value last;
      ASSERT_TRUE(ds_list_pop_last(l, last));
      ASSERT_TRUE(last.same(model.back()) || last == model.back());
      model.pop_back();
    }
    ASSERT_EQ(ds_list_size(l), static_cast<double>(model.size())) << step;
    if (!model.empty()) {
      // One random position and the front are cheap enough to check after each step; the front is
      // where a wrong offset after removals would show first.
      const size_t at = pick(model.size());
      ASSERT_EQ(ds_list_find_value(l, static_cast<double>(at)), model[at]) << step;
      ASSERT_EQ(ds_list_find_value(l, 0), model.front()) << step;
    }
    // Comparing everything takes time in proportion to the size, so it is done on every 97th step,
    // starting with step 0.
    if (step % 97 == 0) {
      ASSERT_EQ(items(l), model) << step;
      const DsListView view(l);
      ASSERT_EQ(view.size(), model.size());
      for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(view[i], model[i]) << step;
      EXPECT_TRUE(view[model.size()].is_undefined());
    }
  }
  ASSERT_GT(model.size(), 3u);
  for (size_t i = 0; i < model.size(); ++i) {
    // A search gives the first match, so this holds only if no value stands twice in the model at
    // the end. Another seed or step count may leave several padding zeros.
    EXPECT_EQ(ds_list_find_index(l, model[i]), static_cast<double>(i));
  }
  EXPECT_EQ(ds_list_find_index(l, "absent"), -1);

  // Nested containers marked after front removals go with the list, once each; the entries taken
  // out before no longer name theirs.
  double gone_map = ds_map_create();
  ds_list_insert(l, 0, gone_map);
  ds_list_mark_as_map(l, 0);
  double kept_map = ds_map_create();
  // Gives the map something to show in the JSON below, so that an empty or wrong container would
  // be noticed.
  ds_map_set(kept_map, "deep", true);
  ds_list_insert(l, 0, kept_map);
  ds_list_mark_as_map(l, 0);
  double kept_list = list_of({1, "two"});
  // The list begins with kept_map and then gone_map, both marked. Taking them out ends the
  // ownership without destroying them.
  ds_list_delete(l, 0);  // kept_map is no longer in the list
  ds_list_delete(l, 0);  // nor gone_map
  ds_list_insert(l, 0, kept_list);
  // The front was last held by entries marked as maps; this one must answer as a list, with
  // nothing left over from them.
  ds_list_mark_as_list(l, 0);
  ds_list_insert(l, 1, kept_map);
  ds_list_mark_as_map(l, 1);
  EXPECT_TRUE(ds_list_is_list(l, 0));
  EXPECT_TRUE(ds_list_is_map(l, 1));
  // Position 2 is the first of the random entries, none of which was marked.
  EXPECT_FALSE(ds_list_is_map(l, 2));
  double m = ds_map_create();
  // Puts the list itself under an owner, so a single destroy of the map has to take the list and
  // what is marked in it.
  ds_map_add_list(m, "entries", l);
  std::string expected = "{\"entries\":[[1.000000,\"two\"],{\"deep\":true}";
  for (size_t i = 0; i < model.size(); ++i) {
    expected += ",";
    // Strings in the model have the form "front 12" and need no escaping, so quotes around them
    // are enough.
    expected +=
        model[i].is_string() ? "\"" + string(model[i]) + "\"" : six_decimals(model[i].number());
  }
  expected += "]}";
  EXPECT_EQ(json_encode(m), expected);
  ds_map_destroy(m);
  EXPECT_FALSE(ds_exists(l, ds_type_list));
  EXPECT_FALSE(ds_exists(kept_list, ds_type_list));
  EXPECT_FALSE(ds_exists(kept_map, ds_type_map));
  // Taken out before the end and not put back, so it outlives the list and has to be destroyed
  // separately.
  EXPECT_TRUE(ds_exists(gone_map, ds_type_map));
  ds_map_destroy(gone_map);

  // Emptied from the front down to nothing, then filled again.
  double f = list_of({1, 2, 3, 4, 5});
  // Each delete takes the front of what is left, until nothing remains. The insertion at 0 must
  // then work on the emptied list, and the entry added after it must follow.
  for (int i = 0; i < 5; ++i) ds_list_delete(f, 0);
  EXPECT_TRUE(ds_list_empty(f));
  ds_list_insert(f, 0, "a");
  ds_list_add(f, "b");
  EXPECT_THAT(texts(f), ::testing::ElementsAre("a", "b"));
  ds_list_destroy(f);
}
