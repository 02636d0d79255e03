#include "src/ui/renderers/trellane_renderers.h"

#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/assertions.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/renderers/trellane_text_renderer.h"

namespace skirmada {

using namespace engine;

const StructType& TrellaneRendererBase::type_info() {
  static const StructType t("TrellaneRendererBase", nullptr,
                            {ENGINE_FIELD(TrellaneRendererBase, type)},
                            struct_factory<TrellaneRendererBase>);
  return t;
}

TrellaneRendererBase::TrellaneRendererBase(const Value& type_name)
    : TrellaneRendererBase(type_info(), type_name) {}

TrellaneRendererBase::TrellaneRendererBase(const StructType& derived, const Value& type_name)
    : Struct(derived), type(assert_string(type_name.is_undefined() ? Value("") : type_name)) {}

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
  set("type", "custom");
}

Value _tlr_renderer_get(const Value& value, const Value& frame) {
  if (value.is_method()) return method_call(value, Args(&frame, 1));
  return value;
}

Value _tl_renderer_get_type(const Value& definition) {
  if (!definition.is_struct_value()) return Value();
  Value type = definition["type"];
  if (type.is_undefined()) {
    static const struct {
      const char* key;
      const char* type;
    } kInferred[] = {
        {"sprite", "sprite"},     {"subimage", "sprite"},  {"corners", "roundRectangle"},
        {"outline", "rectangle"}, {"text", "text"},        {"font", "text"},
        {"radius", "circle"},     {"color", "background"}, {"draw", "custom"}};
    for (const auto& k : kInferred) {
      if (struct_exists(definition, k.key)) {
        type = k.type;
        break;
      }
    }
  }
  definition.struct_obj()->set("type", type);
  return type;
}

Value _tl_renderer_parse(const Value& definition_arg) {
  const Value definition = _tl_inherit(definition_arg);
  const Value type = _tl_renderer_get_type(definition);
  if (type == Value("text")) return Value(make_ref<TrellaneTextRenderer>(definition));
  return Value(make_ref<TrellaneCustomRenderer>(definition));
}

void tl_premultiply_start() {}
void tl_premultiply_end() {}

void _tl_add_renderers(const Value& frame_value, const Value& renderers) {
  Trellane* frame = struct_cast<Trellane>(frame_value);
  if (!frame) return;
  const Value list = to_array(renderers);
  for (double i = 0; i < array_length(list); ++i) {
    Value r = array_get(list, i);
    if (!r.is_struct_value()) continue;
    if (!is_instanceof(r, TrellaneRendererBase::type_info())) r = _tl_renderer_parse(r);
    assert(!r["draw"].is_undefined(), "No draw function found in renderer:", r);
    array_push(frame->renderers, r);
    frame->num_renderers = frame->num_renderers.number() + 1;
    if (!r["box_intended_pixels"].is_undefined() && !r["recalculate"].is_undefined()) {
      array_push(frame->recalculable_renderers, r);
      frame->num_recalculable_renderers = frame->num_recalculable_renderers.number() + 1;
    }
  }
}

}  // namespace skirmada
