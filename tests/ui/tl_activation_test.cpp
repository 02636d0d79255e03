// Destroying frames and switching them off and on: the order of handlers, what a destroyed
// frame leaves behind, handlers that take siblings away, and the memory of deactivation hosts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/json.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_visual.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Log = std::vector<std::string>;

// Every frame built with node() reports to one shared log, so a test reads the order of handlers
// straight from it and clears it before the step it wants to look at.
class TlActivation : public TrellaneTest {
 protected:
  // A handler that logs a word and the id of the frame it ran for (self, or its argument).
  Value h(const std::string& word) {
    // The lambda keeps the fixture by pointer and the word by copy, so all handlers of one test
    // append to the same log in call order.
    return fn([this, word](const Value& self, Args args) {
      const Value f = args.empty() ? self : arg(args, 0);
      log.push_back(word + ":" + string(f["id"]));
      // Looks the frame up while its own on_destroy is still running, which tells whether it
      // leaves the registry before or after its handler.
      if (word == "destroy") inside_registered.push_back(tl_exists(f["id"]));
      return Value();
    });
  }
  // Keys in extra are written after the defaults, so they can add to the three logging handlers or
  // replace them.
  Value node(const char* id, Value extra = Value()) {
    Value d = def({{"id", id},
                   {"on_destroy", h("destroy")},
                   {"on_activate", h("on")},
                   {"on_deactivate", h("off")}});
    if (extra.is_struct_value()) {
      for (const std::string& k : struct_get_names_list(extra)) d.set(k, extra[k]);
    }
    return d;
  }
  // True only when both entries are set; a frame with a single entry set counts as not marked.
  bool marked(const Trellane& f) { return f.changed.get(0) && f.changed.get(1); }
  Log log;
  // One entry for each destroy handler made by h(); a handler written by hand in a test adds
  // nothing here.
  std::vector<bool> inside_registered;
};

TEST_F(TlActivation, DestructionGoesLeavesFirstAndLeavesNothingBehind) {
  make(def({{"id", "holder"}, {"size", 100}}));
  tl_attach("holder",
            node("root",
                 def({{"tags", "t"},
                      {"callbacks", def({{"event", "ping"}, {"callback", noop()}})},
                      {"cells", arr({node("c1", def({{"cells", arr({node("g1")})}})), node("c2")})},
                      {"attachments", arr({node("a1")})}})));
  // Counted after the attach, so it includes root, c1, c2, g1 and a1, the five frames that must be
  // gone below.
  const double before = struct_names_count(reg().frames);
  tl_destroy("root");
  // Siblings go from the end of the priority order; among equal priorities the frame linked
  // last stands first, so the first cell linked goes first.
  EXPECT_EQ(log, (Log{"destroy:a1", "destroy:g1", "destroy:c1", "destroy:c2", "destroy:root"}));
  // All five frames could still be found by id inside their own handler, although none can
  // afterwards.
  EXPECT_EQ(inside_registered, (std::vector<bool>(5, true)));
  for (const char* id : {"root", "c1", "c2", "g1", "a1"}) {
    EXPECT_FALSE(tl_exists(id)) << id;
    EXPECT_FALSE(reg().changes.struct_obj()->exists(id)) << id;
  }
  EXPECT_EQ(struct_names_count(reg().frames), before - 5);
  Trellane& holder = frame("holder");
  EXPECT_EQ(holder.num_children, Value(0));
  EXPECT_EQ(array_length(holder.attachments), 0);
  EXPECT_EQ(array_length(holder.children), 0);
  // Root was the sole user of its tag and its event, so both maps must drop the whole entry and
  // not keep an empty one.
  EXPECT_EQ(ds_map_size(reg().tags), 0);
  EXPECT_EQ(ds_map_size(reg().callbacks), 0);
}

TEST_F(TlActivation, DestroyingParentsAndChildrenTogetherAndNothing) {
  // Destroying p takes k with it, so one of the two ids may already be gone when its turn comes.
  // The second round reuses both ids, which works only if the first round unregistered them.
  for (const auto& order : {arr({"p", "k"}), arr({"k", "p"})}) {
    make(node("p", def({{"cells", arr({node("k")})}})));
    EXPECT_NO_THROW(tl_destroy(order));
    EXPECT_FALSE(tl_exists("p") || tl_exists("k"));
  }
  EXPECT_NO_THROW(tl_destroy("nobody"));
  EXPECT_NO_THROW(tl_destroy(undefined));
}

TEST_F(TlActivation, DestroyingTakesAFrameOutOfTheDrawOrderAndTheScrollers) {
  make(def({{"id", "top"}, {"scroller", def({})}}));
  EXPECT_EQ(array_length(reg().active_frames), 1);
  EXPECT_EQ(array_length(reg().active_scrollers), 1);
  tl_destroy("top");
  EXPECT_EQ(array_length(reg().active_frames), 0);
  EXPECT_EQ(array_length(reg().active_scrollers), 0);
}

