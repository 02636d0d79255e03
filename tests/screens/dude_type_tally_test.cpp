// The tally of a dude type: its counts and colours, framed and unframed, and its recount on
// "dude_tally_change" while shown or hidden.

#include "src/screens/dude_type_tally.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/zuvov/dude.h"
#include "tests/zuvov/zuvov_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Each test starts with a fresh call to trellaneframes_unit_start after the base set-up, and makes
// the same call again before the base tear-down.
class DudeTypeTally : public skirmada::testing::ZuvovTest {
 protected:
  void SetUp() override {
    ZuvovTest::SetUp();
    trellaneframes_unit_start();
  }
  void TearDown() override {
    trellaneframes_unit_start();
    ZuvovTest::TearDown();
  }
  // The frame's own renderer_slot property says which renderer holds the text, so the same helper
  // reads framed and unframed tallies. It looks the frame up on every call, so a read after an
  // event sees the current text and colour.
  static Value text_renderer(const Value& id) {
    const Value f = tl_get_frame(id);
    return f["renderers"].at(static_cast<int64_t>(f["properties"]["renderer_slot"].number()));
  }
  // Changes only the first dude of the type, so at least one must have been generated before.
  static void knock_out(const char* type, double rounds) {
    dude_get(dude_type_get_dude_ids(type).at(0)).set("knockout_rounds", rounds);
  }
};

TEST_F(DudeTypeTally, CountsAndColoursFollowTheRoster) {
  generate("basic", 3);
  knock_out("basic", 2);
  // The true as third argument asks for a frame even when the type has no dudes; without it the
  // brawler tally below is undefined.
  const Value id = tl_parse(dude_type_tally_frame("basic", false, true), undefined);
  EXPECT_EQ(engine::string(text_renderer(id)["text"]), "2/3");
  EXPECT_EQ(text_renderer(id)["color"], Value(13887992));
  // With the last knocked-out dude back at 0 rounds, 2/3 must become 3/3.
  knock_out("basic", 0);
  tl_set_active(id, false);
  tl_event_emit("dude_tally_change");  // heard while hidden too
  EXPECT_EQ(engine::string(text_renderer(id)["text"]), "3/3");
  EXPECT_EQ(text_renderer(id)["color"], Value(TALLY_ALL_FIT_COLOR));

  // A card's tally of a type without dudes reads zero of zero in gold from its first frame.
  const Value empty = tl_parse(dude_type_tally_frame("brawler", false, true), undefined);
  EXPECT_EQ(engine::string(text_renderer(empty)["text"]), "0/0");
  EXPECT_EQ(text_renderer(empty)["color"], Value(TALLY_ALL_FIT_COLOR));
  EXPECT_TRUE(dude_type_tally_frame("brawler").is_undefined());
}

TEST_F(DudeTypeTally, FramedAndUnframedForms) {
  generate("basic", 2);
  knock_out("basic", 1);
  struct Case {
    Value framed;
    double padding, slot;
    size_t renderers;
  };
  // An undefined framed argument gives the framed form: padding 20 and the text in slot 1 of two
  // renderers. False gives no padding and the text alone in slot 0.
  for (const Case& c : {Case{undefined, 20, 1, 2}, Case{false, 0, 0, 1}}) {
    const Value definition = dude_type_tally_frame("basic", c.framed);
    const Value padding = definition["padding"];
    // Padding may be one number or an array, of which only the first entry is compared.
    EXPECT_EQ(padding.is_array() ? padding.at(0).number() : padding.number(), c.padding);
    EXPECT_EQ(definition["properties"]["renderer_slot"].number(), c.slot);
    const Value id = tl_parse(definition, undefined);
    EXPECT_EQ(array_length(tl_get_frame(id)["renderers"]), c.renderers);
    EXPECT_EQ(engine::string(text_renderer(id)["text"]), "1/2");
    EXPECT_EQ(text_renderer(id)["color"], Value(13887992));
  }
}

}  // namespace
