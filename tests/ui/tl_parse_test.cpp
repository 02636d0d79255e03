// Definitions become frames: template and format expansion under the nearer-wins rule, the
// merged lists, nested settings, methods bound to a template, child definitions in arrays, and
// what parsing refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/formats/trellane_format_checkbox.h"
#include "src/ui/interface/tl_parse.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Checks how a definition struct is expanded and turned into a frame. `_tl_inherit` works on the
// definition in place: it takes what is absent from the template or format, merges some keys
// instead of replacing them, and removes the template key. `tl_parse` goes on to register a frame
// and returns its id. Most tests expand plain structs directly, so sharing and identity can be
// checked without a frame; the others go through `make` or `tl_parse`.
class TlParse : public TrellaneTest {};

TEST_F(TlParse, ADefinitionWithoutParentsComesBackUntouched) {
  const Value d = def({{"id", "x"}, {"size", 10}});
  // With nothing to inherit, the same struct comes back and no default keys are added to it.
  EXPECT_TRUE(_tl_inherit(d).same(d));
  EXPECT_EQ(json_stringify(struct_get_names(d)), R"(["id","size"])");
}

TEST_F(TlParse, TheNearerStructWinsAlongAChain) {
  const Value second = def({{"shared", "second"}, {"only_second", 2}});
  // The chain runs from d to first to second. Both parents hold "shared" and the nearer one gives
  // it, while "only_second" still arrives from the far end.
  const Value first = def({{"shared", "first"}, {"template", second}});
  const Value d = def({{"template", first}, {"own", undefined}});
  _tl_inherit(d);
  EXPECT_EQ(d["shared"], Value("first"));
  EXPECT_EQ(d["only_second"], Value(2));
  // The template key is gone once it has been applied.
  EXPECT_FALSE(struct_exists(d, "template"));
  // A key holding undefined counts as absent.
  const Value filled = def({{"size", undefined}, {"template", def({{"size", 30}})}});
  _tl_inherit(filled);
  EXPECT_EQ(filled["size"], Value(30));
}

TEST_F(TlParse, TagsAndCallbacksMergeAsUnionsTheDefinitionsFirst) {
  // Callback records are matched by identity, so cb_a, present on both sides below, must end up in
  // the list once.
  const Value cb_a = def({{"event", "a"}}), cb_b = def({{"event", "b"}});
  const Value d = def(
      {{"tags", arr({"first"})},
       {"callbacks", cb_a},
       {"template", def({{"tags", arr({"second", "first"})}, {"callbacks", arr({cb_b, cb_a})}})}});
  _tl_inherit(d);
  EXPECT_EQ(json_stringify(d["tags"]), R"(["first","second"])");
  ASSERT_EQ(array_length(d["callbacks"]), 2);
  EXPECT_TRUE(d["callbacks"].at(0).same(cb_a));
  EXPECT_TRUE(d["callbacks"].at(1).same(cb_b));
  // A single value on either side counts as a list of one, and the merged result is an array.
  const Value single = def({{"tags", "solo"}, {"template", def({{"tags", "other"}})}});
  _tl_inherit(single);
  EXPECT_EQ(json_stringify(single["tags"]), R"(["solo","other"])");
}

// A widget format gives its outside-value refresh as one callback record; a definition with one
// callback record of its own keeps both, each as it was written.
TEST_F(TlParse, OneCallbackRecordOnEachSideKeepsBoth) {
  bool outside = false;
  std::vector<std::string> log;
  // This record stays in the test's hands so that it can be inspected after the merge for fields
  // that do not belong to it.
  const Value own = def({{"event", "own_event"}, {"callback", logger(log, "own")}});
  make(def({{"id", "box"},
            {"callbacks", own},
            {"format",
             def({{"type", "checkbox"},
                  {"value_update_event", "outside_changed"},
                  {"value_update", fn([&](const Value&, Args) { return Value(outside); })}})}}));
  auto* p = struct_cast<TrellaneCheckboxProperties>(frame("box").properties);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->checked, Value(false));
  // The new value reaches the widget through its callback, so the event is emitted and the
  // callbacks drained before the property is read.
  outside = true;
  tl_event_emit("outside_changed");
  _tl_callbacks_drain();
  EXPECT_EQ(p->checked, Value(true)) << "the widget's refresh was lost";
  tl_event_emit("own_event");
  _tl_callbacks_drain();
  EXPECT_EQ(log, std::vector<std::string>({"own"}));
  // If the two records were merged field by field, like nested settings, the format's "persistent"
  // would turn up here.
  EXPECT_TRUE(own["persistent"].is_undefined())
      << "the definition's record took the format's fields";
}

TEST_F(TlParse, NestedSettingsMergeFieldByField) {
  const Value own = def({{"a", 1}});
  const Value d =
      def({{"properties", own}, {"template", def({{"properties", def({{"a", 2}, {"b", 3}})}})}});
  _tl_inherit(d);
  // The definition's own struct is filled in, not replaced: it keeps a = 1 and gains only the
  // missing b = 3. Anyone else holding that struct sees the added field.
  EXPECT_TRUE(d["properties"].same(own));
  EXPECT_EQ(own["a"], Value(1));
  EXPECT_EQ(own["b"], Value(3));
}

