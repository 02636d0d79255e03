/*
 * Builds, registers, links, lays out and draws the frames of the UI tree. A constructed frame
 * takes part in nothing until register_ gives it an id, enters it in the registry and links its
 * attachments and cells. After that the setters mark a frame in the registry's change set, and
 * _tl_process_changes sweeps that set, each _recalculate settling size, position, bounds and
 * children for one axis. The hosts for focus, takeover, scrolling and deactivation are stored in
 * the frames themselves and passed down the tree when a link is made. The takeover and focus
 * stacks, the tag index and the draw order live in the shared registry.
 */
#include "src/ui/core/trellane_constructor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/surface.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/call_if_method.h"
#include "src/core/data/paths.h"
#include "src/core/geometry/point.h"
#include "src/core/lists/ds_list.h"
#include "src/core/lists/exists.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/core/log/tracelet.h"
#include "src/core/text/generate_consonumeric_string.h"
#include "src/graphics/resolution.h"
#include "src/graphics/surface_utilities.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_event_names.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/core/trellane_padding.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/ql_scroller.h"
#include "src/ui/renderers/trellane_renderers.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui/trellane_virtual_inputs.h"

namespace skirmada {

using namespace engine;
using tl_detail::contains_same;
using tl_detail::feq;
using tl_detail::fge;
using tl_detail::fgt;
using tl_detail::held_alone;
using tl_detail::items_of;
using tl_detail::pair_get;
using tl_detail::pair_set;
using tl_detail::pair_value;
using tl_detail::remove_first_same;

namespace {

// Dereferences the global without a test, so code that may run before the registry exists (a
// change mark, a registration query, a log line) has to test TRELLANEFRAMES itself beforehand.
TrellaneFrames& registry() { return *TRELLANEFRAMES; }

const char* axis_letter(int axis) { return axis == Horizontal ? "X" : "Y"; }

// Whether the frame is still registered: the frame registered under its id is the frame itself.
// A destroyed frame's id can already name a new frame, built under the same id.
bool still_registered(const Trellane& f, const Value& frame) {
  return tl_exists(f.id) && tl_get_frame(f.id).same(frame);
}

// Logs a problem of the framework under its tag, once the logger exists.
template <class... A>
void log_problem(const A&... parts) {
  if (TRELLANEFRAMES && TRACELET) tracelet("TrellaneFrames", parts...);
}

// Binds a handler to the frame in place: a method becomes a method with the frame as self. The
// shared do-nothing function is left as it is, since it does the same with any self; a handler
// left as it is is not written.
void bind_to(Value& handler, const Value& frame) {
  if (handler.is_method() && !handler.same(noop())) handler = method(frame, handler);
}

// Calls a handler with no arguments when it is a method.
void call_plain(const Value& handler) {
  if (handler.is_method()) method_call(handler, Args());
}

int style_of(const tl_detail::ShownValues& size_style, int axis) {
  return static_cast<int>(size_style.get(static_cast<size_t>(axis)));
}

// A set of frame ids for one search or one recalculation: a struct keyed by id, or, for a
// recalculation that made its own context, a pointer to its pass serial, which each frame it
// measures records instead.
// Only the outermost such recalculation uses a serial: one begun inside it (from a renderer's
// measure, say) takes a struct, so that it leaves the outer pass's records as they are.
uint64_t last_content_pass = 0;
bool content_pass_running = false;
// Lives on the stack of the recalculation that made it. The destructor lowers the running flag,
// also while an error unwinds the stack; left raised, it would send every later recalculation down
// the slower struct path.
struct ContentPass {
  uint64_t serial = 0;
  bool owner = false;
  ~ContentPass() {
    if (owner) content_pass_running = false;
  }
};
// The returned Value may be a bare pointer to the caller's pass object, so it must not be kept
// beyond that call. Serials rise by one per pass and nothing has to be cleared between passes: a
// frame stamped in pass 7 simply does not match in pass 8.
Value own_context(ContentPass& pass) {
  if (content_pass_running) return struct_create();
  content_pass_running = pass.owner = true;
  pass.serial = ++last_content_pass;
  return Value::pointer(&pass);
}
bool set_has(const Value& set, const Trellane& frame) {
  if (set.is_ptr())
    return frame._content_pass == static_cast<ContentPass*>(set.raw_pointer())->serial;
  return set.is_struct_value() && set.struct_obj()->exists(frame._key_hash());
}
// Anything that is not a pointer is taken to be a struct here, without the test that set_has
// makes, so a caller has to supply one of the two kinds.
void set_add(const Value& set, Trellane& frame) {
  if (set.is_ptr()) {
    frame._content_pass = static_cast<ContentPass*>(set.raw_pointer())->serial;
    return;
  }
  set.struct_obj()->set(frame._key_hash(), true);
}

// Names read often, hashed once.
int32_t hash_of(const char* name) { return variable_get_hash(name); }
// The name of the box a frame places its attachments and cells in unless told, made once.
const Value& canvas_name() {
  static const Value v("canvas");
  return v;
}
int32_t h_visual_changed() {
  static const int32_t h = hash_of("visual_changed");
  return h;
}
int32_t h_draw() {
  static const int32_t h = hash_of("draw");
  return h;
}
int32_t h_recalculate() {
  static const int32_t h = hash_of("recalculate");
  return h;
}
int32_t h_box() {
  static const int32_t h = hash_of("box");
  return h;
}
int32_t h_box_intended_pixels() {
  static const int32_t h = hash_of("box_intended_pixels");
  return h;
}
// Element i of an array as at() reads it, which raises the engine's error outside it.
Value element_at(const Value& array, double i) {
  const auto* items = items_of(array);
  const auto k = static_cast<size_t>(i);
  if (items && i >= 0 && k < items->size()) return (*items)[k];
  return array.at(static_cast<int64_t>(i));
}

// A field of a renderer (or any struct) by its hash; undefined for anything else.
Value field_of(const Value& s, int32_t hash) {
  return s.is_struct_value() ? s.struct_obj()->get(hash) : Value();
}

// The entry of the intended pixels named by a box name.
Value* intended_entry(TrellaneIntendedPixels& ip, const Value& box_name) {
  // Answers the slot itself so that callers can write through it. For a name that has no entry yet
  // the result is null, and the callers then add an undefined entry and look it up a second time.
  if (box_name.is_string()) {
    if (box_name.str() == "canvas") return &ip.canvas;
    if (box_name.str() == "edge") return &ip.edge;
    return ip.find(variable_get_hash(box_name.str()));
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Records

const StructType& _TrellaneProperties::type_info() {
  static const StructType t("_TrellaneProperties", nullptr,
                            {ENGINE_FIELD(_TrellaneProperties, alpha)},
                            struct_factory<_TrellaneProperties>);
  return t;
}
_TrellaneProperties::_TrellaneProperties() : Struct(type_info()) {}

const StructType& TrellaneIntendedPixels::type_info() {
  static const StructType t(
      "TrellaneIntendedPixels", nullptr,
      {ENGINE_FIELD(TrellaneIntendedPixels, edge), ENGINE_FIELD(TrellaneIntendedPixels, canvas)},
      struct_factory<TrellaneIntendedPixels>);
  return t;
}
TrellaneIntendedPixels::TrellaneIntendedPixels() : Struct(type_info()) {}

#define TL_F(member) ENGINE_FIELD(Trellane, member)
// A box's field, reached after the list of both boxes is made.
#define TL_BOX(member) \
  FieldDef { #member, &box_field < &Trellane::member>, false }
#define TL_SHOWN(member) \
  FieldDef { #member, &tl_detail::shown_field < Trellane, &Trellane::member>, false }

namespace {
template <Value Trellane::*Member>
Value& box_field(Struct& s) {
  // The list of both boxes is brought up to date before the single box is handed out, because a
  // lookup by name may be followed by a write that the list has to share.
  Trellane& f = static_cast<Trellane&>(s);
  f.boxes.field(f.shown_raw);
  return f.*Member;
}
}  // namespace

const StructType& Trellane::type_info() {
  static const StructType t("Trellane", nullptr,
                            {TL_F(id),
                             TL_F(id_is_generated),
                             TL_F(name),
                             TL_F(initialized),
                             TL_SHOWN(properties),
                             TL_SHOWN(tags),
                             TL_F(parent),
                             TL_F(type),
                             TL_SHOWN(cells),
                             TL_F(num_cells),
                             TL_F(has_cells),
                             TL_F(cells_type),
                             TL_SHOWN(cells_alignment),
                             TL_F(cells_box),
                             TL_F(cells_gap),
                             TL_F(cells_gap_pixels),
                             TL_SHOWN(cells_content_pixels),
                             TL_SHOWN(attachments),
                             TL_F(attachment_box),
                             TL_SHOWN(children),
                             TL_F(num_children),
                             TL_F(priority),
                             TL_F(top_level),
                             TL_F(in_top_level_array),
                             TL_F(parent_order_array),
                             TL_SHOWN(boxes),
                             TL_BOX(canvas),
                             TL_BOX(edge),
                             TL_SHOWN(size),
                             TL_F(size_max),
                             TL_SHOWN(size_style),
                             TL_SHOWN(position),
                             TL_F(x),
                             TL_F(y),
                             TL_SHOWN(offset),
                             TL_SHOWN(origin),
                             TL_SHOWN(anchor),
                             TL_F(padding),
                             TL_SHOWN(padding_pixels),
                             TL_SHOWN(padding_changed),
                             TL_SHOWN(intended_pixels),
                             TL_F(interactive),
                             TL_F(hover),
                             TL_SHOWN(cursors_hovering),
                             TL_F(in_hover_region),
                             TL_F(spillover),
                             TL_F(draggable),
                             TL_F(droppable),
                             TL_F(scroll_intercept),
                             TL_F(input_action),
                             TL_F(virtual_input_action),
                             TL_F(focusable),
                             TL_F(focus),
                             TL_F(focus_locked),
                             TL_F(focus_host),
                             TL_F(selectable),
                             TL_F(selected),
                             TL_F(selection_group),
                             TL_F(selection_group_owner),
                             TL_F(takeover),
                             TL_F(takeover_host),
                             TL_F(active),
                             TL_F(deactivation_host),
                             TL_F(scroller),
                             TL_F(scroller_host),
                             TL_F(scroller_offset_start),
                             TL_SHOWN(callbacks),
                             TL_SHOWN(refresh_functions),
                             TL_F(num_refresh_functions),
                             TL_F(on_click),
                             TL_F(on_right_click),
                             TL_F(on_middle_click),
                             TL_F(on_hover_start),
                             TL_F(on_hover),
                             TL_F(on_hover_end),
                             TL_F(on_focus_start),
                             TL_F(on_focus_end),
                             TL_F(on_select_start),
                             TL_F(on_select_end),
                             TL_F(on_activate),
                             TL_F(on_deactivate),
                             TL_F(on_create),
                             TL_F(on_destroy),
                             TL_F(on_drag_start),
                             TL_F(on_drag_end),
                             TL_F(on_drop),
                             TL_F(on_input_press),
                             TL_F(on_input_hold),
                             TL_F(on_input_release),
                             TL_F(on_step),
                             TL_F(visible),
                             TL_F(auto_draw),
                             TL_F(draw_outside_view),
                             TL_F(surface),
                             TL_F(surface_id),
                             TL_F(visual),
                             TL_SHOWN(animators),
                             TL_SHOWN(renderers),
                             TL_F(num_renderers),
                             TL_SHOWN(recalculable_renderers),
                             TL_F(num_recalculable_renderers),
                             TL_SHOWN(changed)},
                            struct_factory<Trellane>);
  return t;
}

#undef TL_F
#undef TL_SHOWN
#undef TL_BOX

// Turns a field's hash into the bit that the constructor tests. A field outside the table gives 0,
// so it changes nothing in the mask and keeps its default. A new entry here needs a matching test
// in the constructor, or its flag has no effect.
uint32_t Trellane::given_field(int32_t hash) noexcept {
  static const struct {
    int32_t hash;
    uint32_t flag;
  } fields[] = {
      {variable_get_hash("tags"), kGivenTags},
      {variable_get_hash("attachments"), kGivenAttachments},
      {variable_get_hash("size"), kGivenSize},
      {variable_get_hash("position"), kGivenPosition},
      {variable_get_hash("offset"), kGivenOffset},
      {variable_get_hash("origin"), kGivenOrigin},
      {variable_get_hash("callbacks"), kGivenCallbacks},
      {variable_get_hash("renderers"), kGivenRenderers},
  };
  for (const auto& f : fields) {
    if (f.hash == hash) return f.flag;
  }
  return 0;
}

// Starts the frame as a root whose listed handlers do nothing, so they can be called without being
// set. A field whose bit is set in the mask gets no default at all, and whoever passes the bit has
// to assign that field before register_ reads it.
Trellane::Trellane(uint32_t given)
    : Struct(type_info()),
      type(Value::int64(Root)),
      attachment_box(canvas_name()),
      on_click(noop()),
      on_right_click(noop()),
      on_middle_click(noop()),
      on_hover_start(noop()),
      on_hover(noop()),
      on_hover_end(noop()),
      on_focus_start(noop()),
      on_focus_end(noop()),
      on_select_start(noop()),
      on_select_end(noop()),
      on_activate(noop()),
      on_deactivate(noop()),
      on_create(noop()),
      on_destroy(noop()) {
  if ((given & kGivenTags) == 0) tags.due();
  if ((given & kGivenAttachments) == 0) attachments.due();
  children.due();
  if ((given & kGivenCallbacks) == 0) callbacks.due();
  if ((given & kGivenRenderers) == 0) renderers.due();
  if ((given & kGivenSize) == 0) size.assign(0.0, 0.0);
  if ((given & kGivenPosition) == 0) position.assign(0.0, 0.0);
  if ((given & kGivenOffset) == 0) offset.assign(0.0, 0.0);
  // An origin of 0.5 centres the frame on its position: with a length of 200, _update_bounds puts
  // the start 100 before the position.
  if ((given & kGivenOrigin) == 0) origin.assign(0.5, 0.5);
  // The boxes first: each holds the frame, which therefore never drops to no holder here.
  canvas = Value(make_ref<TrellaneBox>(Value(this)));
  edge = Value(make_ref<TrellaneBox>(Value(this)));
}

// The flag keeps the accessors from making lists and pairs while the collector walks the fields,
// and comes down again because the frame lives on.
void Trellane::gc_traverse(GcVisitor& visit) noexcept {
  shown_raw = true;
  Struct::gc_traverse(visit);
  shown_raw = false;
}

// The flag stays raised for good, so a late lookup by name makes nothing new. Each field published
// through TL_SHOWN has its own dropped() call below, because its contents are kept beside the
// plain values; a newly added one needs its call here as well.
void Trellane::dispose() noexcept {
  shown_raw = true;
  Struct::dispose();
  properties.dropped();
  boxes.dropped();
  tags.dropped();
  cells.dropped();
  attachments.dropped();
  children.dropped();
  callbacks.dropped();
  renderers.dropped();
  cells_alignment.dropped();
  size.dropped();
  size_style.dropped();
  position.dropped();
  offset.dropped();
  origin.dropped();
  anchor.dropped();
  cells_content_pixels.dropped();
  padding_pixels.dropped();
  padding_changed.dropped();
  intended_pixels.dropped();
  cursors_hovering.dropped();
  refresh_functions.dropped();
  animators.dropped();
  recalculable_renderers.dropped();
  changed.dropped();
}

// Gives back the hold that register_ took on the name. A negative hash means that the frame was
// never registered and holds nothing. Since the hold ends only here, a frame that has left the
// registry still answers the same key until it is freed.
Trellane::~Trellane() {
  if (_id_hash >= 0) variable_hash_release(_id_hash);
}

// The registration hash is preferred because it stays fixed. Before registration the key is worked
// out from the id, which also enters that name in the hash table.
int32_t Trellane::_key_hash() const {
  return _id_hash >= 0 ? _id_hash : variable_get_hash(string(id));
}

// Tells only that some frame is registered under this key. After a frame is destroyed and another
// is built with the same id this still answers true, which is why still_registered compares the
// frames themselves.
bool Trellane::_registered() const {
  return TRELLANEFRAMES && TRELLANEFRAMES->frames.struct_obj()->exists(_key_hash());
}

// Lets a caller that already holds the frame skip the lookup by id, as _set_parent does with its
// expected parent. It answers true only if the key spells this frame's id and the registry's entry
// is this very object.
bool Trellane::_found_under(const Value& key) {
  // A name has one hash at a time: the key is the name of the frame's registration hash exactly
  // when looking the key up gives that hash.
  if (_id_hash < 0 || !key.is_string() || !TRELLANEFRAMES) return false;
  if (variable_hash_name(_id_hash) != key.str()) return false;
  // The lookup goes through a const reference, which picks the read-only access to the registry's
  // table.
  const Value* entry = std::as_const(*TRELLANEFRAMES->frames.struct_obj()).peek(_id_hash);
  return entry && entry->is_struct_value() && entry->struct_obj() == this;
}

// A name other than the two fixed ones is looked up as a field of the frame and accepted only if
// that field holds a box. Callers must expect null; the size code below then counts the reference
// length as 0.
TrellaneBox* Trellane::_box_named(const Value& name) {
  if (name.is_string()) {
    const std::string& n = name.str();
    if (n == "canvas") return struct_cast<TrellaneBox>(canvas);
    if (n == "edge") return struct_cast<TrellaneBox>(edge);
    return struct_cast<TrellaneBox>(get(n));
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Callbacks

void Trellane::_register_callbacks() {
  // The frame's own empty list stays as it is: there is nothing to register.
  if (callbacks.empty_own()) return;
  // The given definitions are held aside and the field starts over empty, because the loop fills
  // the same field with the parsed records. Entries that are not structs are passed over without a
  // message.
  const Value definitions = callbacks.peek();
  callbacks.due();
  const Value frame = self();
  const auto* list = items_of(definitions);
  const size_t n = list ? list->size() : 0;
  for (size_t i = 0; i < n; ++i) {
    const Value definition = (*list)[i];
    if (!definition.is_struct_value()) continue;
    const Value record_value = _tl_callback_parse(definition);
    TrellaneCallback& record = *struct_cast<TrellaneCallback>(record_value);
    array_push(callbacks, record_value);
    assert(record.callback.is_method(), "Callback `callback` should have been a method, got",
           typeof(record.callback));
    const Value callback = method(frame, record.callback);
    // A refresh callback is kept in a second list, which _perform_refresh_functions runs on
    // demand. It is registered with its own trigger below all the same, so it can run for either
    // reason.
    if (tl_detail::truth(record.refresh)) {
      array_push(refresh_functions.list(), callback);
      num_refresh_functions = num_refresh_functions.number() + 1;
    }
    const bool persistent = tl_detail::truth(struct_get_safe(record_value, "persistent", false));
    const Value debounce = struct_get_safe(record_value, "debounce", false);
    // Persistent is a shorthand: it switches on the calls for an inactive frame here and, for
    // event triggers, the calls for an overtaken frame further down.
    const bool call_if_inactive =
        persistent || tl_detail::truth(struct_get_safe(record_value, "call_if_inactive", false));
    if (record.is_delay_triggered()) {
      const bool repeating = tl_detail::truth(struct_get_safe(record_value, "repeating", false));
      Value delayed_id;
      // Only a repeating call is given an id, the record's own or one made from the frame's id and
      // a generated suffix. A call that runs once is passed on with an undefined id.
      if (repeating) {
        delayed_id = !record.id.is_undefined()
                         ? record.id
                         : Value(string(id) + "_" + generate_consonumeric_string(10));
      }
      tl_delayed_method(id, record.delay, callback, delayed_id, repeating, call_if_inactive,
                        record.call_if_destroyed, record.call_after_render, debounce, Value());
    } else if (record.is_event_triggered()) {
      const bool once = tl_detail::truth(struct_get_safe(record_value, "once", false));
      const bool call_if_overtaken =
          persistent || tl_detail::truth(struct_get_safe(record_value, "call_if_overtaken", false));
      Value registration_id;
      // The undefined id is the only thing that tells tl_callback_register about a callback meant
      // to run once, since the flag itself is not among the arguments. Otherwise one id serves all
      // events of the record; a generated one carries the name of the first event, so the list
      // must not be empty.
      if (!once) {
        registration_id = !record.id.is_undefined()
                              ? record.id
                              : Value(string(id) + "_" + string(record.events.at(0)) + "_" +
                                      generate_consonumeric_string(10));
      }
      const Value names = record.events;
      for (double e = 0; e < array_length(names); ++e) {
        tl_callback_register(id, array_get(names, e), registration_id, callback, call_if_inactive,
                             call_if_overtaken, record.delay, debounce);
      }
    } else {
      // A record with neither trigger could never run, so registration stops with an error that
      // shows the whole record.
      throw_value(Value("Callback is neither delay-triggered nor event-triggered: " +
                        json_stringify(record_value)));
    }
  }
}

void Trellane::_remove_callback(const Value& record) { remove_first_same(callbacks, record); }

// Works from the end and measures the array again at each turn. If the index stands at 4 and a
// purge leaves two elements, the next index of 3 is pulled back to 1 instead of reading past the
// end. A list that was never made has nothing to purge.
void Trellane::_purge_my_callbacks() {
  if (callbacks.is_due()) return;
  for (double i = array_length(callbacks) - 1; i >= 0; --i) {
    // A purge may take elements out of this array: the index is kept inside it.
    const double n = array_length(callbacks);
    if (n == 0) break;
    if (i > n - 1) i = n - 1;
    const Value element = callbacks.at(static_cast<int64_t>(i));
    tl_callback_purge_ext(element["event"], element, false);
  }
}

// ---------------------------------------------------------------------------------------------
// Size styles and pixel sizes

Value Trellane::_size_get_style(const Value& v) {
  // The number alone decides the style, so the order of the tests matters: 200 is Pixels, 0 is
  // Fill, -1 is Content, and whatever remains is Proportional. An exact 1 falls into the last
  // group and means the whole reference box, so a size of one pixel cannot be asked for this way.
  if (v > Value(1)) return Value::int64(Pixels);
  if (v == Value(0)) return Value::int64(Fill);
  if (v == Value(-1)) return Value::int64(Content);
  return Value::int64(Proportional);
}

// Stores a requested size and its style, then leaves the rest to the next layout pass. Only a
// fixed pixel size is applied to the boxes at once, since it needs no parent to be worked out.
void Trellane::_set_size(int axis, const Value& value) {
  const size_t a = static_cast<size_t>(axis);
  const Value style = _size_get_style(value);
  Value v = value;
  if (!size_max.is_undefined()) {
    const Value max = pair_value(size_max, a);
    // A maximum is compared directly only with a size of the same style: 400 under a maximum of
    // 300 becomes 300. A size of 400 under a maximum of 0.5 passes unchanged here, because the
    // share means nothing until it is turned into pixels; _set_pixels applies that limit.
    if (_size_get_style(max) == style && max < v) v = max;
  }
  // Setting the same size again must not mark the frame, or code that sets it every frame would
  // cause a layout every frame.
  if (v == size.value(a) && style == size_style.value(a)) return;
  size.set(a, v);
  size_style.set(a, style);
  if (tl_detail::code(style) == Pixels) _set_pixels(axis, size.value(a));
  _set_as_changed(axis);
}

// Measures a share of the parent's box: the box that holds the cells for a cell, this frame's
// chosen attachment box otherwise. In a box of 400 pixels a size of 0.25 gives 100. Without a
// parent, or without a box of that name, the answer is 0.
double Trellane::_get_proporitonal_pixels(int axis, const Value& proportion) {
  const size_t a = static_cast<size_t>(axis);
  double p = proportion.is_undefined() ? size.get(a) : proportion.number();
  // A Fill frame has the size 0, which stands for the whole box here and not for nothing: in a box
  // of 400 it gives 400.
  if (feq(p, 0)) p = 1;
  Trellane* p_frame = struct_cast<Trellane>(parent);
  if (!p_frame) return 0;
  TrellaneBox* box = tl_detail::code(type) == Cell ? p_frame->_box_named(p_frame->cells_box)
                                                   : p_frame->_box_named(attachment_box);
  return box ? p * box->pixels.get(a) : 0;
}

// Fixed and content-based sizes do not depend on the parent, so they are left as they are; a frame
// without a parent has nothing to inherit.
void Trellane::_inherit_pixel_size(int axis) {
  const int style = style_of(size_style, axis);
  if ((style == Proportional || style == Fill) && !parent.is_undefined()) {
    _set_pixels(axis, _get_proporitonal_pixels(axis));
  }
}

// The one place that sets the edge, padding and canvas lengths of an axis together, so that they
// add up. The request is a struct with an edge length, a canvas length or both, or a number that
// means the edge unless the box argument names the canvas. It answers true only when the lengths
// were written anew.
bool Trellane::_set_pixels(int axis, const Value& request, const Value& box_arg) {
  const size_t a = static_cast<size_t>(axis);
  bool has_e = false, has_c = false;
  double e = 0, c = 0;
  if (request.is_struct_value()) {
    static const int32_t h_edge = variable_get_hash("edge");
    static const int32_t h_canvas = variable_get_hash("canvas");
    const Value re = request.struct_obj()->get(h_edge);
    const Value rc = request.struct_obj()->get(h_canvas);
    if (!re.is_undefined()) has_e = true, e = re.number();
    if (!rc.is_undefined()) has_c = true, c = rc.number();
  } else if (box_arg.is_undefined() || (box_arg.is_string() && box_arg.str() == "edge")) {
    has_e = true, e = request.number();
  } else if (box_arg.is_string() && box_arg.str() == "canvas") {
    has_c = true, c = request.number();
  }
  // One length of at least 0 is enough to pass; a request that names neither box fails here,
  // because neither flag is set.
  const bool accepted = (has_c && fge(c, 0)) || (has_e && fge(e, 0));
  assert_in(*this, accepted, id, ": Pixels must be positive.");
  // A canvas length has to be turned into an edge length by adding the padding around it. Each
  // side of at least 1 counts as pixels and each smaller one as a share of the edge that is still
  // being sought, so the two kinds are summed apart.
  if (has_c) {
    double pixels = 0, fraction = 0;
    if (TrellanePadding* pad = struct_cast<TrellanePadding>(padding)) {
      double sides[2];
      pad->sides_into(axis, sides);
      for (size_t s = 0; s < 2; ++s) {
        const double side = sides[s];
        if (fge(side, 1)) {
          pixels += side;
        } else {
          fraction += side;
        }
      }
    }
    if (fge(fraction, 1)) {
      // No edge length gives this canvas: the fractions take the whole edge.
      log_problem(string(id) + ": fractional padding of", fraction, "on axis", axis_letter(axis),
                  "leaves no room for a canvas of", c, "pixels.");
      // An edge length given beside the canvas is kept; without one the edge falls back to 0, so
      // the code below still has a length to work with.
      if (!has_e) has_e = true, e = 0;
    } else {
      // Solves edge = canvas + pixels + fraction x edge for the edge. With a canvas of 180, one
      // side of 10 pixels and one of 0.05, this is 190 / 0.95 = 200, and taking 10 and 10 off
      // again leaves 180. If an edge was requested as well, the larger one wins.
      const double derived = (c + pixels) / (1 - fraction);
      e = has_e ? std::max(e, derived) : derived;
      has_e = true;
    }
  }
  assert_in(*this, has_e);
  TrellaneBox& eb = *struct_cast<TrellaneBox>(edge);
  TrellaneBox& cb = *struct_cast<TrellaneBox>(canvas);
  const bool padding_pending = padding_changed.get(a);
  // Most calls end here, before the maximum is worked out. A pending padding change has to go on
  // even at the same length, because the canvas inside the edge moves.
  if (feq(e, eb.pixels.get(a)) && !padding_pending) return false;
  _update_max_pixels(axis);
  e = std::min(e, eb.max_pixels.get(a));
  // Compared again after the cap: a request of 500 under a maximum of 300 changes nothing if the
  // edge is 300 already.
  if (feq(e, eb.pixels.get(a)) && !padding_pending) return false;
  eb.pixels.set(a, e);
  double pad_pixels[2] = {0, 0};
  if (const TrellanePadding* pad = struct_cast<TrellanePadding>(padding)) {
    pad->get_pixels_into(axis, e, pad_pixels);
  }
  // The frame's own pair of the axis takes the numbers in place; anything else is replaced.
  padding_pixels.set_interval(a, pad_pixels[0], pad_pixels[1]);
  cb.pixels.set(a, e - pad_pixels[0] - pad_pixels[1]);
  padding_changed.set(a, false);
  const int other = axis == Horizontal ? Vertical : Horizontal;
  // A content-based axis can depend on the other one, as the height of wrapped text depends on its
  // width, so it is measured again. The second test keeps two content-based axes from marking each
  // other in turn.
  if (style_of(size_style, other) == Content && style_of(size_style, axis) != Content) {
    _set_as_changed(other);
  }
  return true;
}

// Works out the largest edge length in pixels. A maximum above 1 is taken as pixels and anything
// smaller as a share of the parent's box, so 0.5 in a box of 600 gives 300. With no maximum
// declared the edge is unlimited.
void Trellane::_update_max_pixels(int axis) {
  const size_t a = static_cast<size_t>(axis);
  TrellaneBox& eb = *struct_cast<TrellaneBox>(edge);
  if (size_max.is_undefined()) {
    eb.max_pixels.set(a, infinity);
    return;
  }
  const Value m = pair_value(size_max, a);
  double max;
  if (m > Value(1)) {
    max = m.number();
  } else {
    assert_in(*this, m > Value(0), name, id,
              ": If a max size is declared, it must be > 0. Got max size", m);
    max = _get_proporitonal_pixels(axis, m);
    if (Trellane* p = struct_cast<Trellane>(parent)) {
      // A parent sized by its content would need this frame's length first, while this maximum
      // needs the parent's, so the combination is refused.
      assert_in(*this, style_of(p->size_style, axis) != Content, name, id,
                "has a proportional max size in dimension", axis_letter(axis), "but its parent (",
                p->name, p->id, ") has a content-based size. This is not allowed.");
    }
  }
  // The canvas limit follows from the edge limit less the padding that a frame of that largest
  // length would have.
  if (!feq(max, eb.max_pixels.get(a))) {
    eb.max_pixels.set(a, max);
    double sides[2] = {0, 0};
    if (const TrellanePadding* pad = struct_cast<TrellanePadding>(padding)) {
      pad->get_pixels_into(axis, max, sides);
    }
    struct_cast<TrellaneBox>(canvas)->max_pixels.set(a, max - sides[0] - sides[1]);
  }
}

// ---------------------------------------------------------------------------------------------
// Bounds

bool Trellane::_update_bounds(int axis) {
  // An inactive frame keeps its old bounds and reports no movement, so nothing below it is laid
  // out either.
  if (!tl_detail::truth(active)) return false;
  const size_t a = static_cast<size_t>(axis);
  TrellaneBox& eb = *struct_cast<TrellaneBox>(edge);
  TrellaneBox& cb = *struct_cast<TrellaneBox>(canvas);
  const double length = eb.pixels.get(a);
  const double o = origin.get(a);
  // An origin from 0 to 1 is a share of the length and any other value is a distance in pixels.
  // With the position at 100 and a length of 80, an origin of 0.5 puts the start at 60, and an
  // origin of 12 puts it at 88.
  const double origin_offset = fge(o, 0) && tl_detail::fle(o, 1) ? length * o : o;
  const double start = position.get(a) - origin_offset;
  const double end = start + length;
  const double canvas_start = start + padding_pixels.get(a, 0);
  const double canvas_end = canvas_start + cb.pixels.get(a);
  // The old bounds are compared before they are overwritten. All four edges are tested, since a
  // padding change can move the canvas while the edge stays where it is.
  const bool moved = !feq(start, eb.bounds.get(a, 0)) || !feq(end, eb.bounds.get(a, 1)) ||
                     !feq(canvas_start, cb.bounds.get(a, 0)) ||
                     !feq(canvas_end, cb.bounds.get(a, 1));
  eb.bounds.set(a, 0, start);
  eb.bounds.set(a, 1, end);
  cb.bounds.set(a, 0, canvas_start);
  cb.bounds.set(a, 1, canvas_end);
  // The scroller keeps its own copy of the frame's region on screen, written into its existing
  // pairs so that it follows each move.
  if (QLScroller* s = struct_cast<QLScroller>(scroller)) {
    const Value region = s->screen_region.at(static_cast<int64_t>(a));
    pair_set(region, 0, start);
    pair_set(region, 1, end);
  }
  _update_read_variables(axis);
  if (moved) {
    const auto* list = renderers.items();
    const size_t n = list ? std::min(list->size(), static_cast<size_t>(num_renderers.number())) : 0;
    for (size_t i = 0; i < n; ++i) {
      const Value& r = (*list)[i];
      // Tells the renderers that what they prepared for the old bounds has to be made anew.
      if (r.is_struct_value()) r.struct_obj()->set(h_visual_changed(), true);
    }
    _update_in_hover_region();
  }
  // Until registration ends, a frame counts as moved even with unchanged bounds. Otherwise a first
  // layout that gives the starting bounds again would never reach the attachments in _recalculate.
  return moved || !tl_detail::truth(initialized);
}

void Trellane::_update_read_variables(int axis) {
  if (axis == Horizontal) {
    x = position.value(0);
  } else {
    y = position.value(static_cast<size_t>(axis));
  }
  // While the list of boxes has not been made, the two known boxes are updated directly, which
  // avoids making it. Once it exists the list itself is walked, so a box added to it is updated
  // too.
  if (boxes.is_due()) {
    for (const Value* b : {&canvas, &edge}) {
      if (TrellaneBox* box = struct_cast<TrellaneBox>(*b)) box->_update_read_variables(axis);
    }
  } else if (const auto* list = boxes.items()) {
    for (const Value& b : *list) {
      if (TrellaneBox* box = struct_cast<TrellaneBox>(b)) box->_update_read_variables(axis);
    }
  }
}

// Says whether any part of the frame can be on screen; _tl_draw uses the answer to skip frames as
// well. The tests are strict: a frame whose right side lies exactly at 0 still counts as inside. A
// frame with spillover counts as inside wherever it is.
void Trellane::_update_in_hover_region() {
  in_hover_region = true;
  if (tl_detail::truth(spillover)) return;
  const TrellaneBox& eb = *struct_cast<TrellaneBox>(edge);
  // Numbers compare as the engine orders them; anything else falls back to the values' test.
  const auto below = [](const Value& v, double limit) {
    return v.is_real() ? tl_detail::order(v.raw_real(), limit) == -1 : v < Value(limit);
  };
  const auto above = [](const Value& v, double limit) {
    return v.is_real() ? tl_detail::order(v.raw_real(), limit) == 1 : v > Value(limit);
  };
  if (below(eb.right, 0) || below(eb.bottom, 0) || above(eb.left, GUIWIDTH) ||
      above(eb.top, GUIHEIGHT)) {
    in_hover_region = false;
  }
}

// Only a root keeps a position set this way. _recalculate works out an attachment's position from
// its anchor and offset, and _arrange_cells does the same for a cell from its place in the row or
// column.
void Trellane::_set_position(int axis, const Value& value) {
  const size_t a = static_cast<size_t>(axis);
  if (value == position.value(a)) return;
  position.set(a, value);
  _set_as_changed(axis);
}

// The offset is what _recalculate adds to an attachment's anchor point, so the new value shows
// only after the layout that this mark asks for.
void Trellane::_set_offset(int axis, const Value& value) {
  const size_t a = static_cast<size_t>(axis);
  if (value == offset.value(a)) return;
  offset.set(a, value);
  _set_as_changed(axis);
}

// ---------------------------------------------------------------------------------------------
// Change tracking

bool Trellane::_is_changed() const { return changed.get(0) || changed.get(1); }

// Keeps the registry's change set equal to the frames that have either axis marked. The set is
// touched only when the combined state turns over: marking one axis enters the frame, marking the
// second adds nothing, and the frame leaves when the last mark is cleared. Before the registry
// exists only the flags are kept.
void Trellane::_set_changed_state(int axis, bool value) {
  const size_t a = static_cast<size_t>(axis);
  if (changed.get(a) == value) return;
  const bool before = _is_changed();
  changed.set(a, value);
  const bool after = _is_changed();
  if (before == after || !TRELLANEFRAMES) return;
  Struct& set = *registry().changes.struct_obj();
  if (after) {
    set.set(_key_hash(), self());
  } else {
    set.remove(_key_hash());
  }
}

// A cell's place and share are decided by its parent's arrangement, so recalculating the cell
// alone would not be enough. For a cell inside a cell of a root, the mark ends up on the root and
// the cells on the way are unmarked.
void Trellane::_set_as_changed(int axis) {
  Trellane* frame = this;
  // A cell hands the mark on until the first frame that is not a cell.
  while (tl_detail::code(frame->type) == Cell) {
    frame->_set_changed_state(axis, false);
    frame = struct_cast<Trellane>(frame->parent);
    // A cell without a parent has nobody to arrange it, so the mark is dropped.
    if (!frame) return;
  }
  frame->_set_changed_state(axis, true);
}

// The count is read again at each turn, so a function that adds another one has it run in the same
// round.
void Trellane::_perform_refresh_functions() {
  if (num_refresh_functions.number() <= 0) return;
  const Value frame = self();
  for (double i = 0; i < num_refresh_functions.number(); ++i) {
    const Value fn = refresh_functions.list().at(static_cast<int64_t>(i));
    if (fn.is_method()) method_call(fn, Args(&frame, 1));
  }
}

// ---------------------------------------------------------------------------------------------
// Recalculation

Value Trellane::_recalculate(int axis, const Value& context_arg) {
  // The pass object is declared before the context because the context may point at it. The same
  // context is handed to every nested call, which is how one recalculation measures the content of
  // each frame no more than once.
  ContentPass pass;
  const Value context = context_arg.is_undefined() ? own_context(pass) : context_arg;
  // The mark is cleared before the work begins. If a renderer's measure changes the frame again,
  // the new mark survives and the next sweep picks it up; clearing it at the end would lose that
  // change.
  _set_changed_state(axis, false);
  if (!tl_detail::truth(active)) return false;
  const Value hold = self();
  _update_max_pixels(axis);
  // Content comes first: it can change this frame's own length, which the bounds and the cells'
  // shares below are based on.
  _update_pixels_from_content(axis, context);
  const size_t a = static_cast<size_t>(axis);
  if (tl_detail::code(type) == Attachment) {
    if (Trellane* p = struct_cast<Trellane>(parent)) {
      if (TrellaneBox* box = p->_box_named(attachment_box)) {
        // The anchor is a point of the parent's box and the origin later decides which point of
        // this frame is put there. In a box from 0 to 400, an anchor of 0.5 and an offset of 10
        // give a position of 210.
        position.set(a, box->_get_relative_position(axis, anchor.get(a)) + offset.get(a));
      }
    }
    _inherit_pixel_size(axis);
  }
  // A new padding is laid out at this pass even when nothing above set the outer size again
  // (a frame of fixed size, a cell whose parent kept its share): the outer size stays and the
  // padding and the canvas are taken from it anew. A fixed size with a maximum is held to that
  // maximum afresh: a maximum that is a share of the parent is known only once the frame is
  // linked, while registration set the size before, against no reference box.
  const bool fixed = style_of(size_style, axis) == Pixels;
  if (padding_changed.get(a) || (fixed && !size_max.is_undefined())) {
    _set_pixels(axis, fixed ? size.value(a) : Value(struct_cast<TrellaneBox>(edge)->pixels.get(a)));
  }
  const bool moved = _update_bounds(axis);
  // Attachments depend on nothing here but this frame's boxes, so they are visited only when these
  // moved or changed length. A change of their own marks them in the change set separately.
  if (moved) {
    for (double i = 0; i < static_cast<double>(attachments.size()); ++i) {
      Trellane* child = struct_cast<Trellane>(pair_value(attachments, static_cast<size_t>(i)));
      if (child && tl_detail::truth(child->active)) child->_recalculate(axis, context);
    }
  }
  // The three steps build on each other: the shares give each cell its length, the arrangement
  // needs all the lengths to give positions, and only then can each cell work out its own bounds
  // and contents.
  if (tl_detail::truth(has_cells)) {
    _update_cell_pixels(axis);
    _arrange_cells(axis);
    for (double i = 0; i < num_cells.number(); ++i) {
      Trellane* cell = struct_cast<Trellane>(pair_value(cells, static_cast<size_t>(i)));
      if (cell && tl_detail::truth(cell->active)) cell->_recalculate(axis, context);
    }
  }
  return Value();
}

// Has every measuring renderer of the active subtree measure again without applying the results to
// a box; that is left to a layout pass. An inactive frame cuts off everything below it.
void Trellane::_tl_renderers_recalculate() {
  if (!tl_detail::truth(active)) return;
  const Value frame = self();
  for (double i = 0; i < num_recalculable_renderers.number(); ++i) {
    const Value r = element_at(recalculable_renderers.list(), i);
    const Value fn = field_of(r, h_recalculate());
    if (fn.is_method()) method_call(fn, Args(&frame, 1));
  }
  for (double i = 0; i < num_children.number(); ++i) {
    if (Trellane* child = struct_cast<Trellane>(pair_value(children, static_cast<size_t>(i)))) {
      child->_tl_renderers_recalculate();
    }
  }
}

// Measures what the renderers and cells need on one axis and, for a content-based frame, sets its
// length from the result. Cells are measured before the frame that holds them, so lengths travel
// from the innermost frames outwards.
void Trellane::_update_pixels_from_content(int axis, const Value& context_arg) {
  ContentPass pass;
  const Value context = context_arg.is_undefined() ? own_context(pass) : context_arg;
  // A cell is reached twice in one recalculation, once through its parent's measure and once by
  // its own _recalculate. The second visit stops here, which saves the work at every level of the
  // tree.
  if (set_has(context, *this)) return;
  set_add(context, *this);
  const auto own_record = [](const Value& v) {
    return v.is_struct_value() &&
           v.struct_obj()->struct_type() == &TrellaneIntendedPixels::type_info();
  };
  const bool content = style_of(size_style, axis) == Content;
  if (!content && !tl_detail::truth(has_cells)) {
    // Nothing is asked of the boxes: the record is emptied, or a new empty one is due.
    if (own_record(intended_pixels.peek())) {
      auto& r = *static_cast<TrellaneIntendedPixels*>(intended_pixels.peek().struct_obj());
      r.canvas = Value();
      r.edge = Value();
    } else {
      intended_pixels.due();
    }
    return;
  }
  // The record of the last pass is used again where possible, with both entries emptied, so that a
  // need which has since gone does not keep the frame large.
  Value& record = intended_pixels.field(false);
  if (!own_record(record)) record = Value(make_ref<TrellaneIntendedPixels>());
  TrellaneIntendedPixels& intended = *static_cast<TrellaneIntendedPixels*>(record.struct_obj());
  intended.canvas = Value();
  intended.edge = Value();
  const size_t a = static_cast<size_t>(axis);
  if (content) {
    const Value frame = self();
    for (double i = 0; i < num_recalculable_renderers.number(); ++i) {
      const Value r = recalculable_renderers.list().at(static_cast<int64_t>(i));
      // The renderer measures itself first and its result is read from its fields afterwards;
      // reading them before the call would give the length of the previous pass.
      const Value fn = field_of(r, h_recalculate());
      if (fn.is_method()) method_call(fn, Args(&frame, 1));
      // A renderer that names no box is laid out in the canvas, as boxes default everywhere.
      const Value named = field_of(r, h_box());
      Value* entry = intended_entry(intended, named.is_string() ? named : canvas_name());
      if (!entry) {
        intended.set(variable_get_hash(named.str()), Value());
        entry = intended.find(variable_get_hash(named.str()));
      }
      // Several renderers can share a box, and the largest need decides. An entry starts from 0,
      // so a box with a renderer never ends up with a negative wish.
      const double wanted = pair_get(field_of(r, h_box_intended_pixels()), a);
      *entry = std::max(entry->is_undefined() ? 0.0 : entry->number(), wanted);
    }
  }
  if (tl_detail::truth(has_cells)) {
    // The frame's own length is settled by other means, but its cells may be content-based, and
    // _update_cell_pixels will subtract their lengths. They are measured here and the frame itself
    // is left alone.
    if (!content) {
      for (double i = 0; i < num_cells.number(); ++i) {
        Trellane* cell = struct_cast<Trellane>(pair_value(cells, static_cast<size_t>(i)));
        if (cell && tl_detail::truth(cell->active)) {
          cell->_update_pixels_from_content(axis, context);
        }
      }
      return;
    }
    // Along the direction of the cells the lengths add up and gaps come between them; across it
    // the longest cell decides and there are no gaps.
    const bool along = cells_type.number() == axis;
    double gaps = along ? num_cells.number() - 1 : 0;
    double cells_size = 0;
    for (double i = 0; i < num_cells.number(); ++i) {
      Trellane* cell = struct_cast<Trellane>(pair_value(cells, static_cast<size_t>(i)));
      if (!cell) continue;
      if (!tl_detail::truth(cell->active)) {
        // An inactive cell takes its gap with it: five cells with two inactive start at 4 gaps and
        // end at 2. With every cell inactive the count becomes -1, which the test for more than 0
        // below catches.
        gaps -= 1;
        continue;
      }
      const int cell_style = style_of(cell->size_style, axis);
      // A Fill or Proportional cell takes its length from the parent, while this parent takes its
      // length from the cells; neither could be settled first.
      assert_in(*this, cell_style != Fill && cell_style != Proportional, cell->name,
                "cannot be Fill or Proportional styles because its parent", name, id,
                "is content-based in dimension", axis);
      cell->_update_pixels_from_content(axis, context);
      const double e = struct_cast<TrellaneBox>(cell->edge)->pixels.get(a);
      cells_size = along ? cells_size + e : std::max(e, cells_size);
    }
    // A gap below 1 is a share of the finished length, so it goes into the divisor below. Three
    // cells of 90 with a gap of 0.05 have two gaps, a fraction of 0.1, and need 270 / 0.9 = 300
    // pixels. The fraction has to stay under 1, or no length would do.
    double gap_pixels = 0, gap_fraction = 0;
    if (gaps > 0) {
      if (cells_gap < Value(1)) {
        gap_fraction = cells_gap.number() * gaps;
        assert_in(*this, Value(gap_fraction) < Value(1));
      } else {
        gap_pixels = cells_gap.number() * gaps;
      }
    }
    Value* entry = intended_entry(intended, cells_box);
    if (!entry) {
      intended.set(variable_get_hash(string(cells_box)), Value());
      entry = intended.find(variable_get_hash(string(cells_box)));
    }
    *entry = std::max(undefined_default(*entry, 0.0).number(),
                      (cells_size + gap_pixels) / (1 - gap_fraction));
  }
  // With no renderer to measure and no cells, nothing was asked for, and the frame keeps the
  // length it has.
  if (intended.canvas.is_undefined() && intended.edge.is_undefined()) return;
  // The whole record is passed on, so _set_pixels can weigh a wish for the edge against one for
  // the canvas and add the padding.
  _set_pixels(axis, intended_pixels.peek());
  if (tl_detail::truth(has_cells) && !scroller.is_undefined()) {
    const Value* entry = intended_entry(intended, cells_box);
    // The need is kept as it was before the cap. When a maximum makes the box shorter than its
    // cells, the difference is what the scroller can move through.
    cells_content_pixels.set(a, entry ? entry->number() : 0);
    _update_scroller_range(axis);
  }
}

// Lays out every marked frame and repeats until no mark is left, because laying out one frame can
// mark another. Frames that go on marking each other would never finish, so a limit on the sweeps
// ends the pass and leaves the rest marked.
void _tl_process_changes() {
  TrellaneFrames& reg = registry();
  Struct& set = *reg.changes.struct_obj();
  if (set.count() == 0) return;
  int sweeps = 0;
  while (set.count() > 0) {
    if (sweeps == 1000) {
      log_problem("The change pass stopped after", sweeps, "sweeps with", set.count(),
                  "frames still changed; they are recalculated in the next pass.");
      return;
    }
    ++sweeps;
    // The keys are copied first because _recalculate takes entries out of the set and may put new
    // ones in. A key whose frame has left the set in the meantime gives no frame and is passed
    // over.
    const std::vector<int32_t> snapshot = set.hashes();
    for (int32_t key : snapshot) {
      const Value frame_value = set.get(key);
      Trellane* frame = struct_cast<Trellane>(frame_value);
      if (!frame) continue;
      if (!tl_detail::truth(frame->active)) {
        // The flags are written directly, which goes past the upkeep of the set in
        // _set_changed_state, so the entry has to be removed by hand as well.
        frame->changed.set(0, false);
        frame->changed.set(1, false);
        set.remove(key);
        continue;
      }
      // The horizontal axis goes first. If a new width marks the height of the same frame in
      // _set_pixels, the flag is already up when the loop reaches the vertical axis, and both are
      // done in one sweep.
      for (int axis = Horizontal; axis <= Vertical; ++axis) {
        if (frame->changed.get(static_cast<size_t>(axis))) {
          frame->_recalculate(axis);
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Cell arrangement

Value Trellane::_update_cell_pixels(int axis) {
  const size_t a = static_cast<size_t>(axis);
  // The length of a content-based frame came from its cells, which have been measured already, so
  // there is nothing to share out.
  if (style_of(size_style, axis) == Content) return false;
  TrellaneBox* box = _box_named(cells_box);
  const double length = box ? box->pixels.get(a) : 0;
  assert_in(*this, fge(length, 0), id, "box has negative pixels.");
  if (!fgt(length, 0)) return false;
  // A share is turned into pixels each time because the box may have changed length. A gap of 1 or
  // more is a number of pixels and keeps the value that registration stored.
  if (cells_gap > Value(0) && cells_gap < Value(1)) cells_gap_pixels = length * cells_gap.number();
  const auto* list = cells.items();
  const size_t n = list ? std::min(list->size(), static_cast<size_t>(num_cells.number())) : 0;
  // Across the direction of the cells each one is measured against the whole box on its own, and
  // the longest is recorded as the content.
  if (axis != static_cast<int>(cells_type.number())) {
    double content = 0;
    for (size_t i = 0; i < n; ++i) {
      Trellane* cell = struct_cast<Trellane>((*list)[i]);
      if (!cell || !tl_detail::truth(cell->active)) continue;
      cell->_inherit_pixel_size(axis);
      content = std::max(struct_cast<TrellaneBox>(cell->edge)->pixels.get(a), content);
    }
    cells_content_pixels.set(a, content);
    return Value();
  }
  // Shares out the length in a fixed order: fixed and content-based cells, then gaps, then
  // proportional cells, then fills. In a box of 500 with a gap of 10, cells of 100 pixels, 0.2 and
  // two fills leave 500 - 100 - 30 = 370, then 270 after the proportional cell, so each fill gets
  // 135.
  double content = 0, remaining = length;
  int active_count = 0;
  std::vector<Trellane*> fills, proportionals;
  for (size_t i = 0; i < n; ++i) {
    Trellane* cell = struct_cast<Trellane>((*list)[i]);
    if (!cell || !tl_detail::truth(cell->active)) continue;
    ++active_count;
    switch (style_of(cell->size_style, axis)) {
      case Pixels:
      case Content: {
        const double e = struct_cast<TrellaneBox>(cell->edge)->pixels.get(a);
        remaining -= e;
        content += e;
        break;
      }
      case Fill:
        if (fills.empty()) fills.reserve(n - i);
        fills.push_back(cell);
        break;
      default:
        proportionals.push_back(cell);
        break;
    }
  }
  // Recorded already at this point for the early return below, so a frame without active cells
  // does not keep the content length of an earlier pass.
  cells_content_pixels.set(a, content);
  if (active_count == 0) return true;
  const double gaps = cells_gap_pixels.number() * (active_count - 1);
  content += gaps;
  remaining -= gaps;
  if (!proportionals.empty()) {
    double taken = 0;
    for (Trellane* cell : proportionals) {
      // The share is taken from the full box and not from what is left, so 0.2 means the same
      // length whatever the other cells take.
      const double request = cell->size.get(a) * length;
      cell->_set_pixels(axis, request);
      content += request;
      // What is subtracted is the length each cell really has after its maximum was applied, so
      // anything a capped cell gives up is left for the fills.
      taken += struct_cast<TrellaneBox>(cell->edge)->pixels.get(a);
    }
    remaining -= taken;
  }
  if (!fills.empty()) {
    // Fills take up whatever is left, so the content counts as exactly the box and leaves no
    // overflow to scroll.
    content = length;
    struct FillRecord {
      Trellane* frame;
      double max_pixels;
    };
    std::vector<FillRecord> records;
    records.reserve(fills.size());
    for (Trellane* cell : fills) {
      // The maximum is worked out afresh before it is compared, since a share of the parent
      // changes with the parent's length.
      cell->_update_max_pixels(axis);
      records.push_back({cell, struct_cast<TrellaneBox>(cell->edge)->max_pixels.get(a)});
    }
    // Equal maxima (the usual none at all) leave the order as it is, without sorting.
    const auto same_max = [&records](const FillRecord& r) {
      return r.max_pixels == records.front().max_pixels;
    };
    // The fills with the smallest maximum have to be served first, so that what they cannot take
    // goes to the others. The sort is stable, which keeps cells with equal maxima in their given
    // order.
    if (records.size() > 1 && !std::all_of(records.begin(), records.end(), same_max)) {
      std::stable_sort(records.begin(), records.end(),
                       [](const FillRecord& p, const FillRecord& q) {
                         return tl_detail::flt(p.max_pixels, q.max_pixels);
                       });
    }
    assert_in(*this, fgt(remaining, 0), "Trellane", name, "attempted to fit",
              static_cast<double>(records.size()), "children, but only had", remaining,
              "pixels remaining in dimension", axis, "... Need more than 0 pixels.");
    const size_t count = records.size();
    for (size_t i = 0; i < count; ++i) {
      Trellane* cell = records[i].frame;
      // Each fill is offered an equal part of what is still left. With 300 pixels and maxima of
      // 50, 100 and none, the first is offered 100 and takes 50, the second is offered 125 and
      // takes 100, and the last gets the remaining 150.
      cell->_set_pixels(axis, remaining / static_cast<double>(count - i));
      remaining -= struct_cast<TrellaneBox>(cell->edge)->pixels.get(a);
    }
  }
  cells_content_pixels.set(a, content);
  _update_scroller_range(axis);
  return Value();
}

// Gives each active cell its position from the lengths settled by _update_cell_pixels, so it must
// run after it. With a missing or collapsed box there is no room to arrange anything in, and the
// old positions stay.
void Trellane::_arrange_cells(int axis) {
  const size_t a = static_cast<size_t>(axis);
  TrellaneBox* box = _box_named(cells_box);
  if (!box || !fgt(box->pixels.get(a), 0)) return;
  const double align = cells_alignment.get(a);
  // An alignment of 0, 1 or 2 means start, middle or end; half of it is the proportion along the
  // box, so 1 gives the middle of the box.
  const double anchor_point = box->_get_relative_position(axis, align * 0.5);
  const QLScroller* s = struct_cast<QLScroller>(scroller);
  const double scroll = s ? pair_get(s->offset, a) : 0;
  const auto* list = cells.items();
  const size_t n = list ? std::min(list->size(), static_cast<size_t>(num_cells.number())) : 0;
  if (axis == static_cast<int>(cells_type.number())) {
    double total = 0;
    int active_count = 0;
    for (size_t i = 0; i < n; ++i) {
      Trellane* cell = struct_cast<Trellane>((*list)[i]);
      if (!cell || !tl_detail::truth(cell->active)) continue;
      total += struct_cast<TrellaneBox>(cell->edge)->pixels.get(a);
      ++active_count;
    }
    total += cells_gap_pixels.number() * (active_count - 1);
    // Moves the start of the row back so that the whole of it sits at the anchor point. In a box
    // from 0 to 400 with alignment 1, two cells of 100 and a gap of 20 make 220, so the cursor
    // starts at 200 - 110 = 90.
    double cursor = anchor_point - total * align * 0.5;
    for (size_t i = 0; i < n; ++i) {
      Trellane* cell = struct_cast<Trellane>((*list)[i]);
      if (!cell || !tl_detail::truth(cell->active)) continue;
      const double p = struct_cast<TrellaneBox>(cell->edge)->pixels.get(a);
      // The position is the middle of the cell, which suits the default origin of 0.5. In the
      // example above the cells come to stand at 140 and 260, and the scroll offset shifts both
      // alike.
      cell->position.set(a, cursor + p * 0.5 + scroll);
      cursor += p + cells_gap_pixels.number();
    }
  } else {
    for (size_t i = 0; i < n; ++i) {
      Trellane* cell = struct_cast<Trellane>((*list)[i]);
      if (!cell || !tl_detail::truth(cell->active)) continue;
      const double p = struct_cast<TrellaneBox>(cell->edge)->pixels.get(a);
      // Puts each cell against the anchor point by its own length: alignment 0 places the middle
      // half a cell after it, 1 exactly on it and 2 half a cell before it, so the cell stays
      // inside the box at either end.
      cell->position.set(a, anchor_point - (align - 1) * p * 0.5);
    }
  }
}

// Sets how far the scroller may travel. Content no longer than the box gives an overflow of 0 and
// with it a range from 0 to 0.
void Trellane::_update_scroller_range(int axis) {
  QLScroller* s = struct_cast<QLScroller>(scroller);
  if (!s || !tl_detail::truth(has_cells)) return;
  const size_t a = static_cast<size_t>(axis);
  TrellaneBox* box = _box_named(cells_box);
  const double align = cells_alignment.get(a);
  const double overflow =
      std::max(0.0, cells_content_pixels.get(a) - (box ? box->pixels.get(a) : 0));
  const Value r = s->range.at(static_cast<int64_t>(a));
  // The range depends on where the cells rest. With 500 pixels of content in a box of 300 the
  // overflow is 200: alignment 0 gives -200 to 0, alignment 1 gives -100 to 100, and alignment 2
  // gives 0 to 200.
  const double low = -overflow * (0.5 * (2 - align));
  pair_set(r, 0, low);
  // The existing pair is filled in place, so the scroller goes on using the same array.
  pair_set(r, 1, low + overflow);
}

double Trellane::_sort_by_max_pixels(const Value& first, const Value& second) {
  const double p = first["max_pixels"].number();
  const double q = second["max_pixels"].number();
  if (feq(p, q)) return 0;
  return p < q ? -1 : 1;
}

// ---------------------------------------------------------------------------------------------
// Draw order

void Trellane::_tl_add_to_priority_order(const Value& array) {
  // Inserts before the first member whose priority is not lower, which keeps the array in rising
  // order. Adding a 5 to 0, 5, 5, 9 puts it at index 1. The array is drawn from the front, so a
  // higher priority lies on top, and among equals the newcomer is drawn first and lies beneath.
  auto* list = items_of(array);
  if (!list) return;
  const double mine = priority.number();
  for (size_t i = 0; i < list->size(); ++i) {
    Trellane* member = struct_cast<Trellane>((*list)[i]);
    const double theirs = member ? member->priority.number() : 0;
    if (tl_detail::fle(mine, theirs)) {
      list->insert(list->begin() + static_cast<std::ptrdiff_t>(i), self());
      return;
    }
  }
  list->push_back(self());
}

// Brings the frame's places in the draw lists in line with its state. It compares what is wanted
// with what was last recorded and so may be called any number of times without entering the frame
// twice.
void Trellane::_tl_refresh_order() {
  const Value frame = self();
  const bool wanted =
      (parent.is_undefined() || tl_detail::truth(top_level)) && tl_detail::truth(active);
  if (wanted != tl_detail::truth(in_top_level_array)) {
    if (wanted) {
      _tl_add_to_priority_order(registry().active_frames);
    } else {
      remove_first_same(registry().active_frames, frame);
    }
    in_top_level_array = wanted;
  }
  const Trellane* p = struct_cast<Trellane>(parent);
  const Value target = p ? p->children : Value();
  // The array itself is remembered and not the parent, so the frame can be taken out of the right
  // list after the parent field has already changed. Membership here does not depend on whether
  // the frame is active.
  if (!target.same(parent_order_array)) {
    if (parent_order_array.is_array()) remove_first_same(parent_order_array, frame);
    parent_order_array = target;
    if (target.is_array()) _tl_add_to_priority_order(target);
  }
}

// ---------------------------------------------------------------------------------------------
// Drawing

Value Trellane::_tl_draw(bool update_visual, bool on_surface, bool outside_view) {
  // Draws the frame and then its children on top of it. A hidden or inactive frame only remembers
  // that an update passed it by, and the flag makes its first draw afterwards bring the visual up
  // to date; without it the frame could reappear with stale graphics.
  if (!tl_detail::truth(visible) || !tl_detail::truth(active)) {
    _visual_update_missed = _visual_update_missed || update_visual;
    return Value();
  }
  // The permission is handed down with the parameter, so a frame that is drawn outside the view
  // takes its children with it.
  if (tl_detail::truth(draw_outside_view)) outside_view = true;
  // Returning here leaves the children undrawn too, even one that reaches into the view;
  // draw_outside_view is the way round that.
  if (!outside_view && !tl_detail::truth(in_hover_region)) {
    _visual_update_missed = _visual_update_missed || update_visual;
    return false;
  }
  if (_visual_update_missed) update_visual = true;
  _visual_update_missed = false;
  const Value frame = self();
  TrellaneVisual* v = struct_cast<TrellaneVisual>(visual);
  const bool own_surface = v && tl_detail::truth(v->surface);
  if (v) {
    // An animation changes the visual in each frame, and so it counts as an update every time; a
    // visual with its own surface is treated the same way.
    if (tl_detail::truth(v->animating) || own_surface) update_visual = true;
    if (update_visual) v->update();
    if (!own_surface && on_surface) {
      if (Trellane* p = struct_cast<Trellane>(parent)) {
        if (TrellaneVisual* pv = struct_cast<TrellaneVisual>(p->visual)) {
          // A frame without a surface of its own draws onto the one of an ancestor, so it takes
          // over the position from its parent. The parent is drawn before its children and has its
          // value ready.
          v->surface_draw_position.set(0, pv->surface_draw_position.get(0));
          v->surface_draw_position.set(1, pv->surface_draw_position.get(1));
        }
      }
    }
  }
  const double previous_target = surface_get_target();
  if (tl_detail::truth(surface)) {
    on_surface = true;
    const TrellaneBox* ve = v ? struct_cast<TrellaneBox>(v->edge) : struct_cast<TrellaneBox>(edge);
    // The size is rounded up so that a frame 100.4 pixels wide gets 101 and its last column is not
    // cut off. The id is stored again because the check may answer a different surface.
    surface_id = surface_verify(surface_id, std::ceil(ve ? ve->width.number() : 0),
                                std::ceil(ve ? ve->height.number() : 0));
    surface_set_target(surface_id.number());
    // A surface keeps its old contents, so it is cleared to full transparency before anything is
    // drawn on it.
    draw_clear_alpha(0, 0);
  }
  const Value on_surface_value(on_surface);
  for (double i = 0; i < num_renderers.number(); ++i) {
    const Value r = element_at(renderers, i);
    if (!r.is_struct_value()) continue;
    if (update_visual) r.struct_obj()->set(h_visual_changed(), true);
    const Value draw = field_of(r, h_draw());
    if (draw.is_method()) {
      const Value args[] = {frame, on_surface_value};
      method_call(draw, Args(args, 2));
    }
  }
  for (double i = 0; i < num_children.number(); ++i) {
    Trellane* child = struct_cast<Trellane>(pair_value(children, static_cast<size_t>(i)));
    if (child && tl_detail::truth(child->active) && !tl_detail::truth(child->top_level)) {
      // An update of this frame counts for the whole subtree, since the children's visuals can
      // depend on the one above them.
      child->_tl_draw(update_visual, on_surface, outside_view);
    }
  }
  if (tl_detail::truth(surface)) {
    surface_reset_target();
    // Drawn only after the reset, so that the finished surface lands on the target around it and
    // not on itself.
    draw_surface(surface_id.number(), v ? v->surface_draw_position.get(0) : 0,
                 v ? v->surface_draw_position.get(1) : 0);
    // Frames with surfaces can be nested. If the reset did not lead back to the target that was
    // set on entry, it is set again, so the parent's remaining children go to the right surface.
    if (previous_target != -1 && surface_get_target() != previous_target) {
      surface_set_target(previous_target);
    }
  }
  return Value();
}

// The children are visited with force on. A child that already has the value could still have
// descendants with another one, and the early return would leave those unchanged.
void Trellane::_set_auto_draw(const Value& value, bool force) {
  if (auto_draw == value && !force) return;
  auto_draw = value;
  for (double i = 0; i < num_children.number(); ++i) {
    if (Trellane* child = struct_cast<Trellane>(pair_value(children, static_cast<size_t>(i)))) {
      child->_set_auto_draw(value, true);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Tree

void Trellane::_refresh_cell_count() {
  // A list that was never made counts as empty without being made for the question. The loops over
  // the cells run up to this count, so it has to be renewed after each change of the list.
  num_cells = cells.is_due() ? 0.0 : cells.is_array() ? array_length(cells.peek()) : 0.0;
  has_cells = num_cells.number() > 0;
}

// Links the frame under a new parent and brings everything that depends on the link up to date. It
// answers false without touching anything when the frame already has that parent, so a cell cannot
// be turned into an attachment of the same parent this way.
Value Trellane::_set_parent(const Value& parent_id, bool cell, const Value& index,
                            Trellane* expected_parent) {
  CallerScope scope(*this);
  assert(!(parent_id == id), "Child cannot be its own parent.");
  if (Trellane* current = struct_cast<Trellane>(parent)) {
    if (current->id == parent_id) return false;
  }
  // Everything that could refuse the link is checked before anything changes.
  Trellane* new_parent = expected_parent && expected_parent->_found_under(parent_id)
                             ? expected_parent
                             : tl_frame(parent_id);
  assert(new_parent != nullptr, "Parent", parent_id, "is not a registered trellane.");
  // Walks up from the new parent. Meeting this frame on the way means that the parent is its own
  // descendant, and the walks up and down the tree would then never end.
  for (Trellane* f = new_parent; f; f = struct_cast<Trellane>(f->parent)) {
    assert(f != this, "Trellane parent/child chain is looping.");
  }
  if (!tl_detail::truth(new_parent->active)) {
    // The frame may have to take over this host further down, where an undefined one would fail
    // after half the link was made.
    assert(!new_parent->deactivation_host.is_undefined(), "Parent", new_parent->id,
           "deactivation host is undefined.");
  }
  const Value frame = self();
  const Value parent_value = new_parent->self();
  // The old link is undone while the parent field still names the old parent; after the assignment
  // the old parent would keep the frame in its lists.
  if (!parent.is_undefined()) tl_unset_parent(id);
  parent = parent_value;
  // The count goes up here and the entry in the children's list follows in _tl_refresh_order
  // below. The loops over children run up to the count, so the two must not drift apart.
  new_parent->num_children = new_parent->num_children.number() + 1;
  type = Value::int64(cell ? Cell : Attachment);
  // These four read the new parent field, so they have to come after its assignment.
  _update_hosts();
  _update_selection_group_owner();
  _update_scroller_host();
  _tl_refresh_order();
  if (cell) {
    if (!index.is_undefined()) {
      auto* list = items_of(new_parent->cells);
      // An index outside the list is pulled to its ends and a fraction is rounded down: -3 inserts
      // at the front, 2.7 at index 2, and 99 in a list of four at the end.
      const double clamped =
          std::clamp(index.number(), 0.0, static_cast<double>(list ? list->size() : 0));
      array_insert(new_parent->cells, std::floor(clamped), frame);
    } else {
      array_push(new_parent->cells, frame);
    }
  } else {
    array_push(new_parent->attachments, frame);
  }
  _set_auto_draw(new_parent->auto_draw);
  new_parent->_refresh_cell_count();
  const bool parent_active = tl_detail::truth(new_parent->active);
  const bool frame_active = tl_detail::truth(active);
  // Brings the frame's activity in line with the parent's. Under an active parent, a frame put to
  // sleep by another host wakes, while one that is its own deactivation host stays asleep. Under
  // an inactive parent, an active frame goes to sleep with the parent's host, and one asleep
  // through another host is moved to the parent's.
  if (parent_active && !frame_active && !deactivation_host.same(frame)) {
    tl_set_active(id, true, deactivation_host);
  } else if (!parent_active) {
    if (frame_active) {
      tl_set_active(id, false, new_parent->deactivation_host);
    } else if (!deactivation_host.same(frame)) {
      _deactivation_host_reassign(new_parent->deactivation_host, deactivation_host);
    }
  }
  if (tl_detail::truth(active)) {
    // A new cell changes the shares of its siblings, so the parent has to be laid out; an
    // attachment affects only itself.
    Trellane* marked = cell ? new_parent : this;
    marked->_set_as_changed(Horizontal);
    marked->_set_as_changed(Vertical);
  }
  return Value();
}

// ---------------------------------------------------------------------------------------------
// Hosts

void Trellane::_update_host(HostField field, HostTest qualifies) {
  // Finds the nearest frame that meets the test, starting with this one, and leaves the field
  // undefined if there is none up to the root. Storing the answer saves the walk on every later
  // question.
  if (qualifies(*this)) {
    this->*field = self();
  } else {
    this->*field = Value();
    for (Trellane* f = struct_cast<Trellane>(parent); f; f = struct_cast<Trellane>(f->parent)) {
      if (qualifies(*f)) {
        this->*field = f->self();
        break;
      }
    }
  }
  const Value host = this->*field;
  _cascade_host(field, qualifies, host);
}

void Trellane::_cascade_host(HostField field, HostTest qualifies, const Value& host) {
  for (double i = 0; i < num_children.number(); ++i) {
    Trellane* child = struct_cast<Trellane>(pair_value(children, static_cast<size_t>(i)));
    // A child that meets the test is its own host, and everything below it belongs to it or to a
    // nearer one, so that branch is left alone.
    if (!child || qualifies(*child)) continue;
    // A child that already has this host is taken to have handed it down before, so its branch is
    // not walked again. This holds only as long as the field is changed through this cascade.
    if ((child->*field).same(host)) continue;
    child->*field = host;
    child->_cascade_host(field, qualifies, host);
  }
}

// Covers the two hosts that differ only in their test. The scroller, selection and deactivation
// hosts follow other rules and have methods of their own.
void Trellane::_update_hosts() {
  _update_host(&Trellane::focus_host,
               [](const Trellane& f) { return tl_detail::truth(f.focusable); });
  _update_host(&Trellane::takeover_host,
               [](const Trellane& f) { return tl_detail::truth(f.takeover); });
}

// Replaces one deactivation host by another in a sleeping subtree. The walk stops at frames that
// are active or asleep because of a different host, so a frame that was switched off for its own
// sake keeps its reason.
Value Trellane::_deactivation_host_reassign(const Value& new_host, const Value& old_host) {
  if (tl_detail::truth(active)) return true;
  assert(!deactivation_host.is_undefined() && !new_host.is_undefined());
  if (!deactivation_host.same(old_host)) return Value();
  // The hosts are held apart from the fields they may come from: a caller passing this frame's
  // own deactivation_host as the old one would otherwise see it turn into the new one here, and
  // the children that shared it would keep theirs.
  const Value to = new_host, from = old_host;
  deactivation_host = to;
  for (double i = 0; i < num_children.number(); ++i) {
    if (Trellane* child = struct_cast<Trellane>(pair_value(children, static_cast<size_t>(i)))) {
      child->_deactivation_host_reassign(to, from);
    }
  }
  return Value();
}

// ---------------------------------------------------------------------------------------------
// Takeover and focus

bool Trellane::_overtaken() const {
  // Compares this frame's nearest takeover with the one at index 0, the latest. Frames inside that
  // takeover are free and all others are blocked; with an empty stack nobody is.
  const auto* stack = items_of(registry().takeover_stack);
  if (!stack || stack->empty()) return false;
  return !(*stack)[0].same(takeover_host);
}

// Puts the frame in front of earlier takeovers. The two stacks run in step: the focus entry at an
// index is the frame that had the focus when the takeover at that index arrived, undefined
// included.
void Trellane::_takeover() {
  assert(tl_detail::truth(takeover));
  TrellaneFrames& reg = registry();
  const Value frame = self();
  assert(!contains_same(reg.takeover_stack, frame));
  array_insert(reg.takeover_stack, 0, frame);
  array_insert(reg.focus_stack, 0, reg.focus_frame);
  // Comes after the frame is on the stack, because _focus_set refuses frames that are overtaken,
  // and until then an older takeover would have blocked this one.
  _focus_set();
}

// Takes the frame out of both stacks at the same index, so they stay in step. Only the front
// takeover gives the focus back; one that lies deeper never had the say over the current focus and
// just disappears.
void Trellane::_takeover_unset() {
  TrellaneFrames& reg = registry();
  auto* stack = items_of(reg.takeover_stack);
  if (!stack) return;
  const Value frame = self();
  size_t index = stack->size();
  for (size_t i = 0; i < stack->size(); ++i) {
    if ((*stack)[i].same(frame)) {
      index = i;
      break;
    }
  }
  if (index == stack->size()) return;
  // Read before the deletion, which would move the next entry to index 0. It is used only if the
  // frame turns out to be the front one.
  const Value remembered = reg.focus_stack.at(0);
  array_delete(reg.takeover_stack, static_cast<double>(index), 1);
  array_delete(reg.focus_stack, static_cast<double>(index), 1);
  if (index != 0) return;
  if (Trellane* f = struct_cast<Trellane>(remembered)) {
    // A focusable takeover holds the focus itself, and it has already left the registry: it
    // lets go of the focus before the remembered frame takes it back.
    _focus_unset();
    // The remembered frame may have been destroyed in the meantime, and its id may name a new
    // frame, so it has to be the very same object to get the focus.
    if (still_registered(*f, remembered)) f->_focus_set();
  }
}

// Both records of the focus are cleared before the handler runs, so a handler that asks for the
// focus or sets a new one finds a consistent state. A frame that has left the registry loses the
// focus without its handler being called.
void Trellane::_focus_unset() {
  if (!tl_detail::truth(focus)) return;
  const Value hold = self();
  focus = false;
  registry().focus_frame = Value();
  if (still_registered(*this, hold)) call_plain(on_focus_end);
}

// Gives the focus to this frame's focus host, which can be the frame itself or an ancestor.
// Nothing happens if a takeover blocks the frame or the host has the focus already; both answer
// false.
Value Trellane::_focus_set() {
  CallerScope scope(*this);
  if (_overtaken()) return false;
  TrellaneFrames& reg = registry();
  const Value host = focus_host;
  if (!reg.focus_frame.is_undefined()) {
    if (reg.focus_frame.same(host)) return false;
    Trellane* current = struct_cast<Trellane>(reg.focus_frame);
    assert(current && still_registered(*current, reg.focus_frame), "Frame", reg.focus_frame["id"],
           "is focused but it has been destroyed.");
    // The old frame's end handler runs before the new focus is written, so the handlers come in
    // the order end, then start.
    current->_focus_unset();
  }
  // Written before the start handler is called, so the handler already finds its frame as the
  // focused one.
  reg.focus_frame = host;
  if (Trellane* h = struct_cast<Trellane>(host)) {
    assert(!tl_detail::truth(h->focus), "Should not have had focus already set.");
    h->focus = true;
    call_plain(h->on_focus_start);
  } else {
    tl_unset_focus();
  }
  return Value();
}

// ---------------------------------------------------------------------------------------------
// Tags

bool Trellane::_has_tag(const Value& tag) const {
  // A tag list that has not been made holds no tags, and the question does not make it.
  return !tags.is_due() && array_contains(tags, tag);
}

// Keeps two sides in step: the frame's list of tags and the registry's list of frame ids for each
// tag. A tag the frame already has is ignored, so its id is entered once per tag.
void Trellane::_add_tag(const Value& tag) {
  if (_has_tag(tag)) return;
  array_push(tags, tag);
  const Value index = registry().tags;
  // The registry's entries are list handles: an absent tag reads as undefined.
  Value list = ds_map_find_value(index, tag);
  if (list.is_undefined()) {
    list = ds_list_create();
    ds_map_set(index, tag, list);
  }
  ds_list_add(list, id);
}

namespace {

// The id leaves the registry's list of the tag; a list left empty goes.
void unregister_tag(const Value& index, const Value& tag, const Value& id) {
  const Value list = ds_map_find_value(index, tag);
  if (list.is_undefined()) return;
  ds_list_delete_element(list, id);
  // The list is a handle and does not go away with the map entry, so it is destroyed explicitly.
  // The entry goes too, because a later _add_tag would otherwise find a handle without a list.
  if (ds_list_empty(list)) {
    ds_list_destroy(list);
    ds_map_delete(index, tag);
  }
}

}  // namespace

// Drops the tag on both sides; a tag the frame does not have leaves the registry alone.
void Trellane::_remove_tag(const Value& tag) {
  if (!_has_tag(tag)) return;
  array_delete_element(tags, tag, false);
  unregister_tag(registry().tags, tag, id);
}

// Empties the frame's list and with it the registry's entries for this frame; a list that was
// never made has none.
void Trellane::_remove_all_tags() {
  if (tags.is_due()) return;
  if (tags.is_array()) {
    // From the last: a tag held once is the one _remove_tag would take out of the list.
    while (!array_empty(tags)) {
      const double last = array_length(tags) - 1;
      const Value tag = array_get(tags, last);
      if (array_get_index(tags, tag) != last) {
        _remove_tag(tag);  // held before as well: the first of them leaves, as _remove_tag does
        continue;
      }
      array_pop(tags);
      unregister_tag(registry().tags, tag, id);
    }
    return;
  }
  for (double i = array_length(tags) - 1; i >= 0; --i) {
    if (i >= array_length(tags)) continue;
    _remove_tag(array_get(tags, i));
  }
}

// ---------------------------------------------------------------------------------------------
// Pointer

void Trellane::_click(const Value& cursor) {
  // The handler comes last, so it finds the frame selected and focused already. The frame is held
  // meanwhile, because a handler may destroy it. Selection and focus can each be refused, and the
  // click handler runs even so.
  if (!tl_detail::truth(active)) return;
  const Value hold = self();
  tl_virtual_input_begin(id, cursor["touch_id"]);
  _select();
  _focus_set();
  call_if_method(on_click, cursor);
}

// Unlike the main click, the middle and right clicks neither select nor focus the frame.
void Trellane::_middle_click(const Value& cursor) {
  if (tl_detail::truth(active)) call_if_method(on_middle_click, cursor);
}

void Trellane::_right_click(const Value& cursor) {
  if (tl_detail::truth(active)) call_if_method(on_right_click, cursor);
}

// All four sides belong to the frame, so a point on the line between two adjoining frames is
// inside both. The comparison in single precision drops tiny differences: 100.00000001 and 100
// become the same number. It reads the plain fields, which are correct only after the bounds were
// updated.
bool Trellane::_point_is_inside_frame(double px, double py) const {
  const TrellaneBox& eb = *struct_cast<TrellaneBox>(edge);
  const float fx = static_cast<float>(px), fy = static_cast<float>(py);
  return static_cast<float>(eb.left.number()) <= fx &&
         fx <= static_cast<float>(eb.right.number()) && static_cast<float>(eb.top.number()) <= fy &&
         fy <= static_cast<float>(eb.bottom.number());
}

void Trellane::_cursor_hover_begin(const Value& cursor) {
  array_push_unique(cursors_hovering.list(), cursor);
  _set_hover(true);
}

// The hover ends only with the last cursor. With a second one still on the frame the value stays
// true, and on_hover runs once more.
void Trellane::_cursor_hover_end(const Value& cursor) {
  array_delete_element(cursors_hovering.list(), cursor);
  _set_hover(!array_empty(cursors_hovering.list()));
}

// The start and end handlers run only when the state turns over, while on_hover runs on each call
// with true. A repeated false ends early, since the children were told the first time.
void Trellane::_set_hover(bool value) {
  const bool change = tl_detail::truth(hover) != value;
  hover = value;
  const Value frame = self();
  if (value) {
    if (change && on_hover_start.is_method()) method_call(on_hover_start, Args(&frame, 1));
    if (on_hover.is_method()) method_call(on_hover, Args(&frame, 1));
  } else {
    if (!change) return;
    if (on_hover_end.is_method()) method_call(on_hover_end, Args(&frame, 1));
  }
  for (double i = 0; i < num_children.number(); ++i) {
    Trellane* child = struct_cast<Trellane>(pair_value(children, static_cast<size_t>(i)));
    // A child that is not interactive shares the hover of the frame around it. Interactive
    // children are left out, because their hover is their own.
    if (child && !tl_detail::truth(child->interactive)) child->_set_hover(value);
  }
}

// ---------------------------------------------------------------------------------------------
// Selection and navigation

namespace {

// A cell navigation may stop at or search below: active and not rooting a group of its own.
bool eligible(const Trellane& cell) {
  return tl_detail::truth(cell.active) && cell.selection_group.is_undefined();
}

}  // namespace

// Makes this frame the one selected frame of its group. The answer tells whether it is selected
// afterwards: a frame selected before answers true without another call of the handler, while an
// unselectable, inactive or overtaken one answers false.
bool Trellane::_select(bool even_if_inactive) {
  if (!tl_detail::truth(selectable) || !(tl_detail::truth(active) || even_if_inactive) ||
      _overtaken()) {
    return false;
  }
  if (tl_detail::truth(selected)) return true;
  const Value frame = self();
  if (!selection_group_owner.is_undefined()) {
    if (Trellane* current = struct_cast<Trellane>(tl_get_group_selected_frame(id)))
      current->_deselect();
    const Value group = selection_group_owner["selection_group"];
    if (group.is_struct_value()) group.struct_obj()->set("selected_frame", frame);
  }
  selected = true;
  call_if_method(on_select_start, frame);
  return true;
}

// Clears the frame's flag and the group's entry before the handler runs, so the handler finds the
// group without a selection. A frame that is not selected answers false and leaves the group's
// entry alone.
bool Trellane::_deselect() {
  if (!tl_detail::truth(selected)) return false;
  const Value frame = self();
  selected = false;
  if (!selection_group_owner.is_undefined()) {
    const Value group = selection_group_owner["selection_group"];
    if (group.is_struct_value()) group.struct_obj()->set("selected_frame", Value());
  }
  call_if_method(on_select_end, frame);
  return true;
}

// The owner is the nearest frame with a selection group, this one included. If it did not change,
// the children's owners cannot have changed through this frame, so the walk down is saved.
void Trellane::_update_selection_group_owner() {
  const Value old_owner = selection_group_owner;
  selection_group_owner = Value();
  for (Trellane* f = this; f; f = struct_cast<Trellane>(f->parent)) {
    if (!f->selection_group.is_undefined()) {
      selection_group_owner = f->self();
      break;
    }
  }
  if (selection_group_owner.same(old_owner)) return;
  for (double i = 0; i < num_children.number(); ++i) {
    if (Trellane* child = struct_cast<Trellane>(pair_value(children, static_cast<size_t>(i)))) {
      child->_update_selection_group_owner();
    }
  }
}

// Moves the selection one step on from the group's selected frame and answers the new id. If
// nothing is selected or nothing follows, it starts again at the owner: the owner itself if it is
// selectable, otherwise the first selectable cell below it.
Value Trellane::_select_next() {
  if (_overtaken() || selection_group_owner.is_undefined()) return Value();
  Value next;
  if (Trellane* s = struct_cast<Trellane>(tl_get_group_selected_frame(id)))
    next = s->_get_next_selectable();
  if (next.is_undefined()) {
    Trellane* owner = struct_cast<Trellane>(selection_group_owner);
    if (owner) {
      next = tl_detail::truth(owner->selectable)
                 ? owner->self()
                 : owner->_get_next_selectable_down(struct_create());
    }
  }
  if (next.is_undefined()) return Value();
  const Value next_id = next["id"];
  tl_select(next_id);
  return next_id;
}

// Goes down before it goes sideways, so a frame comes before its own cells and these before its
// next sibling. A frame with its own group never searches outside it. The two searches get
// separate visited sets, since the first one failing must not hide frames from the second.
Value Trellane::_get_next_selectable() {
  Value found = _get_next_selectable_down(struct_create());
  if (!found.is_undefined()) return found;
  if (selection_group.is_undefined()) return _get_next_selectable_sibling(struct_create());
  return Value();
}

// Searches the cells in order and each cell's contents before the next cell. Each frame searched
// is entered in the visited set, so the wrap to the start of the group cannot go round for ever.
Value Trellane::_get_next_selectable_down(const Value& visited_arg) {
  const Value visited = visited_arg.is_undefined() ? struct_create() : visited_arg;
  if (num_cells.number() == 0) return Value();
  if (set_has(visited, *this)) return Value();
  set_add(visited, *this);
  for (double i = 0; i < num_cells.number(); ++i) {
    Trellane* cell = struct_cast<Trellane>(pair_value(cells, static_cast<size_t>(i)));
    if (!cell || set_has(visited, *cell) || !eligible(*cell)) continue;
    if (tl_detail::truth(cell->selectable)) return cell->self();
    Value found = cell->_get_next_selectable_down(visited);
    if (!found.is_undefined()) return found;
  }
  return Value();
}

// Looks through the cells after this one, then climbs. With cells A, B and E, where B cannot be
// selected but holds C and D, the steps from A lead to C, D and E and then back to A.
Value Trellane::_get_next_selectable_sibling(const Value& visited_arg) {
  const Value visited = visited_arg.is_undefined() ? struct_create() : visited_arg;
  Trellane* p = struct_cast<Trellane>(parent);
  if (!p) return Value();
  if (set_has(visited, *p)) return Value();
  if (tl_detail::truth(p->has_cells)) {
    bool after = false;
    for (double i = 0; i < p->num_cells.number(); ++i) {
      Trellane* cell = struct_cast<Trellane>(pair_value(p->cells, static_cast<size_t>(i)));
      if (!cell) continue;
      if (!after) {
        // Cells up to and including this frame are passed over. An attachment is not among the
        // cells, so the flag never turns and the search moves on to the parent.
        after = cell == this;
        continue;
      }
      if (!eligible(*cell)) continue;
      if (tl_detail::truth(cell->selectable)) return cell->self();
      Value found = cell->_get_next_selectable_down(visited);
      if (!found.is_undefined()) return found;
    }
  }
  // The climb stops at the root of the group. When the parent is that root, the search goes back
  // into it from the top, which makes the wrap.
  if (!selection_group.is_undefined()) return Value();
  if (p->selection_group.is_undefined()) return p->_get_next_selectable_sibling(visited);
  return p->_get_next_selectable_down(visited);
}

// The mirror of _select_next: it steps back from the group's selected frame and, if that leads
// nowhere, takes the last selectable frame below the owner.
Value Trellane::_select_previous() {
  if (_overtaken() || selection_group_owner.is_undefined()) return Value();
  Value previous;
  if (Trellane* s = struct_cast<Trellane>(tl_get_group_selected_frame(id))) {
    previous = s->_get_previous_selectable();
  }
  if (previous.is_undefined()) {
    if (Trellane* owner = struct_cast<Trellane>(selection_group_owner)) {
      previous = owner->_get_last_selectable_down();
    }
  }
  if (previous.is_undefined()) return Value();
  const Value previous_id = previous["id"];
  tl_select(previous_id);
  return previous_id;
}

// Walks the order of _get_next_selectable backwards. In the example of A, B with C and D, and E,
// the step back from E leads to D, since the contents of B are searched from their end.
Value Trellane::_get_previous_selectable() {
  if (!selection_group.is_undefined()) return _get_last_selectable_down();
  Trellane* p = struct_cast<Trellane>(parent);
  if (!p) return Value();
  if (tl_detail::truth(p->has_cells)) {
    bool before = false;
    for (double i = p->num_cells.number() - 1; i >= 0; --i) {
      Trellane* cell = struct_cast<Trellane>(pair_value(p->cells, static_cast<size_t>(i)));
      if (!cell) continue;
      if (!before) {
        before = cell == this;
        continue;
      }
      if (!eligible(*cell)) continue;
      // A cell's contents come after the cell in the forward order, so backwards they are tried
      // before the cell itself.
      Value found = cell->_get_last_selectable_down();
      if (!found.is_undefined()) return found;
      if (tl_detail::truth(cell->selectable)) return cell->self();
    }
  }
  // With no earlier sibling the parent is next, as it comes right before its first cell. If it
  // cannot be selected the search goes on from there, and a parent with its own group wraps to its
  // last frame.
  if (tl_detail::truth(p->active) && tl_detail::truth(p->selectable)) return p->self();
  return p->_get_previous_selectable();
}

// Finds the frame that comes last in the forward order: the last cell that has one, and in it the
// deepest last one. The cell itself counts only if nothing below it can be selected.
Value Trellane::_get_last_selectable_down() {
  for (double i = num_cells.number() - 1; i >= 0; --i) {
    Trellane* cell = struct_cast<Trellane>(pair_value(cells, static_cast<size_t>(i)));
    if (!cell || !eligible(*cell)) continue;
    Value found = cell->_get_last_selectable_down();
    if (!found.is_undefined()) return found;
    if (tl_detail::truth(cell->selectable)) return cell->self();
  }
  return Value();
}

// ---------------------------------------------------------------------------------------------
// Scroller hosting

void Trellane::_tl_update_scroller_registration() {
  if (scroller.is_undefined()) return;
  const Value list = registry().active_scrollers;
  const Value frame = self();
  if (tl_detail::truth(active)) {
    // The list may hold the frame already, since registration and changes of activity both can
    // lead here; a second entry would update the scroller twice per frame.
    if (!contains_same(list, frame)) array_push(list, frame);
  } else {
    while (remove_first_same(list, frame)) {
    }
    // The scroller freezes, but a press it holds is let go without a tap or a fling: the button
    // may come up while the frame is away, and the press is not the player's when it returns.
    if (QLScroller* s = struct_cast<QLScroller>(scroller)) s->_hold_clear();
  }
}

// Lets the scroller advance and moves the contents by the distance it reports. An overtaken frame
// still updates its scroller and says so through the second argument.
Value Trellane::_tl_update_scroller() {
  if (!tl_detail::truth(active)) return false;
  if (scroller.is_undefined()) return Value();
  const Value hold = self();
  qlscroller_update(scroller, !_overtaken());
  if (QLScroller* s = struct_cast<QLScroller>(scroller)) {
    const double dx = pair_get(s->offset_change, 0);
    const double dy = pair_get(s->offset_change, 1);
    // Passes on the difference of this update and not the total offset, because the positions
    // already contain what was scrolled before.
    _cascade_scroll_change(Horizontal, dx);
    _cascade_scroll_change(Vertical, dy);
  }
  return Value();
}

// Finds the nearest frame with a scroller, this one included, and answers whether there is one.
// When it comes from above, or there is none, the result is handed down to the children.
bool Trellane::_update_scroller_host() {
  const bool own = !scroller.is_undefined();
  scroller_host = own ? self() : Value();
  if (own) return true;
  for (Trellane* f = struct_cast<Trellane>(parent); f; f = struct_cast<Trellane>(f->parent)) {
    if (!f->scroller.is_undefined()) {
      scroller_host = f->self();
      _cascade_scroller_host(scroller_host);
      return true;
    }
  }
  _cascade_scroller_host(Value());
  return false;
}

void Trellane::_cascade_scroller_host(const Value& host) {
  for (double i = 0; i < num_children.number(); ++i) {
    Trellane* child = struct_cast<Trellane>(pair_value(children, static_cast<size_t>(i)));
    // A child with a scroller of its own is the host of its branch, so the cascade ends there.
    if (!child || !child->scroller.is_undefined()) continue;
    child->scroller_host = host;
    child->_cascade_scroller_host(host);
  }
}

// Shifts the active subtree directly and needs no layout pass. If the offset goes from 0 to -12,
// each active descendant moves by -12; for the cells this agrees with _arrange_cells, which adds
// the whole offset. The frame that holds the scroller stays where it is.
Value Trellane::_cascade_scroll_change(int axis, double change) {
  if (feq(change, 0) || !tl_detail::truth(active)) return false;
  const size_t a = static_cast<size_t>(axis);
  for (double i = 0; i < num_children.number(); ++i) {
    Trellane* child = struct_cast<Trellane>(pair_value(children, static_cast<size_t>(i)));
    if (!child || !tl_detail::truth(child->active)) continue;
    child->position.set(a, child->position.get(a) + change);
    child->_update_bounds(axis);
    child->_cascade_scroll_change(axis, change);
  }
  return Value();
}

// ---------------------------------------------------------------------------------------------
// Registration

Value Trellane::register_(const Value& refresh_arg) {
  // Turns the given values into a working frame. The order matters: the id and registry entry come
  // first because callbacks, tags and children are linked by id, the hosts and styles precede the
  // children that read them, and the first layout needs the children. A second call returns the
  // frame unchanged.
  CallerScope scope(*this);
  const bool refresh = refresh_arg.is_undefined() ? true : tl_detail::truth(refresh_arg);
  const Value frame = self();
  if (tl_detail::truth(initialized)) return frame;
  TrellaneFrames& reg = registry();
  // Identity and the registry.
  const bool generated_now = id.is_undefined();
  if (generated_now) {
    id = _trellaneframes_generate_id();
    id_is_generated = true;
  } else {
    id_is_generated = ds_map_exists(reg.temp_ids, id);
  }
  const std::string key = string(id);
  // A generated id was made free of every registered one just now; a given one is looked up.
  if (!generated_now) {
    const int32_t known = variable_find_hash(key);
    // Two frames under one id would overwrite each other's registry entry, so the second one is
    // refused before anything is written.
    if (known >= 0 && reg.frames.struct_obj()->exists(known)) {
      assert(false, "A trellane with ID " + key + " already exists!");
    }
  }
  // A generated id is held, not interned: ids made at run time would otherwise fill the name
  // table, a screen's worth each time one is built. A given id is a name of the program's own and
  // is interned (held as well only while a generated frame of that id holds it). The frame
  // releases its hold when it goes.
  if (!tl_detail::truth(id_is_generated)) variable_get_hash(key);
  const int32_t key_hash = variable_hash_hold(key);
  reg.frames.struct_obj()->set(key_hash, frame);
  _id_hash = key_hash;
  if (name.is_undefined()) name = id;
  if (properties.peek().is_undefined()) properties.due();
  // Short forms; the pairs the layout writes in place are the frame's own.
  size.own();
  // The maximum can be given as one number or as a pair, and the size code reads it per axis.
  // Undefined stays possible and means that there is no maximum.
  size_max = real_to_point(size_max);
  position.own();
  if (!struct_cast<TrellanePadding>(padding)) padding = Value(make_ref<TrellanePadding>(padding));
  if (cells.is_undefined()) cells.due();
  if (cells_box.is_undefined()) cells_box = canvas_name();
  // Left undefined the cells form a row; any value other than "row" makes a column.
  const bool row = cells_type.is_undefined() || cells_type == Value("row");
  cells_type = Value::int64(row ? Row : Column);
  if (cells_alignment.is_undefined()) {
    // By default a row starts at the left and is centred vertically, and a column is centred
    // horizontally and starts at the top: 0 is the start and 1 the middle.
    cells_alignment.assign(row ? 0.0 : 1.0, row ? 1.0 : 0.0);
  }
  // Correct at once for a gap in pixels. A gap given as a share is replaced in _update_cell_pixels
  // when the length of the box is known.
  cells_gap_pixels = cells_gap;
  _refresh_cell_count();
  // Without an anchor of its own the frame uses its origin for both points. An origin of 0 thus
  // lays the frame's start on the start of the parent's box, and 0.5 lays middle on middle.
  if (anchor.is_undefined()) anchor.follow(origin);
  if (!attachments.is_due()) attachments = to_array(attachments.peek());
  offset.own();
  // Handlers, bound to the frame.
  if (!on_drag_start.is_undefined()) {
    bind_to(on_drag_start, frame);
    // Giving a drag handler is enough to make the frame draggable, and a drop handler makes it
    // droppable in the same way.
    draggable = true;
    if (!on_drag_end.is_undefined()) bind_to(on_drag_end, frame);
  }
  if (!on_drop.is_undefined()) {
    bind_to(on_drop, frame);
    droppable = true;
  }
  for (Value Trellane::*h :
       {&Trellane::on_click, &Trellane::on_hover_start, &Trellane::on_hover,
        &Trellane::on_hover_end, &Trellane::on_right_click, &Trellane::on_middle_click,
        &Trellane::on_activate, &Trellane::on_deactivate, &Trellane::on_create,
        &Trellane::on_destroy}) {
    bind_to(this->*h, frame);
  }
  if (!callbacks.is_due()) callbacks = to_array(callbacks.peek());
  for (Value Trellane::*h :
       {&Trellane::on_input_press, &Trellane::on_input_hold, &Trellane::on_input_release}) {
    if (!(this->*h).is_undefined()) bind_to(this->*h, frame);
  }
  bind_to(on_focus_start, frame);
  bind_to(on_focus_end, frame);
  if (tl_detail::truth(selection_group)) {
    // Any true value asks for a group. It is replaced by a fresh record with nothing selected, and
    // from then on a defined field marks the root of a group.
    selection_group = struct_create({{"selected_frame", Value()}});
  } else {
    selection_group = Value();
  }
  bind_to(on_select_start, frame);
  bind_to(on_select_end, frame);
  // Scroller.
  if (!scroller.is_undefined()) {
    scroller = qlscroller_parse(scroller);
    QLScroller& s = *struct_cast<QLScroller>(scroller);
    s.trellane = frame;
    scroller_offset_start = real_to_point(scroller_offset_start);
    if (!scroller_offset_start.is_undefined()) {
      for (int a = Horizontal; a <= Vertical; ++a) {
        const Value v = pair_value(scroller_offset_start, static_cast<size_t>(a));
        const double start = v.is_undefined() ? 0 : v.number();
        // The offset and its target are set alike, so the scroller rests at the start position and
        // does not glide there from 0.
        s._offset_set(a, start);
        s._offset_target_set(a, start, true);
      }
    }
    scroller_offset_start = Value();
  }
  // Hosts.
  // No animators unless given (an undefined list makes none, as an empty one does).
  const Value animator_list =
      animators.peek().is_undefined() ? Value() : to_array(animators.peek());
  selection_group_owner = selection_group.is_undefined() ? Value() : frame;
  // A frame created inactive is its own deactivation host. That is what keeps _set_parent from
  // waking it when it is linked under an active parent.
  deactivation_host = tl_detail::truth(active) ? Value() : frame;
  scroller_host = scroller.is_undefined() ? Value() : frame;
  // The styles follow from the sizes and have to be known before the fixed sizes, the children and
  // the layout below, which all go by them.
  size_style.assign(_size_get_style(size.value(0)), _size_get_style(size.value(1)));
  x = position.value(0);
  y = position.value(1);
  _register_callbacks();
  takeover_host = tl_detail::truth(takeover) ? frame : Value();
  focus_host = tl_detail::truth(focusable) ? frame : Value();
  if (visible.is_undefined()) visible = true;
  visual = Value(make_ref<TrellaneVisual>(frame, animator_list, surface));
  // Tags and renderers.
  // The frame's own empty list stays; a single tag is taken as a list of one.
  if (!tags.empty_own()) {
    // _add_tag ignores a tag that the list already holds, so the given tags are taken out of the
    // field first; otherwise the registry would never hear of them.
    const Value tag_list = tags.peek();
    tags.due();
    if (tag_list.is_array()) {
      for (double i = 0; i < array_length(tag_list); ++i) _add_tag(array_get(tag_list, i));
    } else {
      _add_tag(tag_list);
    }
  }
  // A single renderer definition stands for a list of one.
  if (!renderers.is_array() || renderers.size() != 0) {
    // Taken out for the same reason as the tags: the call below fills the field and its count from
    // an empty start.
    const Value taken = renderers.peek();
    renderers.due();
    _tl_add_renderers(frame, taken);
  }
  // Fixed sizes before the children, which size themselves against them.
  for (int a = Horizontal; a <= Vertical; ++a) {
    if (style_of(size_style, a) == Pixels) {
      _set_pixels(a, size.value(static_cast<size_t>(a)));
      _update_bounds(a);
    }
  }
  if (refresh && tl_detail::truth(active)) _tl_refresh_order();
  if (attachments.size() != 0) {
    // The field is emptied and filled again one link at a time, as _set_parent appends each child
    // it accepts. The given children stay in the local value until then.
    const Value taken = attachments.peek();
    attachments.due();
    tl_attach(id, taken);
  }
  if (tl_detail::truth(has_cells)) {
    const Value taken = cells.peek();
    // The counts go back to 0 together with the list, so they match it at each point while the
    // cells are added.
    num_cells = 0.0;
    has_cells = false;
    cells.due();
    tl_add_cells(id, taken);
  }
  // The first layout runs here and not at the next pass, so on_create and the refresh functions
  // already find sizes and positions in place.
  if (refresh && tl_detail::truth(active)) {
    _recalculate(Horizontal);
    _recalculate(Vertical);
  }
  // Step and input handlers on the event bus.
  if (on_step.is_method()) {
    // The step handler is not called while the frame is inactive but goes on under a takeover, as
    // the two flags false and true say. The id built from the key marks it as a lasting
    // registration.
    tl_callback_register(id, "step", key + "_on_step", method(frame, on_step), false, true, 0.0,
                         false);
  }
  // An input action of -1 stands for none. Each handler that was given listens to the event of its
  // own phase for this action, under an id made from the frame's key and a suffix.
  if (!(input_action == Value(-1))) {
    struct InputHandler {
      Value Trellane::*handler;
      TrellaneEventNameFn name;
      const char* suffix;
    };
    for (const InputHandler& h :
         {InputHandler{&Trellane::on_input_press, tl_event_input_press, "_on_input_press"},
          InputHandler{&Trellane::on_input_hold, tl_event_input_hold, "_on_input_hold"},
          InputHandler{&Trellane::on_input_release, tl_event_input_release, "_on_input_release"}}) {
      if ((this->*h.handler).is_undefined()) continue;
      tl_callback_register(id, h.name(input_action, Value()), key + h.suffix, this->*h.handler);
    }
  }
  // Comes after the children are linked and laid out, because it moves the focus and can run focus
  // handlers, which may look at the finished frame.
  if (tl_detail::truth(takeover)) _takeover();
  if (tl_detail::truth(active)) _tl_update_scroller_registration();
  if (on_create.is_method()) method_call(on_create, Args(&frame, 1));
  // Runs after on_create, so a refresh function can use what that handler prepared.
  _perform_refresh_functions();
  // The region is otherwise worked out only when the bounds move, and a frame whose first bounds
  // are the boxes' starting ones (no length, at the GUI's origin) never moves them.
  _update_in_hover_region();
  // Set last: while it is false, _update_bounds reports movement each time so that the first
  // layout reaches every attachment, and the handlers above can tell that registration is still
  // going on.
  initialized = true;
  return frame;
}

}  // namespace skirmada
