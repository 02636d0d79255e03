// URL records: parsing a URL into its address and decoded query fields, building it back with
// the client's escapes, and reading or replacing one field in the raw text.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/struct.h"
#include "src/online/url_parsing.h"

namespace skirmada {
namespace {

using namespace engine;

using Fields = std::vector<std::pair<std::string, std::string>>;

Fields fields_of(const Value& record) {
  Fields out;
  const Value query = struct_get(record, "query");
  for (const std::string& name : struct_get_names_list(query)) {
    out.emplace_back(name, string(struct_get(query, name)));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(UrlRecords, ParsingSplitsAtTheFirstQuestionMarkAndDecodesEachField) {
  struct Case {
    std::string in;
    std::string url;
    Fields fields;
  };
  const std::vector<Case> cases = {
      {"https://h.example/p", "https://h.example/p", {}},
      {"https://h.example/p?", "https://h.example/p", {}},
      {"?a=1", "", {{"a", "1"}}},
      {"u?a=1&b=2?c=3", "u", {{"a", "1"}, {"b", "2"}}},
      {"u?a=&&b=2&", "u", {{"b", "2"}}},
      {"u?lonely", "u", {{"", "lonely"}}},
      {"u?=rest", "u", {{"", "rest"}}},
      {"u?k=a=b=c", "u", {{"k", "a=b=c"}}},
      {"u?k=1&k=2&k=", "u", {{"k", "2"}}},
      {"u?q=a+b%20c%2f%41%2B", "u", {{"q", "a+b c%2f%41+"}}},
      {"u?na%20me=v%40x", "u", {{"na me", "v@x"}}},
      {"u?a=1#frag", "u", {{"a", "1#frag"}}},
      {"u#frag", "u#frag", {}},
  };
  for (const Case& c : cases) {
    const Value record = url_to_object(c.in);
    EXPECT_EQ(string(struct_get(record, "url")), c.url) << c.in;
    EXPECT_EQ(fields_of(record), c.fields) << c.in;
  }
}

TEST(UrlRecords, EachRecordGetsAnEmptyQueryOfItsOwn) {
  const Value a(struct_new<URLObject>(Value("a")));
  const Value b(struct_new<URLObject>(Value("b"), undefined));
  struct_set(struct_get(a, "query"), "x", Value("1"));
  EXPECT_TRUE(struct_get_names_list(struct_get(b, "query")).empty());
  EXPECT_EQ(url_from_object(b), "b");
}

TEST(UrlRecords, BuildingEncodesNonEmptyFieldsAndLeavesTheAddressAsStored) {
  const Value spaced(
      struct_new<URLObject>(Value("https://h/p a?"), struct_create({{"q", Value("a b&c")}})));
  EXPECT_EQ(url_from_object(spaced), "https://h/p a??q=a%20b%26c");

  const Value blank(struct_new<URLObject>(Value("https://h/p"),
                                          struct_create({{"a", Value("")}, {"b", Value("")}})));
  EXPECT_EQ(url_from_object(blank), "https://h/p");

  const Value numeric(
      struct_new<URLObject>(Value("u"), struct_create({{"n", Value(12)}, {"e", Value("")}})));
  EXPECT_EQ(url_from_object(numeric), "u?n=12");

  const Value odd_name(struct_new<URLObject>(Value("u"), struct_create({{"a=b", Value("x")}})));
  EXPECT_EQ(url_from_object(odd_name), "u?a%3Db=x");
  // The record is left as it was.
  EXPECT_EQ(string(struct_get(struct_get(spaced, "query"), "q")), "a b&c");
}

TEST(UrlRecords, ARoundTripKeepsFieldsAndReencodesEscapesOutsideTheTable) {
  const Value record = url_to_object("https://h/search?page=2&tag=a%2fb%41&who=x%40y");
  const Value again = url_to_object(url_from_object(record));
  EXPECT_EQ(fields_of(again), fields_of(record));
  const std::string built = url_from_object(record);
  EXPECT_NE(built.find("tag=a%252fb%2541"), std::string::npos) << built;
  EXPECT_NE(built.find("who=x%40y"), std::string::npos) << built;
  EXPECT_EQ(built.rfind("https://h/search?", 0), 0u) << built;
}

TEST(UrlRecords, OneFieldIsReadAndReplacedInTheRawText) {
  struct Read {
    std::string url, key, value;
  };
  for (const Read& r : std::vector<Read>{{"u?a=1&b=2", "b", "2"},
                                         {"u?a=1&b=2", "a", "1"},
                                         {"u?a=1&b=2", "c", ""},
                                         {"u?a=%20x&b=2", "a", "%20x"},
                                         {"u?token=9&x=1", "en", "9"},
                                         {"k=v/path?a=1", "k", "v/path?a=1"}}) {
    EXPECT_EQ(url_get_search_value(r.url, r.key), r.value) << r.url << " " << r.key;
  }
  struct Replace {
    std::string url, key, value, out;
  };
  for (const Replace& r : std::vector<Replace>{
           {"u?a=1&b=2", "b", "9", "u?a=1&b=9"},
           {"u?a=1&b=2&a=1", "a", "7", "u?a=7&b=2&a=1"},
           {"u?a=1", "c", "x y", "u?a=1&c=x y"},
           {"u", "c", "3", "u&c=3"},
           {"u?a=&b=2", "a", "5", "u?a=5&b=2"},
       }) {
    EXPECT_EQ(url_replace_search_field(r.url, r.key, r.value), r.out) << r.url;
  }
}

}  // namespace
}  // namespace skirmada
