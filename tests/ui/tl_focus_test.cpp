// The five focus calls: moving the focus between frames and their hosts, the lock, the order
// of the handlers, and takeovers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/interface/tl_tags.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Log = std::vector<std::string>;

class TlFocus : public TrellaneTest {
 protected:
  // A focus handler that logs the word, the frame and whether a frame holds the focus.
  Value h(const std::string& word) {
    return fn([this, word](const Value& self, Args) {
      const Value current = tl_get_focus_frame();
      log.push_back(word + ":" + string(self["id"]) + ":" +
                    (current.is_undefined() ? std::string("none") : string(current["id"])));
      return Value();
    });
  }
  Value field(const char* id, bool locked = false) {
    return def({{"id", id},
                {"focusable", true},
                {"focus_locked", locked},
                {"on_focus_start", h("start")},
                {"on_focus_end", h("end")}});
  }
  Log log;
};

TEST_F(TlFocus, MovingTheFocusEndsTheOldBeforeStartingTheNew) {
  make(field("a"));
  make(field("b"));
  EXPECT_FALSE(tl_has_focus_frame());
  tl_unset_focus();  // nothing to take
  tl_set_focus("a");
  tl_set_focus("a");
  EXPECT_EQ(log, (Log{"start:a:a"}));
  tl_set_focus("b");
  // Inside a's end no frame holds the focus; inside b's start b already does.
  EXPECT_EQ(log, (Log{"start:a:a", "end:a:none", "start:b:b"}));
  EXPECT_TRUE(tl_has_focus("b"));
  EXPECT_FALSE(tl_has_focus("a"));
  EXPECT_TRUE(frame("b").focus == Value(true));
  EXPECT_TRUE(frame("a").focus == Value(false));
  tl_set_focus("nobody");
  EXPECT_TRUE(tl_has_focus("b"));
}

TEST_F(TlFocus, TheFocusBelongsToTheFocusHost) {
  make(def({{"id", "form"},
            {"focusable", true},
            {"on_focus_start", h("start")},
            {"cells", arr({def({{"id", "label"}})})}}));
  tl_set_focus("label");
  EXPECT_FALSE(tl_has_focus("label"));
  EXPECT_TRUE(tl_has_focus("form"));
  EXPECT_TRUE(tl_get_focus_frame().same(frame("form").self()));
  // A frame without any focusable frame above it clears the focus.
  make(field("other"));
  make(def({{"id", "plain"}}));
  tl_set_focus("other");
  log.clear();
  tl_set_focus("plain");
  EXPECT_EQ(log, (Log{"end:other:none"}));
  EXPECT_FALSE(tl_has_focus_frame());
}

TEST_F(TlFocus, TheLockHoldsOnlyAgainstUnforcedRemoval) {
  make(field("locked", true));
  tl_set_focus("locked");
  tl_unset_focus(undefined, false);
  tl_unset_focus("locked", false);
  EXPECT_TRUE(tl_has_focus("locked"));
  tl_unset_focus();  // forced by default
  EXPECT_FALSE(tl_has_focus_frame());
  make(field("open"));
  tl_set_focus("open");
  tl_unset_focus("open", false);
  EXPECT_FALSE(tl_has_focus_frame());
  tl_unset_focus("nobody");
}

TEST_F(TlFocus, ATakeoverKeepsTheFocusInsideIt) {
  make(field("outside"));
  make(def({{"id", "dialog"}, {"takeover", true}, {"cells", arr({field("inside")})}}));
  tl_set_focus("outside");
  EXPECT_FALSE(tl_has_focus("outside"));
  tl_set_focus("inside");
  EXPECT_TRUE(tl_has_focus("inside"));
  tl_destroy("dialog");
  EXPECT_FALSE(tl_has_focus_frame());
  tl_set_focus("outside");
  EXPECT_TRUE(tl_has_focus("outside"));
}

// A focusable takeover holds the focus itself; when it closes, the focus goes back to the frame
// that held it when the takeover began, one takeover at a time, and the frame is wholly gone.
TEST_F(TlFocus, ClosingAFocusableTakeoverHandsTheFocusBack) {
  const auto dialog = [this](const char* id) {
    Value d = field(id);
    d.set("takeover", true);
    d.set("tags", "dialog");
    return d;
  };
  make(field("name"));
  tl_set_focus("name");
  make(dialog("options"));
  make(dialog("confirm"));
  ASSERT_TRUE(tl_has_focus("confirm"));
  log.clear();
  EXPECT_EQ(error_of([] { tl_destroy("confirm"); }), "");
  EXPECT_TRUE(tl_has_focus("options"));
  EXPECT_EQ(error_of([] { tl_destroy("options"); }), "");
  EXPECT_TRUE(tl_has_focus("name"));
  // The closed frames hear nothing of it; only the frames given the focus back do.
  EXPECT_EQ(log, (Log{"start:options:options", "start:name:name"}));
  EXPECT_FALSE(tl_takeover_exists());
  EXPECT_FALSE(tl_tag_exists("dialog", false));
  make(field("other"));
  EXPECT_EQ(error_of([] { tl_set_focus("other"); }), "");
  EXPECT_TRUE(tl_has_focus("other"));
}

}  // namespace