TEST_F(TlActivation, AHandlerThatDestroysItsSiblingsIsSurvived) {
  // The child destroyed first takes its siblings with it: the walk reads the length again and
  // passes over the indices past it.
  Value first = node("k1");
  // Replaces the logging handler from node(). k1 was linked first and so is destroyed first, while
  // p is still walking its children.
  first.set("on_destroy", fn([this](const Value&, Args) {
              log.push_back("destroy:k1");
              tl_destroy(arr({"k2", "k3"}));
              return Value();
            }));
  make(node("p", def({{"cells", arr({first, node("k2"), node("k3")})}})));
  EXPECT_NO_THROW(tl_destroy("p"));
  // Each frame is logged once, so p's walk does not destroy k2 and k3 again. The two go in the
  // reverse of the order in the array.
  EXPECT_EQ(log, (Log{"destroy:k1", "destroy:k3", "destroy:k2", "destroy:p"}));
  EXPECT_EQ(struct_names_count(reg().frames), 0);
}

TEST_F(TlActivation, FocusAndSelectionOnTheWayOut) {
  make(node("f", def({{"focusable", true}, {"on_focus_end", h("focus_end")}})));
  tl_set_focus("f");
  tl_destroy("f");
  EXPECT_FALSE(tl_has_focus_frame());
  // No focus_end entry: destroying the focused frame clears the focus without calling
  // on_focus_end. A selected frame differs, as its on_select_end does run below.
  EXPECT_EQ(log, (Log{"destroy:f"}));
  log.clear();
  make(
      def({{"id", "group"},
           {"selection_group", true},
           {"cells",
            arr({def({{"id", "s"}, {"selectable", true}, {"on_select_end", h("select_end")}})})}}));
  frame("s")._select();
  tl_destroy("s");
  EXPECT_EQ(log, (Log{"select_end:s"}));
  EXPECT_TRUE(frame("group").selection_group["selected_frame"].is_undefined());
}

TEST_F(TlActivation, DeactivationHostsRemember) {
  make(node("p", def({{"size", 100}, {"cells", arr({node("a"), node("b")})}})));
  // Switching b off by itself first makes b its own deactivation host, so p's later switch neither
  // calls its handler nor takes it over.
  tl_set_active("b", false);
  log.clear();
  tl_set_active("p", false);
  EXPECT_EQ(log, (Log{"off:p", "off:a"}));
  EXPECT_TRUE(frame("a").deactivation_host.same(frame("p").self()));
  EXPECT_TRUE(frame("b").deactivation_host.same(frame("b").self()));
  // A child held by its parent is not switched on directly.
  log.clear();
  tl_set_active("a");
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(tl_is_active("a"));
  // Only children whose host is p come back with it: a returns, while b stays off until it is
  // switched on itself.
  tl_set_active("p", true);
  EXPECT_EQ(log, (Log{"on:p", "on:a"}));
  EXPECT_TRUE(tl_is_active("a"));
  EXPECT_FALSE(tl_is_active("b"));
  // The state a frame already has calls nothing and visits no child.
  log.clear();
  tl_set_active("p", true);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(tl_is_active("nobody"));
}

TEST_F(TlActivation, ActivationUpdatesTheVisualFirstEvenWhenTheHostDiffers) {
  // Start and end value are both 5, so the offset becomes 5 at the first update however much time
  // has passed.
  make(def({{"id", "p"},
            {"cells", arr({def({{"id", "c"},
                                {"animators", def({{"type", "ease_linear"},
                                                   {"fields", "xoffset"},
                                                   {"start_value", 5},
                                                   {"end_value", 5},
                                                   {"seconds", 1},
                                                   {"play_immediately", true}})}})})}}));
  tl_set_active("p", false);
  const TrellaneVisual& v = *struct_cast<TrellaneVisual>(frame("c").visual);
  EXPECT_EQ(v.offset.get(0), 0);
  tl_set_active("c", true);
  // The request is refused because p holds c, yet the offset below has moved from 0 to 5, so the
  // visual was updated before the host was checked.
  EXPECT_FALSE(tl_is_active("c"));
  EXPECT_EQ(v.offset.get(0), 5);
}

TEST_F(TlActivation, MarksHandlersSurfacesAndRefreshFunctions) {
  make(def({{"id", "p"},
            {"size", 100},
            {"cells", arr({def({{"id", "cell"}})})},
            {"attachments", arr({def({{"id", "att"}})})}}));
  // Clears the marks left by creation, so that a mark seen below can only come from the switch
  // before it.
  _tl_process_changes();
  tl_set_active("cell", false);
  EXPECT_TRUE(marked(frame("p")));
  _tl_process_changes();
  tl_set_active("att", false);
  // Unlike a cell, an attachment switched off marks neither itself nor its parent for a new
  // layout.
  EXPECT_FALSE(reg().changes.struct_obj()->exists("att"));
  EXPECT_FALSE(marked(frame("p")));
  // Activation: on_activate before the refresh functions, both before the children's.
  Value parent = node("q", def({{"cells", arr({node("r")})}}));
  // The event noise is never sent in this test; the refresh flag alone makes the callback run when
  // q is activated.
  parent.set("callbacks", def({{"event", "noise"}, {"refresh", true}, {"callback", h("refresh")}}));
  make(parent);
  tl_set_active("q", false);
  // Set by hand while q is off, so the value has to survive the activation and be reset to -1 by
  // the real switch from on to off at the end.
  frame("q").surface_id = 12345;
  tl_set_active("q", false);
  log.clear();
  tl_set_active("q");
  EXPECT_EQ(log, (Log{"on:q", "refresh:q", "on:r"}));
  tl_set_active("q", false);
  EXPECT_EQ(frame("q").surface_id, Value(-1));
}

}  // namespace