TEST_F(TlParse, TakenValuesAreSharedAndMethodsOfTheTemplateRebound) {
  const Value t = def({{"list", arr({1, 2})}, {"record", def({{"k", 1}})}});
  // Bound to the template itself, so expansion must bind it anew to the definition; the marker it
  // returns tells which struct it ran on.
  t.set("own_method", method(t, fn([](const Value& self, Args) { return self["marker"]; })));
  const Value elsewhere = def({{"marker", "elsewhere"}});
  // Bound to an unrelated struct, so this method must be passed on as it is and keep answering
  // "elsewhere".
  t.set("other_method",
        method(elsewhere, fn([](const Value& self, Args) { return self["marker"]; })));
  t.set("marker", "template");
  const Value d = def({{"marker", "definition"}, {"template", t}});
  _tl_inherit(d);
  // Inherited arrays and structs are not copied, so a later change through d would also change the
  // template.
  EXPECT_TRUE(d["list"].same(t["list"]));
  EXPECT_TRUE(d["record"].same(t["record"]));
  EXPECT_EQ(method_call(d["own_method"], Args()), Value("definition"));
  EXPECT_TRUE(method_get_self(d["own_method"]).same(d));
  EXPECT_TRUE(d["other_method"].same(t["other_method"]));
  EXPECT_EQ(method_call(d["other_method"], Args()), Value("elsewhere"));
}

TEST_F(TlParse, ChildDefinitionsInATemplateArrayExpandInPlace) {
  const Value base = def({{"size", 40}, {"tags", "cell"}});
  const Value child = def({{"id", "child"}, {"template", base}});
  // The string entry checks that expansion passes over array elements that are no structs.
  const Value cells = arr({child, "not a struct"});
  const Value d = def({{"template", def({{"cells", cells}})}});
  _tl_inherit(d);
  // The array and the child keep their identity, so expanding d also rewrites the child definition
  // held by the template's array.
  EXPECT_TRUE(d["cells"].same(cells));
  EXPECT_TRUE(d["cells"].at(0).same(child));
  EXPECT_EQ(child["size"], Value(40));
  EXPECT_FALSE(struct_exists(child, "template"));
  EXPECT_EQ(d["cells"].at(1), Value("not a struct"));
}

TEST_F(TlParse, AFrameIsBuiltFromTheExpandedDefinition) {
  const Value t = def({{"size", pair(50, 20)}, {"tags", "from_template"}, {"name", "templated"}});
  // The template's tag is a bare string, but the frame ends up with an array of tags.
  const Value id = tl_parse(def({{"id", "made"}, {"template", t}}));
  EXPECT_EQ(id, Value("made"));
  Trellane& f = frame("made");
  EXPECT_EQ(f.name, Value("templated"));
  EXPECT_EQ(json_stringify(f.tags), R"(["from_template"])");
  // The frame keeps its own layout pairs; the template's pair is left as it was.
  EXPECT_FALSE(f.size.same(t["size"]));
  EXPECT_EQ(json_stringify(t["size"]), "[50,20]");
  // Without an id the generated one is returned.
  const Value generated = tl_parse(def({{"size", 10}}));
  ASSERT_TRUE(generated.is_string());
  // The generated id must be a string as well as registered, since `tl_exists` raises an error for
  // other defined types.
  EXPECT_TRUE(tl_exists(generated));
}

TEST_F(TlParse, AFrameParsesAsItself) {
  Ref<Trellane> made = make_ref<Trellane>();
  made->id = "instance";
  const Value id = tl_parse(Value(made));
  EXPECT_EQ(id, Value("instance"));
  // The registry holds the very object that was passed in, not a frame built from its fields.
  EXPECT_EQ(tl_get_frame("instance").struct_obj(), made.get());
  Ref<Trellane> templated = make_ref<Trellane>();
  templated->id = "templated";
  templated->name = "named";
  // A finished frame can still carry a template key as a custom field; parsing refuses it, naming
  // the frame by id and then name.
  templated->set("template", def({{"size", 3}}));
  EXPECT_EQ(error_of([&] { tl_parse(Value(templated)); }),
            "Cannot apply a template to a Trellane instance templated named ");
}

TEST_F(TlParse, WhatParsingRefuses) {
  EXPECT_EQ(error_of([&] {
              // Having both keys is enough for the refusal, even though this template is empty.
              _tl_inherit(def({{"format", def({{"type", "button"}})}, {"template", def({})}}));
            }),
            "A trellane cannot use both a format and a template. ");
  tl_parse(def({{"id", "taken"}}));
  // The first frame stays registered under the id, and the last case below uses it.
  EXPECT_EQ(error_of([&] {
              tl_parse(def({{"id", "taken"}}));
            }),
            "A trellane with ID taken already exists! ");
  EXPECT_EQ(error_of([&] {
              _tl_inherit(def({{"format", def({{"size", 1}})}}));
            }),
            "Format type not defined. ");
  EXPECT_EQ(error_of([&] {
              _tl_inherit(def({{"format", def({{"type", "spinner"}})}}));
            }),
            "Unrecognized format type: spinner");
  const Value frame_value = tl_get_frame("taken");
  // A registered frame cannot serve as a template. The message gives id and name, and as this
  // frame was given no name, its id appears twice.
  EXPECT_EQ(error_of([&] { _tl_apply_template(def({}), frame_value); }),
            "Cannot apply a Trellane template taken taken ");
}

}  // namespace
