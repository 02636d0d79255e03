#include "src/ui/formats/trellane_format_checkbox.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "src/core/data/call_if_method.h"
#include "src/core/data/paths.h"

namespace skirmada {

using namespace engine;

namespace {

TrellaneCheckboxProperties* props_of(const Value& frame) {
  return frame.is_struct_value() ? struct_cast<TrellaneCheckboxProperties>(frame["properties"])
                                 : nullptr;
}

void refresh(TrellaneCheckboxProperties* p) {
  if (!p->value_update.is_undefined()) {
    p->checked = static_cast<bool>(call_if_method(p->value_update, Value()));
  }
}

}  // namespace

const StructType& TrellaneCheckboxProperties::type_info() {
  using P = TrellaneCheckboxProperties;
  static const StructType t(
      "TrellaneCheckboxProperties", nullptr,
      {ENGINE_FIELD(P, checked), ENGINE_FIELD(P, value_update), ENGINE_FIELD(P, on_change)},
      struct_factory<P>);
  return t;
}

const StructType& TrellaneCheckbox::type_info() {
  static const StructType t("TrellaneCheckbox", nullptr, {}, struct_factory<TrellaneCheckbox>);
  return t;
}

TrellaneCheckbox::TrellaneCheckbox(const Value& format) : Struct(type_info()) {
  const Ref<TrellaneCheckboxProperties> props = make_ref<TrellaneCheckboxProperties>();
  props->checked = static_cast<bool>(struct_get_safe(format, "checked", false));
  props->value_update = struct_get_safe(format, "value_update", Value());
  props->on_change = struct_get_safe(format, "on_change", Value());
  refresh(props.get());
  set("interactive", true);
  set("tags", array_of({"checkbox"}));
  set("properties", Value(props));
  const Value sprite = struct_get_safe(format, "sprite", Value());
  set("renderers",
      array_of({struct_create(
          {{"sprite", sprite}, {"subimage", function_value([](const Value&, Args a) {
                                  const auto* p = props_of(arg(a, 0));
                                  return Value(p && static_cast<bool>(p->checked) ? 1 : 0);
                                })}})}));
  if (!props->value_update.is_undefined()) {
    const Value event = struct_get_safe(format, "value_update_event", "step");
    set("callbacks",
        array_of({struct_create(
            {{"event", event}, {"callback", function_value([](const Value& self, Args) {
                                  if (auto* p = props_of(self)) refresh(p);
                                  return Value();
                                })}})}));
  }
  set("on_click", function_value([](const Value& self, Args) {
        auto* p = props_of(self);
        if (!p) return Value();
        const Value keep(p);
        p->checked = !static_cast<bool>(p->checked);
        const Value state = p->checked;
        if (!p->on_change.is_undefined()) method_call(p->on_change, Args(&state, 1));
        return Value();
      }));
}

}  // namespace skirmada
