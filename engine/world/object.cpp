#include "engine/world/object.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"

namespace engine {

namespace {

struct ObjectRegistry {
  std::vector<std::unique_ptr<ObjectInfo>> objects;
  std::unordered_map<std::type_index, ObjectInfo*> by_type;
  std::unordered_map<std::string, ObjectInfo*> by_name;
};

ObjectRegistry& registry() {
  static ObjectRegistry* r = new ObjectRegistry();  // lives as long as the program
  return *r;
}

}  // namespace

const VarDef* ObjectInfo::find_var(int32_t hash) const noexcept {
  auto it = var_index_.find(hash);
  return it == var_index_.end() ? nullptr : &vars_[it->second];
}

namespace {
bool g_registration_open = true;
}  // namespace

namespace detail {
bool registration_open() noexcept { return g_registration_open; }
void registration_set_open(bool open) noexcept { g_registration_open = open; }
void registration_check(const char* fn, const std::string& name) {
  if (g_registration_open) return;
  runtime_error(std::string(fn) + " :: " + name +
                " is registered after the first room; register it in the start-up table");
}
}  // namespace detail

Value object_register_impl(std::type_index type, std::type_index parent, std::string name,
                           ObjectOptions options, ObjectInfo::Factory factory,
                           ObjectInfo::Performer performer, uint32_t handled) {
  ObjectRegistry& r = registry();
  if (auto it = r.by_type.find(type); it != r.by_type.end()) return it->second->ref();
  detail::registration_check("object_register", name);
  if (r.by_name.count(name)) runtime_error("object_register :: object " + name + " exists");
  const ObjectInfo* parent_info = nullptr;
  if (parent != std::type_index(typeid(Instance))) {
    auto it = r.by_type.find(parent);
    if (it == r.by_type.end()) {
      runtime_error("object_register :: the parent of " + name + " is not registered");
    }
    parent_info = it->second;
  }
  auto info = std::make_unique<ObjectInfo>();
  info->index_ = static_cast<int>(r.objects.size());
  info->name_ = std::move(name);
  info->parent_ = parent_info;
  info->factory_ = factory;
  info->performer_ = performer;
  info->handled_ = handled;
  if (parent_info) {
    info->vars_ = parent_info->vars_;
    info->internal_ = parent_info->internal_;
  }
  for (MemberOf m : options.internal) info->internal_.push_back(m);
  options.internal.clear();
  for (const VarDef& v : options.vars) info->vars_.push_back(v);
  for (size_t i = 0; i < info->vars_.size(); ++i) {
    // A child's member of the same name as its parent's hides it.
    info->var_index_[variable_get_hash(info->vars_[i].name)] = i;
  }
  options.vars.clear();
  info->options_ = std::move(options);
  ObjectInfo* raw = info.get();
  r.objects.push_back(std::move(info));
  r.by_type[type] = raw;
  r.by_name[raw->name_] = raw;
  return raw->ref();
}

std::vector<std::ptrdiff_t> ObjectInfo::unlisted(const Instance& inst,
                                                 const std::vector<const char*>& values) const {
  // The instance's own block starts at its most derived object; the engine's built-ins (the
  // Instance part) are not members.
  const char* block = static_cast<const char*>(dynamic_cast<const void*>(&inst));
  const char* base = reinterpret_cast<const char*>(&inst);
  std::vector<const void*> reached;
  for (const VarDef& v : vars_) {
    if (v.member) reached.push_back(v.member(inst));
  }
  for (MemberOf m : internal_) reached.push_back(m(inst));
  std::vector<std::ptrdiff_t> out;
  for (const char* v : values) {
    if (v >= base && v < base + sizeof(Instance)) continue;
    if (std::find(reached.begin(), reached.end(), static_cast<const void*>(v)) != reached.end()) {
      continue;
    }
    out.push_back(v - block);
  }
  return out;
}

Instance* ObjectInfo::make_checked() const {
  std::vector<const char*> values;
  Instance* inst = factory_(&values);
  const std::vector<std::ptrdiff_t> left_out = unlisted(*inst, values);
  if (!left_out.empty()) {
    for (std::ptrdiff_t at : left_out) {
      std::fprintf(stderr,
                   "engine: object %s has a Value member at byte %td that its variable list "
                   "(ENGINE_VAR) does not name\n",
                   name_.c_str(), at);
    }
    std::abort();
  }
  members_checked_ = true;
  return inst;
}

std::vector<std::ptrdiff_t> ObjectInfo::unlisted_members() const {
  std::vector<const char*> values;
  std::unique_ptr<Instance> inst(factory_(&values));
  return unlisted(*inst, values);
}

const ObjectInfo* object_info_at(int64_t index) noexcept {
  ObjectRegistry& r = registry();
  if (index < 0 || static_cast<size_t>(index) >= r.objects.size()) return nullptr;
  return r.objects[static_cast<size_t>(index)].get();
}

const ObjectInfo* object_info(const Value& obj) noexcept {
  if (obj.is_ref()) {
    return obj.ref_type() == RefType::Object ? object_info_at(obj.integer()) : nullptr;
  }
  if (obj.is_real() || obj.is_int32() || obj.is_int64()) {
    double d = obj.number();
    if (d < 0 || d >= static_cast<double>(first_instance_id - 1) || d != static_cast<int64_t>(d)) {
      return nullptr;
    }
    return object_info_at(static_cast<int64_t>(d));
  }
  return nullptr;
}

const ObjectInfo* object_info_of(std::type_index type) noexcept {
  ObjectRegistry& r = registry();
  auto it = r.by_type.find(type);
  return it == r.by_type.end() ? nullptr : it->second;
}

double object_count() noexcept { return static_cast<double>(registry().objects.size()); }

void throw_unregistered(const char* type_name) {
  runtime_error(std::string("object_of :: class ") + type_name + " is not a registered object");
}

Value object_get_index(std::string_view name) {
  ObjectRegistry& r = registry();
  auto it = r.by_name.find(std::string(name));
  return it == r.by_name.end() ? Value(-1) : it->second->ref();
}

std::string object_get_name(const Value& obj) {
  const ObjectInfo* o = object_info(obj);
  return o ? o->name() : std::string("<undefined>");
}

Value object_get_parent(const Value& obj) {
  const ObjectInfo* o = object_info(obj);
  if (!o) return Value(-1);
  return o->parent() ? o->parent()->ref() : Value(-100);
}

bool object_is_ancestor(const Value& obj, const Value& parent) {
  const ObjectInfo* o = object_info(obj);
  const ObjectInfo* p = object_info(parent);
  if (!o || !p || o == p) return false;
  return o->is_a(p);
}

bool object_exists(const Value& obj) { return object_info(obj) != nullptr; }

Value object_get_sprite(const Value& obj) {
  const ObjectInfo* o = object_info(obj);
  return o ? o->options().sprite_index : Value(-1);
}

double object_get_depth(const Value& obj) {
  const ObjectInfo* o = object_info(obj);
  return o ? o->options().depth : 0;
}

bool object_get_persistent(const Value& obj) {
  const ObjectInfo* o = object_info(obj);
  return o && o->options().persistent;
}

bool object_get_visible(const Value& obj) {
  const ObjectInfo* o = object_info(obj);
  return o && o->options().visible;
}

}  // namespace engine
