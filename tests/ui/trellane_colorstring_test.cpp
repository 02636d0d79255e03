// Colour markup: parsing texts into colour entries and pieces, and joining the pieces back.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "src/ui/renderers/trellane_colorstring.h"

using namespace engine;
using namespace skirmada;

namespace {

struct Case {
  const char* text;
  const char* parsed;  // the array as JSON
  const char* shown;
};

class Markup : public ::testing::TestWithParam<Case> {};

TEST_P(Markup, ParsesAndJoins) {
  const Case& c = GetParam();
  const Value parts = _colorstring_parse(c.text);
  EXPECT_EQ(json_stringify(parts), c.parsed) << c.text;
  EXPECT_EQ(_colorstring_to_text(parts), Value(c.shown)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Markup,
    ::testing::Values(
        Case{"a[c:ff0000]b[/c]c", R"([-1,"a",255,"b",-1,"c"])", "abc"},
        Case{"abc", R"([-1,"abc"])", "abc"}, Case{"", R"([-1,""])", ""},
        Case{"[c:ff0000]abc[/c]", R"([-1,"",255,"abc",-1,""])", "abc"},
        Case{"x [c:00ff00]y", R"([-1,"x ",65280,"y"])", "x y"},
        Case{"ab[/c]cd", R"([-1,"ab",-1,"cd"])", "abcd"},
        Case{"[c:ff0000]a[/c][c:0000ff]b[/c]", R"([-1,"",255,"a",-1,"",16711680,"b",-1,""])", "ab"},
        // Only a stretch's first tag is one: the second is shown as it stands.
        Case{"[c:ff0000]a[c:00ff00]b[/c]", R"([-1,"",255,"a[c:00ff00]b",-1,""])", "a[c:00ff00]b"},
        Case{"[c:ABABAB]", R"([-1,"",11250603,""])", ""},
        Case{"[c:ababab]", R"([-1,"",11250603,""])", ""},
        // The seventh character is dropped whatever it is.
        Case{"[c:ff0000)x", R"([-1,"",255,"x"])", "x"},
        // Tags are matched exactly.
        Case{"[C:ff0000]a[/C]", R"([-1,"[C:ff0000]a[/C]"])", "[C:ff0000]a[/C]"},
        // Colour characters that are no hexadecimal digits give the renderer's own colour.
        Case{"[c:zz0000]q", R"([-1,"",-1,"q"])", "q"},
        Case{"[c:ff00#0]q", R"([-1,"",-1,"q"])", "q"},
        // The colour characters and the dropped one are counted in characters, not bytes.
        Case{"[c:ffé000]é", R"([-1,"",-1,"é"])", "é"}));

TEST(MarkupText, NonArraysAndEntriesOfOtherKindsGiveNoText) {
  EXPECT_EQ(_colorstring_to_text(array_of({})), Value(""));
  EXPECT_EQ(_colorstring_to_text(Value(5)), Value(""));
  EXPECT_EQ(_colorstring_to_text(array_of({"a", 3, array_of({"x"}), "b"})), Value("ab"));
}

}  // namespace
