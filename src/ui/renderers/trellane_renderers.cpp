#include "src/ui/renderers/trellane_renderers.h"

#include <array>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/renderers/trellane_background_renderer.h"
#include "src/ui/renderers/trellane_circle_renderer.h"
#include "src/ui/renderers/trellane_line_renderer.h"
#include "src/ui/renderers/trellane_rectangle_renderer.h"
#include "src/ui/renderers/trellane_round_rect_renderer.h"
#include "src/ui/renderers/trellane_sprite_renderer.h"
#include "src/ui/renderers/trellane_text_renderer.h"

namespace skirmada {

using namespace engine;

const StructType& TrellaneRendererBase::type_info() {
  static const StructType t("TrellaneRendererBase", nullptr,
                            {ENGINE_FIELD(TrellaneRendererBase, type)},
                            struct_factory<TrellaneRendererBase>);
  return t;
}

TrellaneRendererBase::TrellaneRendererBase() : TrellaneRendererBase(type_info(), "") {}

TrellaneRendererBase::TrellaneRendererBase(const Value& type_name)
    : TrellaneRendererBase(type_info(), type_name) {}

TrellaneRendererBase::TrellaneRendererBase(const StructType& derived, const Value& type_name)
    : Struct(derived), type(assert_string(type_name)) {}

const StructType& TrellaneCustomRenderer::type_info() {
  static const StructType t("TrellaneCustomRenderer", &TrellaneRendererBase::type_info(), {},
                            struct_factory<TrellaneCustomRenderer>);
  return t;
}

TrellaneCustomRenderer::TrellaneCustomRenderer(const Value& definition)
    : TrellaneRendererBase(type_info(), "custom") {
  if (!definition.is_struct_value()) return;
  // Copied field by field onto this record itself: no value of the record is made while it is
  // being constructed.
  std::vector<std::pair<int32_t, Value>> fields;
  definition.struct_obj()->for_each([&](int32_t hash, Value& v) {
    if (!v.is_undefined()) fields.emplace_back(hash, v);
  });
  for (auto& [hash, v] : fields) set(hash, std::move(v));
}

namespace {

int32_t hash_of(const char* name) { return variable_get_hash(name); }

// The keys that name a renderer type when a definition has no `type`, in the order tested.
struct Inference {
  const char* key;
  const char* type;
};
constexpr Inference kInference[] = {
    {"sprite", "sprite"},     {"subimage", "sprite"},  {"corners", "roundRectangle"},
    {"outline", "rectangle"}, {"text", "text"},        {"font", "text"},
    {"radius", "circle"},     {"color", "background"}, {"draw", "custom"}};

// One renderer type: its name and how a definition becomes one.
struct RendererType {
  const char* name;
  Value (*make)(const Value& definition);
};
template <class T>
Value make_renderer(const Value& definition) {
  return Value(make_ref<T>(definition));
}
constexpr RendererType kTypes[] = {{"text", make_renderer<TrellaneTextRenderer>},
                                   {"sprite", make_renderer<TrellaneSpriteRenderer>},
                                   {"line", make_renderer<TrellaneLineRenderer>},
                                   {"rectangle", make_renderer<TrellaneRectangleRenderer>},
                                   {"roundRectangle", make_renderer<TrellaneRoundRectRenderer>},
                                   {"circle", make_renderer<TrellaneCircleRenderer>},
                                   {"background", make_renderer<TrellaneBackgroundRenderer>},
                                   {"custom", make_renderer<TrellaneCustomRenderer>}};

}  // namespace

Value _tl_renderer_get_type(const Value& definition) {
  static const int32_t h_type = hash_of("type");
  Struct& d = definition.struct_ref();
  const Value given = d.get(h_type);
  if (!given.is_undefined()) return given;
  static const auto keys = [] {
    std::array<int32_t, std::size(kInference)> h{};
    for (size_t i = 0; i < h.size(); ++i) h[i] = hash_of(kInference[i].key);
    return h;
  }();
  // Strings are immutable and shared: each inferred name is made once.
  static const auto names = [] {
    std::array<Value, std::size(kInference)> v{};
    for (size_t i = 0; i < v.size(); ++i) v[i] = Value(kInference[i].type);
    return v;
  }();
  static const Value custom("custom");
  const Value* type = &custom;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (d.exists(keys[i])) {
      type = &names[i];
      break;
    }
  }
  d.set(h_type, *type);
  return *type;
}

Value _tl_renderer_parse(const Value& definition_arg) {
  const Value definition = _tl_inherit(definition_arg);
  const Value type = _tl_renderer_get_type(definition);
  if (type.is_string()) {
    for (const RendererType& t : kTypes) {
      if (type.str() == t.name) return t.make(definition);
    }
  }
  echo("Renderer struct:", definition);
  show_error("Unsupported renderer type " + string(type), true);
  return Value();
}

namespace {

// Whether a renderer's field reads as defined. A text renderer's operation that is not bound yet
// reads as its method, and its request of the box as a pair while that is kept as numbers, so
// each counts without being made here: a renderer whose fields nobody reads makes none of them.
bool reads_defined(const Value& r, int32_t hash) {
  if (TrellaneTextRenderer* t = struct_cast<TrellaneTextRenderer>(r)) {
    const bool raw = t->lazy_methods.raw, shown_raw = t->shown_raw;
    t->lazy_methods.raw = t->shown_raw = true;
    const Value* v = t->find(hash);
    t->lazy_methods.raw = raw;
    t->shown_raw = shown_raw;
    if (!v) return false;
    if (v == &t->box_intended_pixels.field(true)) return t->box_intended_pixels.defined();
    const Value* first = &t->op_recalculate;
    if (v >= first && v <= &t->op_draw &&
        (t->lazy_methods.bound & (uint32_t{1} << (v - first))) == 0) {
      return true;
    }
    return !v->is_undefined();
  }
  return !r.struct_ref().get(hash).is_undefined();
}

}  // namespace

void _tl_add_renderers(const Value& frame_value, const Value& renderers) {
  static const int32_t h_draw = hash_of("draw");
  static const int32_t h_recalculate = hash_of("recalculate");
  static const int32_t h_box_intended_pixels = hash_of("box_intended_pixels");
  Trellane* frame = struct_cast<Trellane>(frame_value);
  if (!frame) return;
  // A single definition is taken as a list of one, without making the list.
  const bool one = !renderers.is_array();
  for (double i = 0; i < (one ? 1 : array_length(renderers)); ++i) {
    Value r = one ? renderers : array_get(renderers, i);
    if (!r.is_struct_value()) continue;
    bool fresh_text = false;
    if (!is_instanceof(r, TrellaneRendererBase::type_info())) {
      r = _tl_renderer_parse(r);
      // A text renderer just made has its draw, recalculate and box_intended_pixels.
      fresh_text = struct_cast<TrellaneTextRenderer>(r) != nullptr;
    }
    assert(fresh_text || reads_defined(r, h_draw), "No draw function found in renderer:", r);
    array_push(frame->renderers, r);
    frame->num_renderers += 1;
    if (fresh_text ||
        (reads_defined(r, h_box_intended_pixels) && reads_defined(r, h_recalculate))) {
      array_push(frame->recalculable_renderers.list(), r);
      frame->num_recalculable_renderers += 1;
    }
  }
}

Value _tlr_renderer_get(const Value& value, const Value& frame) {
  if (value.is_method()) return method_call(value, Args(&frame, 1));
  return value;
}

Value tl_premultiply_start() { return Value(); }
Value tl_premultiply_end() { return Value(); }

}  // namespace skirmada
