#include "engine/world/instance.h"

#include "engine/world/instance_lists.h"
#include "engine/world/self_scope.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <exception>
#include <iterator>
#include <memory>
#include <unordered_map>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/guard.h"
#include "engine/core/method.h"
#include "engine/core/method_enter.h"

namespace engine {

// The engine's access to the private state of instances.
struct InstanceAccess {
  static const ObjectInfo*& object(Instance& i) { return i.object_; }
  static int64_t& number(Instance& i) { return i.number_; }
  static bool alive(const Instance& i) { return i.alive_; }
  static bool& dying(Instance& i) { return i.dying_; }
  static bool active(const Instance& i) { return i.active_; }
  static bool live(const Instance& i) { return i.live_; }
  static void kill(Instance& i) {
    i.alive_ = false;
    i.live_ = false;
  }
  static void set_active(Instance& i, bool active) {
    i.active_ = active;
    i.live_ = i.alive_ && active;
  }
  static Value& id(Instance& i) { return i.id.v_; }
  static Value& object_index(Instance& i) { return i.object_index.v_; }
  static double& raw(MotionVar& m) { return m.v_; }
};

namespace {

using A = InstanceAccess;

// ---------------------------------------------------------------------------------------------
// Storage

// The events that a pass runs over every instance; the others (create, destroy, clean-up, user
// events) only ever run on one instance at a time.
constexpr uint32_t pass_events = ~(event_bit(Event::create) | event_bit(Event::destroy) |
                                   event_bit(Event::clean_up) | event_bit(Event::user));

constexpr Event draw_pass_events[] = {Event::draw_begin,     Event::draw,     Event::draw_end,
                                      Event::draw_gui_begin, Event::draw_gui, Event::draw_gui_end};
constexpr size_t draw_pass_count = std::size(draw_pass_events);

constexpr size_t draw_pass_index(Event e) noexcept {
  for (size_t k = 0; k < draw_pass_count; ++k) {
    if (draw_pass_events[k] == e) return k;
  }
  return draw_pass_count;
}

// One instance of the draw order, with the depth it was sorted by.
struct DrawEntry {
  Instance* inst;
  double key;  // the depth (NaN sorts as the deepest)
  int64_t number;
  uint32_t passes = 0;  // bit k: the entry is drawn by draw_pass_events[k]
};

// Larger depth first; equal depths in creation order. The numbers are unique, so this is a total
// order and every correct sort gives the same sequence.
bool draw_before(const DrawEntry& a, const DrawEntry& b) noexcept {
  return a.key != b.key ? a.key > b.key : a.number < b.number;
}

// Brings last frame's draw order up to date in place: `kept` is the order less the entries that
// left or moved, still sorted; `moved` holds the moved and the new entries with their new keys.
// The moved are sorted and merged in from the back, so the result is the one order of a full
// sort, at the cost of one pass plus a sort of the moved.
void merge_draw_order(std::vector<DrawEntry>& kept, std::vector<DrawEntry>& moved) {
  if (moved.empty()) return;
  std::sort(moved.begin(), moved.end(), draw_before);
  size_t i = kept.size(), j = moved.size();
  kept.resize(i + j);
  for (size_t out = kept.size(); j > 0;) {
    if (i > 0 && draw_before(moved[j - 1], kept[i - 1])) {
      kept[--out] = kept[--i];
    } else {
      kept[--out] = moved[--j];
    }
  }
}

double depth_key(double depth) noexcept { return std::isnan(depth) ? infinity : depth; }

// The live instances by id. Ids are handed out in sequence from first_instance_id, so the table
// is a dense array indexed by the id's distance from the first: a lookup is a bounds test and a
// load, no hashing.
class IdTable {
 public:
  Instance* find(int64_t n) const noexcept {
    const uint64_t k = static_cast<uint64_t>(n - first_instance_id);
    return k < slots_.size() ? slots_[k] : nullptr;
  }
  void set(int64_t n, Instance* i) {
    const uint64_t k = static_cast<uint64_t>(n - first_instance_id);
    if (k >= slots_.size()) slots_.resize(std::max<size_t>(k + 1, slots_.size() * 2), nullptr);
    slots_[k] = i;
  }
  void erase(int64_t n) noexcept {
    const uint64_t k = static_cast<uint64_t>(n - first_instance_id);
    if (k < slots_.size()) slots_[k] = nullptr;
  }
  void clear() noexcept { slots_.clear(); }

 private:
  std::vector<Instance*> slots_;
};

struct World {
  // Every instance in creation order; destroyed ones stay until collect().
  std::vector<std::unique_ptr<Instance>> all;
  IdTable by_id;
  // The same, for `with` and the passes over everyone.
  std::vector<Instance*> everyone;
  // For each object: its instances and those of its descendants, in creation order.
  std::vector<std::vector<Instance*>> lists;
  // For each pass event: the instances whose object handles it, in creation order.
  std::array<std::vector<Instance*>, event_count> by_event;
  int64_t next_id = first_instance_id;
  size_t dead = 0;
  int loops = 0;  // visits in progress
  // The draw order, larger depth first; and for each draw pass the entries that it draws.
  std::vector<DrawEntry> draw_sorted;
  std::array<std::vector<DrawEntry>, draw_pass_count> draw_lists;
  std::vector<Instance*> draw_order;
  // The default draw was set: the draw order is taken afresh.
  bool draw_members_changed = true;
  // Instances made or activated since the draw order was last taken, each to be placed in the
  // kept order; and whether an instance of the kept order has been destroyed or deactivated
  // since.
  std::vector<Instance*> draw_joined;
  bool draw_member_left = false;
  std::vector<DrawEntry> draw_moved;  // the refresh's room for the entries it places again
  // Watched instances whose position was written since they were last taken.
  std::vector<Instance*> moved;
  // By object index: changes whenever an instance joins or leaves the object's list
  // (object_list_version).
  std::vector<uint64_t> list_versions;
  // By instance number (from first_instance_id): 1 while the instance has an entry in the kept
  // order, so that one activated again before it left the order joins it only once.
  std::vector<uint8_t> in_draw_order;
  bool in_draw(int64_t n) const noexcept {
    const uint64_t k = static_cast<uint64_t>(n - first_instance_id);
    return k < in_draw_order.size() && in_draw_order[k] != 0;
  }
  void set_in_draw(int64_t n, bool in) {
    const uint64_t k = static_cast<uint64_t>(n - first_instance_id);
    if (k >= in_draw_order.size()) {
      if (!in) return;
      in_draw_order.resize(std::max<size_t>(k + 1, in_draw_order.size() * 2), 0);
    }
    in_draw_order[k] = in ? 1 : 0;
  }
};

World& world() {
  static World* w = new World();  // lives as long as the program
  return *w;
}

struct LoopGuard {
  LoopGuard() { ++world().loops; }
  ~LoopGuard() { --world().loops; }
  LoopGuard(const LoopGuard&) = delete;
};

// ---------------------------------------------------------------------------------------------
// Self, other and the running event

struct Scope {
  Instance* self = nullptr;
  Instance* other = nullptr;
  // The self when it is no instance: a struct, or the id of an instance that is gone.
  Value self_value;
  Value other_value;
  EventCode event;
  // How many records' code ran when the scope began: a record whose code began since (its
  // constructor, a StructCode) runs within the scope's code.
  uint32_t struct_code = detail::struct_code_depth();
};

// A deque: a scope stays where it is while others are pushed above it, so a visit may keep a
// pointer to its self.
std::deque<Scope>& scopes() {
  static auto* s = new std::deque<Scope>();
  return *s;
}

class ScopeGuard {
 public:
  explicit ScopeGuard(Scope s) { scopes().push_back(std::move(s)); }
  ~ScopeGuard() { scopes().pop_back(); }
  ScopeGuard(const ScopeGuard&) = delete;
};

// One scope for a whole pass or `with`: each visit only changes its self (and other).
class PassScope {
 public:
  explicit PassScope(Scope s) : stack_(scopes()) {
    stack_.push_back(std::move(s));
    scope_ = &stack_.back();
  }
  ~PassScope() { stack_.pop_back(); }
  PassScope(const PassScope&) = delete;
  // An event pass: self and other are the instance.
  void enter(Instance* i) noexcept {
    scope_->self = i;
    scope_->other = i;
  }

 private:
  std::deque<Scope>& stack_;
  Scope* scope_;
};

const Scope* top_scope() noexcept {
  auto& s = scopes();
  return s.empty() ? nullptr : &s.back();
}

// The current self as a caller: the instance, or the value of a self that is no instance.
void current_self(Instance*& inst, Value& value) {
  const Scope* s = top_scope();
  inst = s ? s->self : nullptr;
  value = s && !s->self ? s->self_value : Value();
}

EventCode current_event() noexcept {
  const Scope* s = top_scope();
  return s ? s->event : EventCode{};
}

// ---------------------------------------------------------------------------------------------
// Hooks

SpriteFactsHook& sprite_hook() {
  static auto* h = new SpriteFactsHook();
  return *h;
}
DefaultDrawHook& draw_hook() {
  static auto* h = new DefaultDrawHook();
  return *h;
}
std::array<DepthDrawHook, 2>& depth_draw_hooks() {
  static auto* h = new std::array<DepthDrawHook, 2>();
  return *h;
}

LayerHook& layer_hook() {
  static auto* h = new LayerHook();
  return *h;
}

// ---------------------------------------------------------------------------------------------
// Motion helpers

constexpr double kDegToRad = pi / 180.0;

double snap_whole(double v) {
  double r = std::round(v);
  return std::fabs(v - r) < 0.0001 ? r : v;
}

double normalize_direction(double d) {
  if (!std::isfinite(d)) return d;
  d = std::fmod(d, 360.0);
  if (d < 0) d += 360.0;
  return d;
}

// ---------------------------------------------------------------------------------------------
// Event calls

void call_event(Instance& i, EventCode c) {
  [[maybe_unused]] const int arg = c.arg;
  switch (c.event) {
#define ENGINE_CALL_(id, type, first, last, handler, args) \
  case Event::id:                                          \
    i.handler args;                                        \
    return;
    ENGINE_EVENT_TABLE(ENGINE_CALL_)
#undef ENGINE_CALL_
    default:
      return;
  }
}

void dispatch_with(Instance& inst, EventCode c, Instance* other, Value other_value) {
  if (!other && other_value.is_undefined()) other = &inst;
  ScopeGuard g(Scope{&inst, other, Value(), std::move(other_value), c});
  call_event(inst, c);
}

// A method's body, entered with the method's self as self and the caller's self as other.
Value enter_method(const Function& fn, const Value& self, Args args) {
  const Scope* caller = top_scope();
  if (self.is_undefined()) {
    // Without self the body runs in the caller's scope.
    Value caller_self;
    if (caller) caller_self = caller->self ? caller->self->id.value() : caller->self_value;
    return fn.impl()(caller_self, args);
  }
  Scope s;
  if (self.is_ref() && self.ref_type() == RefType::Instance) {
    s.self = world().by_id.find(self.integer());
  }
  if (!s.self) s.self_value = self;
  if (caller) {
    s.other = caller->self;
    if (!caller->self) s.other_value = caller->self_value;
    s.event = caller->event;
  } else {
    s.other = s.self;
    s.other_value = s.self_value;
  }
  ScopeGuard g(std::move(s));
  return fn.impl()(self, args);
}

[[maybe_unused]] const bool g_method_enter_set = [] {
  detail::method_enter = &enter_method;
  return true;
}();

// ---------------------------------------------------------------------------------------------
// Targets

struct Target {
  enum Kind { None, One, Object, All, Struct } kind = None;
  Instance* inst = nullptr;
  const ObjectInfo* obj = nullptr;
  Value strukt;
};

Instance* by_number(int64_t n) noexcept {
  // The world and its id table live as long as the program: the table, once found, is kept.
  static const IdTable& ids = world().by_id;
  return ids.find(n);
}

Target scope_target(bool other) {
  Target t;
  const Scope* s = top_scope();
  if (!s) return t;
  Instance* i = other ? s->other : s->self;
  const Value& st = other ? s->other_value : s->self_value;
  if (i) {
    t.kind = Target::One;
    t.inst = i;
  } else if (st.is_struct_value()) {
    t.kind = Target::Struct;
    t.strukt = st;
  }
  return t;
}

Target resolve(const Value& v) {
  Target t;
  if (v.is_struct_value()) {
    t.kind = Target::Struct;
    t.strukt = v;
    return t;
  }
  if (v.is_ref()) {
    if (v.ref_type() == RefType::Instance) {
      if (Instance* i = by_number(v.integer())) {
        t.kind = Target::One;
        t.inst = i;
      }
    } else if (v.ref_type() == RefType::Object) {
      if (const ObjectInfo* o = object_info_at(v.integer())) {
        t.kind = Target::Object;
        t.obj = o;
      }
    }
    return t;
  }
  if (!(v.is_real() || v.is_int32() || v.is_int64())) return t;
  double d = v.number();
  if (d == self) return scope_target(false);
  if (d == other) return scope_target(true);
  if (d == all) {
    t.kind = Target::All;
    return t;
  }
  if (d >= static_cast<double>(first_instance_id - 1)) {
    if (Instance* i = by_number(static_cast<int64_t>(d))) {
      t.kind = Target::One;
      t.inst = i;
    }
    return t;
  }
  if (const ObjectInfo* o = object_info(v)) {
    t.kind = Target::Object;
    t.obj = o;
  }
  return t;
}

bool visible_to(Instance& i, bool include_inactive) noexcept {
  return include_inactive ? i.alive() : i.live();
}

// Visits the instances of a target in creation order; f returns false to stop. Instances
// created during the visit are not visited; destroyed ones are skipped.
template <class F>
void visit(const Target& t, bool include_inactive, F&& f) {
  World& w = world();
  switch (t.kind) {
    case Target::One:
      if (visible_to(*t.inst, include_inactive)) f(*t.inst);
      return;
    case Target::Object: {
      size_t idx = static_cast<size_t>(t.obj->index());
      if (idx >= w.lists.size()) return;
      LoopGuard g;
      size_t n = w.lists[idx].size();
      for (size_t k = 0; k < n; ++k) {
        Instance* i = w.lists[idx][k];
        if (visible_to(*i, include_inactive) && !f(*i)) return;
      }
      return;
    }
    case Target::All: {
      LoopGuard g;
      size_t n = w.everyone.size();
      for (size_t k = 0; k < n; ++k) {
        Instance* i = w.everyone[k];
        if (visible_to(*i, include_inactive) && !f(*i)) return;
      }
      return;
    }
    default:
      return;
  }
}

Instance* first_of(const Target& t) {
  Instance* found = nullptr;
  visit(t, false, [&](Instance& i) {
    found = &i;
    return false;
  });
  return found;
}

// ---------------------------------------------------------------------------------------------
// Creation and destruction

void mark_dead(Instance& i) {
  if (!A::alive(i)) return;
  A::kill(i);
  World& w = world();
  w.by_id.erase(A::number(i));
  ++w.dead;
  w.draw_member_left = true;
}

void destroy_one(Instance& i, bool run_destroy) {
  if (!A::alive(i) || A::dying(i)) return;
  A::dying(i) = true;
  struct Finish {
    Instance& i;
    ~Finish() { mark_dead(i); }
  } finish{i};
  std::exception_ptr err;
  if (run_destroy) {
    try {
      dispatch_with(i, EventCode{Event::destroy}, nullptr, Value());
    } catch (...) {
      err = std::current_exception();
    }
  }
  // Clean-Up runs even when Destroy failed, so that what the instance holds is freed.
  dispatch_with(i, EventCode{Event::clean_up}, nullptr, Value());
  if (err) std::rethrow_exception(err);
}

Value create_instance(const ObjectInfo& info, double x, double y, double depth, Value layer,
                      const Value& vars, const char* fn) {
  if (!vars.is_undefined() && !vars.is_struct_value()) {
    not_a_struct(fn, 4);
  }
  World& w = world();
  Instance* raw = info.make();
  std::unique_ptr<Instance> owned(raw);
  A::object(*raw) = &info;
  A::number(*raw) = w.next_id++;
  A::id(*raw) = Value::ref(RefType::Instance, A::number(*raw));
  A::object_index(*raw) = info.ref();
  const ObjectOptions& o = info.options();
  raw->x = raw->xstart = raw->xprevious = x;
  raw->y = raw->ystart = raw->yprevious = y;
  raw->depth = depth;
  raw->layer = std::move(layer);
  raw->sprite_index = o.sprite_index;
  raw->mask_index = o.mask_index;
  raw->visible = o.visible;
  raw->persistent = o.persistent;
  w.all.push_back(std::move(owned));
  w.everyone.push_back(raw);
  w.by_id.set(A::number(*raw), raw);
  for (const ObjectInfo* p = &info; p; p = p->parent()) {
    size_t idx = static_cast<size_t>(p->index());
    if (w.lists.size() <= idx) w.lists.resize(static_cast<size_t>(object_count()));
    w.lists[idx].push_back(raw);
    if (w.list_versions.size() < w.lists.size()) w.list_versions.resize(w.lists.size());
    ++w.list_versions[idx];
  }
  for (uint32_t bits = info.handled() & pass_events; bits != 0; bits &= bits - 1) {
    w.by_event[static_cast<size_t>(std::countr_zero(bits))].push_back(raw);
  }
  if (!w.draw_members_changed) w.draw_joined.push_back(raw);
  if (vars.is_struct_value()) {
    Struct& s = *vars.struct_obj();
    for (int32_t h : s.hashes()) raw->set(h, s.get(h));
  }
  Instance* creator = nullptr;
  Value creator_value;
  current_self(creator, creator_value);
  Value id = raw->id;
  dispatch_with(*raw, EventCode{Event::create}, creator, std::move(creator_value));
  return id;
}

const ObjectInfo& object_for(const Value& obj, const char* fn) {
  const ObjectInfo* info = object_info(obj);
  if (!info) runtime_error(std::string(fn) + " :: object does not exist: " + string(obj));
  return *info;
}

// ---------------------------------------------------------------------------------------------
// Built-in variables by name

[[noreturn]] void read_only(const char* name) {
  runtime_error(std::string("variable_instance_set :: ") + name + " is read-only");
}

#define RO(name, expr)                                         \
  VarDef {                                                     \
#name, [](Instance & i) -> Value { return expr; }, nullptr \
  }
#define RW_DOUBLE(name)                                                                            \
  VarDef {                                                                                         \
#name,                                                                                         \
        [](Instance & i)                                                                           \
             -> Value { return Value(static_cast<double>(i.name)); },                              \
                                                                   [](Instance & i,                \
                                                                      const Value&                 \
                                                                          v) { i.name = real(v); } \
  }
#define RW_VALUE(name)                                                                      \
  VarDef {                                                                                  \
#name, [](Instance & i) -> Value { return i.name; }, [](Instance & i,                   \
                                                            const Value& v) { i.name = v; } \
  }
#define RW_BOOL(name)                                                                             \
  VarDef {                                                                                        \
#name, [](Instance &                                                                          \
              i) -> Value { return Value(i.name); }, [](Instance & i,                             \
                                                        const Value&                              \
                                                            v) { i.name = static_cast<bool>(v); } \
  }

const std::vector<VarDef>& builtin_vars() {
  static const std::vector<VarDef> defs = {
      RO(id, i.id.value()),
      RO(object_index, i.object_index.value()),
      RW_DOUBLE(x),
      RW_DOUBLE(y),
      RW_DOUBLE(xprevious),
      RW_DOUBLE(yprevious),
      RW_DOUBLE(xstart),
      RW_DOUBLE(ystart),
      RW_DOUBLE(depth),
      RW_VALUE(layer),
      RW_BOOL(visible),
      RW_BOOL(persistent),
      RW_VALUE(sprite_index),
      RW_VALUE(mask_index),
      RW_DOUBLE(image_index),
      RW_DOUBLE(image_speed),
      RW_DOUBLE(image_xscale),
      RW_DOUBLE(image_yscale),
      RW_DOUBLE(image_angle),
      RW_DOUBLE(image_blend),
      RW_DOUBLE(image_alpha),
      RO(image_number, Value(i.image_number())),
      RO(sprite_width, Value(i.sprite_width())),
      RO(sprite_height, Value(i.sprite_height())),
      RO(bbox_left, Value(i.bbox_left())),
      RO(bbox_top, Value(i.bbox_top())),
      RO(bbox_right, Value(i.bbox_right())),
      RO(bbox_bottom, Value(i.bbox_bottom())),
      VarDef{"alarm",
             [](Instance& i) -> Value {
               std::vector<Value> items;
               for (double a : i.alarm) items.emplace_back(a);
               return array_from(std::move(items));
             },
             [](Instance& i, const Value& v) {
               auto& items = array_items(v, "variable_instance_set", 2);
               for (size_t k = 0; k < i.alarm.size() && k < items.size(); ++k) {
                 i.alarm[k] = real(items[k]);
               }
             }},
      RW_DOUBLE(speed),
      RW_DOUBLE(direction),
      RW_DOUBLE(hspeed),
      RW_DOUBLE(vspeed),
      RW_DOUBLE(friction),
      RW_DOUBLE(gravity),
      RW_DOUBLE(gravity_direction),
  };
  return defs;
}

#undef RO
#undef RW_DOUBLE
#undef RW_VALUE
#undef RW_BOOL

const VarDef* find_builtin(int32_t hash) {
  static const std::unordered_map<int32_t, const VarDef*> index = [] {
    std::unordered_map<int32_t, const VarDef*> m;
    for (const VarDef& d : builtin_vars()) m[variable_get_hash(d.name)] = &d;
    return m;
  }();
  auto it = index.find(hash);
  return it == index.end() ? nullptr : it->second;
}

// The bounding box of an instance: left, top, right and bottom edges (continuous).
struct Box {
  double l, t, r, b;
};

Box bbox_of(const Instance& i) {
  SpriteFacts f;
  const Value& mask =
      i.mask_index.number() >= 0 || i.mask_index.is_ref() ? i.mask_index : i.sprite_index;
  if (!instance_sprite_facts(mask, f) || (f.width <= 0 && f.bbox_right < f.bbox_left)) {
    return Box{i.x, i.y, i.x, i.y};
  }
  double bl = f.bbox_left, bt = f.bbox_top, br = f.bbox_right, bb = f.bbox_bottom;
  if (br < bl || bb < bt) {
    bl = 0;
    bt = 0;
    br = f.width - 1;
    bb = f.height - 1;
  }
  double l = (bl - f.xoffset) * i.image_xscale, r = (br + 1 - f.xoffset) * i.image_xscale;
  double t = (bt - f.yoffset) * i.image_yscale, b = (bb + 1 - f.yoffset) * i.image_yscale;
  double c = std::cos(i.image_angle * kDegToRad), s = std::sin(i.image_angle * kDegToRad);
  double xs[4] = {l, r, r, l}, ys[4] = {t, t, b, b};
  Box box{infinity, infinity, -infinity, -infinity};
  for (int k = 0; k < 4; ++k) {
    // Counter-clockwise on screen, where y grows downward.
    double px = snap_whole(xs[k] * c + ys[k] * s);
    double py = snap_whole(-xs[k] * s + ys[k] * c);
    box.l = std::min(box.l, px);
    box.r = std::max(box.r, px);
    box.t = std::min(box.t, py);
    box.b = std::max(box.b, py);
  }
  return Box{i.x + box.l, i.y + box.t, i.x + box.r, i.y + box.b};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// MotionVar and Instance

MotionVar& MotionVar::operator=(double v) {
  v_ = v;
  owner_->motion_changed(kind_);
  return *this;
}

Instance::Instance() {
  detail::position_offset = reinterpret_cast<char*>(&x) - reinterpret_cast<char*>(this);
  alarm.fill(-1);
}

void detail::note_moved(Instance& i) {
  i.position_notice_ = 2;
  world().moved.push_back(&i);
}

void instance_watch_position(Instance& i, bool on) {
  if (!on) {
    if (i.position_notice_ == 2) std::erase(world().moved, &i);
    i.position_notice_ = 0;
  } else if (i.position_notice_ == 0) {
    i.position_notice_ = 1;
  }
}

void instance_note_moved(Instance& i) {
  if (i.position_notice_ == 1) detail::note_moved(i);
}

void instance_take_moved(std::vector<Instance*>& out) {
  std::vector<Instance*>& moved = world().moved;
  for (Instance* i : moved) i->position_notice_ = 1;
  out.insert(out.end(), moved.begin(), moved.end());
  moved.clear();
}

const std::vector<Instance*>& object_instance_list(const ObjectInfo& object) noexcept {
  static const std::vector<Instance*> none;
  const World& w = world();
  const size_t idx = static_cast<size_t>(object.index());
  return idx < w.lists.size() ? w.lists[idx] : none;
}

uint64_t object_list_version(const ObjectInfo& object) noexcept {
  const World& w = world();
  const size_t idx = static_cast<size_t>(object.index());
  return idx < w.list_versions.size() ? w.list_versions[idx] : 0;
}

Instance::~Instance() = default;

void Instance::motion_changed(MotionVar::Kind kind) {
  if (kind == MotionVar::Speed || kind == MotionVar::Direction) {
    double& dir = A::raw(direction);
    dir = normalize_direction(dir);
    double s = speed.value();
    A::raw(hspeed) = snap_whole(s * std::cos(dir * kDegToRad));
    A::raw(vspeed) = snap_whole(-s * std::sin(dir * kDegToRad));
    return;
  }
  double h = hspeed.value(), v = vspeed.value();
  A::raw(speed) = std::sqrt(h * h + v * v);
  if (h == 0) {
    // Straight up or down exactly; no motion keeps the direction it had.
    if (v > 0) A::raw(direction) = 270;
    if (v < 0) A::raw(direction) = 90;
  } else {
    A::raw(direction) = normalize_direction(std::atan2(-v, h) / kDegToRad);
  }
}

void Instance::motion_set(double dir, double spd) {
  A::raw(direction) = dir;
  A::raw(speed) = spd;
  motion_changed(MotionVar::Speed);
}

void Instance::motion_add(double dir, double spd) {
  // Whole-number components stay exact, so axis directions do not drift sideways.
  A::raw(hspeed) += spd * snap_whole(std::cos(dir * kDegToRad));
  A::raw(vspeed) -= spd * snap_whole(std::sin(dir * kDegToRad));
  motion_changed(MotionVar::HSpeed);
}

double Instance::image_number() const {
  SpriteFacts f;
  return instance_sprite_facts(sprite_index, f) ? f.frames : 0;
}

double Instance::sprite_width() const {
  SpriteFacts f;
  return instance_sprite_facts(sprite_index, f) ? f.width * image_xscale : 0;
}

double Instance::sprite_height() const {
  SpriteFacts f;
  return instance_sprite_facts(sprite_index, f) ? f.height * image_yscale : 0;
}

// The engine gives the right and bottom edges as the last pixel inside the box.
double Instance::bbox_left() const { return bbox_of(*this).l; }
double Instance::bbox_top() const { return bbox_of(*this).t; }
double Instance::bbox_right() const {
  Box b = bbox_of(*this);
  return b.r > b.l ? b.r - 1 : b.r;
}
double Instance::bbox_bottom() const {
  Box b = bbox_of(*this);
  return b.b > b.t ? b.b - 1 : b.b;
}

void Instance::on_draw() {
  DefaultDrawHook& h = draw_hook();
  SpriteFacts f;
  if (h && visible && instance_sprite_facts(sprite_index, f)) h(*this);
}

bool Instance::is_object(const Value& obj) const noexcept {
  const ObjectInfo* o = object_info(obj);
  return o && object_ && object_->is_a(o);
}

Value Instance::get(int32_t hash) const {
  Instance& self = const_cast<Instance&>(*this);
  if (const VarDef* d = find_builtin(hash)) return d->get(self);
  if (object_) {
    if (const VarDef* d = object_->find_var(hash)) return d->get(self);
  }
  if (extra_.is_struct_value()) {
    if (const Value* v = extra_.struct_obj()->peek(hash)) return *v;
  }
  if (guard_on()) {
    guard_report(GuardKind::missing_field, object_ ? object_->name() : std::string("instance"),
                 variable_hash_name(hash));
  }
  return Value();
}

Value Instance::get(std::string_view name) const { return get(variable_get_hash(name)); }

void Instance::set(int32_t hash, const Value& v) {
  if (const VarDef* d = find_builtin(hash)) {
    if (!d->set) read_only(d->name);
    d->set(*this, v);
    return;
  }
  if (object_) {
    if (const VarDef* d = object_->find_var(hash)) {
      if (!d->set) read_only(d->name);
      d->set(*this, v);
      return;
    }
  }
  if (!extra_.is_struct_value()) extra_ = struct_create();
  extra_.struct_obj()->set(hash, v);
}

void Instance::set(std::string_view name, const Value& v) { set(variable_get_hash(name), v); }

bool Instance::has(std::string_view name) const {
  int32_t h = variable_get_hash(name);
  if (find_builtin(h)) return true;
  if (object_ && object_->find_var(h)) return true;
  return extra_.is_struct_value() && extra_.struct_obj()->exists(h);
}

std::vector<std::string> Instance::names() const {
  std::vector<std::string> out;
  if (object_) {
    for (const VarDef& d : object_->vars()) {
      // A member hidden by a child's member of the same name counts once.
      if (object_->find_var(variable_get_hash(d.name)) == &d) out.emplace_back(d.name);
    }
  }
  if (extra_.is_struct_value()) {
    for (auto& n : extra_.struct_obj()->names()) out.push_back(std::move(n));
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Hooks

void instance_set_sprite_hook(SpriteFactsHook hook) { sprite_hook() = std::move(hook); }
void instance_set_default_draw_hook(DefaultDrawHook hook) {
  draw_hook() = std::move(hook);
  world().draw_members_changed = true;
}
void instance_set_layer_hook(LayerHook hook) { layer_hook() = std::move(hook); }
void instance_set_depth_draw_hook(DepthSource source, DepthDrawHook hook) {
  depth_draw_hooks()[static_cast<size_t>(source)] = std::move(hook);
}

bool instance_sprite_facts(const Value& sprite, SpriteFacts& out) {
  if (!(sprite.is_ref() || sprite.is_numeric()) || sprite.number() < 0) return false;
  if (sprite.is_ref() && sprite.ref_type() != RefType::Sprite) return false;
  out = SpriteFacts();
  SpriteFactsHook& h = sprite_hook();
  if (!h) return true;
  return h(sprite, out);
}

// ---------------------------------------------------------------------------------------------
// Lookup and scope

Instance* instance_get(const Value& id) noexcept {
  if (id.is_ref()) {
    return id.ref_type() == RefType::Instance ? by_number(id.integer()) : nullptr;
  }
  if (id.is_real() || id.is_int32() || id.is_int64()) {
    double d = id.number();
    if (d >= static_cast<double>(first_instance_id)) return by_number(static_cast<int64_t>(d));
  }
  return nullptr;
}

Instance* self_instance() noexcept {
  const Scope* s = top_scope();
  return s ? s->self : nullptr;
}

Instance* other_instance() noexcept {
  const Scope* s = top_scope();
  return s ? s->other : nullptr;
}

Value self_value() {
  const Scope* s = top_scope();
  if (!s) return Value();
  return s->self ? s->self->id.value() : s->self_value;
}

const Struct* struct_code_self() noexcept {
  const uint32_t depth = detail::struct_code_depth();
  if (depth == 0) return nullptr;
  const Scope* s = top_scope();
  if (s && s->struct_code >= depth) return nullptr;
  return detail::struct_code_at(depth - 1);
}

Value other_value() {
  const Scope* s = top_scope();
  if (!s) return Value();
  return s->other ? s->other->id.value() : s->other_value;
}

double event_type() noexcept { return event_type_of(current_event().event); }

double event_number() noexcept { return event_number_of(current_event()); }

// ---------------------------------------------------------------------------------------------
// Creation and destruction

Value instance_create_depth(double x, double y, double depth, const Value& obj, const Value& vars) {
  const ObjectInfo& info = object_for(obj, "instance_create_depth");
  return create_instance(info, x, y, depth, Value(-1), vars, "instance_create_depth");
}

Value instance_create_layer(double x, double y, const Value& layer, const Value& obj,
                            const Value& vars) {
  const ObjectInfo& info = object_for(obj, "instance_create_layer");
  Value layer_id;
  double depth = 0;
  LayerHook& h = layer_hook();
  if (!h || !h(layer, layer_id, depth)) {
    runtime_error("instance_create_layer :: layer does not exist: " + string(layer));
  }
  return create_instance(info, x, y, depth, std::move(layer_id), vars, "instance_create_layer");
}

void instance_destroy(const Value& target, bool execute_event) {
  Target t = resolve(target);
  visit(t, false, [&](Instance& i) {
    destroy_one(i, execute_event);
    return true;
  });
}

// ---------------------------------------------------------------------------------------------
// Queries

bool instance_exists(const Value& target) {
  Target t = resolve(target);
  if (t.kind == Target::Struct) return false;
  return first_of(t) != nullptr;
}

double instance_number(const Value& obj) {
  Target t = resolve(obj);
  double n = 0;
  visit(t, false, [&](Instance&) {
    ++n;
    return true;
  });
  return n;
}

Value instance_find(const Value& obj, double n) {
  if (!(n >= 0)) return Value(noone);
  Target t = resolve(obj);
  Instance* found = nullptr;
  double k = 0;
  int64_t want = static_cast<int64_t>(n);
  visit(t, false, [&](Instance& i) {
    if (k++ == static_cast<double>(want)) {
      found = &i;
      return false;
    }
    return true;
  });
  return found ? found->id.value() : Value(noone);
}

namespace {
// The live, active instance of the target whose position is nearest to (x, y) (or furthest);
// the first in order on ties.
template <bool nearest>
Value extreme(double x, double y, const Value& obj) {
  Target t = resolve(obj);
  World& w = world();
  const std::vector<Instance*>* list = nullptr;
  if (t.kind == Target::One) {
    return visible_to(*t.inst, false) ? t.inst->id.value() : Value(noone);
  } else if (t.kind == Target::Object) {
    size_t idx = static_cast<size_t>(t.obj->index());
    if (idx < w.lists.size()) list = &w.lists[idx];
  } else if (t.kind == Target::All) {
    list = &w.everyone;
  }
  if (!list) return Value(noone);
  Instance* const* items = list->data();
  const size_t n = list->size();
  Instance* best = nullptr;
  double best_d = 0;
  for (size_t k = 0; k < n; ++k) {
    Instance* i = items[k];
    if (!A::live(*i)) continue;
    const double dx = i->x - x, dy = i->y - y;
    const double d = dx * dx + dy * dy;
    if (!best || (nearest ? d < best_d : d > best_d)) {
      best = i;
      best_d = d;
    }
  }
  return best ? best->id.value() : Value(noone);
}
}  // namespace

Value instance_nearest(double x, double y, const Value& obj) { return extreme<true>(x, y, obj); }
Value instance_furthest(double x, double y, const Value& obj) { return extreme<false>(x, y, obj); }

// ---------------------------------------------------------------------------------------------
// Activation

void instance_activate_object(const Value& target) {
  Target t = resolve(target);
  visit(t, true, [](Instance& i) {
    if (!A::active(i)) {
      World& w = world();
      if (!w.draw_members_changed) w.draw_joined.push_back(&i);
    }
    A::set_active(i, true);
    return true;
  });
}

void instance_deactivate_object(const Value& target) {
  Target t = resolve(target);
  visit(t, false, [](Instance& i) {
    A::set_active(i, false);
    world().draw_member_left = true;
    return true;
  });
}

void instance_activate_all() { instance_activate_object(Value(all)); }

void instance_deactivate_all(bool notme) {
  Instance* me = notme ? self_instance() : nullptr;
  Target t;
  t.kind = Target::All;
  visit(t, false, [&](Instance& i) {
    if (&i == me) return true;
    A::set_active(i, false);
    world().draw_member_left = true;
    return true;
  });
}

// ---------------------------------------------------------------------------------------------
// Variables by name

bool variable_instance_exists(const Value& inst, std::string_view name) {
  Target t = resolve(inst);
  if (t.kind == Target::Struct) return struct_exists(t.strukt, name);
  Instance* i = first_of(t);
  return i && i->has(name);
}

Value variable_instance_get(const Value& inst, std::string_view name) {
  Target t = resolve(inst);
  if (t.kind == Target::Struct) return struct_get(t.strukt, name);
  Instance* i = first_of(t);
  return i ? i->get(name) : Value();
}

void variable_instance_set(const Value& inst, std::string_view name, const Value& v) {
  Target t = resolve(inst);
  if (t.kind == Target::Struct) {
    struct_set(t.strukt, name, v);
    return;
  }
  Instance* i = first_of(t);
  if (!i) runtime_error("variable_instance_set :: instance does not exist: " + string(inst));
  i->set(name, v);
}

namespace {

Value names_of(Instance* i) {
  std::vector<Value> out;
  if (i) {
    for (auto& n : i->names()) out.emplace_back(std::move(n));
  }
  return array_from(std::move(out));
}

}  // namespace

Value variable_instance_get_names(const Value& inst) {
  Target t = resolve(inst);
  if (t.kind == Target::Struct) return struct_get_names(t.strukt);
  return names_of(first_of(t));
}

Value instance_id_variable_names(const Value& id) {
  Instance* i = nullptr;
  if (id.is_ref()) {
    if (id.ref_type() == RefType::Instance) i = by_number(id.integer());
  } else if (id.is_numeric()) {
    const double d = id.number();
    if (d == std::floor(d) && d >= static_cast<double>(first_instance_id)) {
      i = by_number(static_cast<int64_t>(d));
    }
  }
  return names_of(i && i->alive() ? i : nullptr);
}

// ---------------------------------------------------------------------------------------------
// Events

namespace {
EventCode event_code(double type, double number) {
  if (!std::isfinite(type) || !std::isfinite(number)) return {};
  return event_of(static_cast<int>(type), static_cast<int>(number));
}
}  // namespace

void event_perform(double type, double number) {
  Instance* me = self_instance();
  if (!me) return;
  EventCode c = event_code(type, number);
  if (c.event == Event::none) return;
  const Scope* s = top_scope();
  dispatch_with(*me, c, s->other, s->other_value);
}

void event_perform_object(const Value& obj, double type, double number) {
  const ObjectInfo& info = object_for(obj, "event_perform_object");
  Instance* me = self_instance();
  if (!me) return;
  EventCode c = event_code(type, number);
  if (c.event == Event::none) return;
  const Scope* s = top_scope();
  ScopeGuard g(Scope{me, s->other, Value(), s->other_value, c});
  if (!info.perform(*me, c)) {
    runtime_error("event_perform_object :: the instance is not of object " + info.name());
  }
}

void event_user(double n) {
  if (!(n >= 0 && n < user_event_count)) {
    runtime_error("event_user :: user event " + string_real(n) + " does not exist");
  }
  event_perform(ev_other, ev_user0 + std::floor(n));
}

// ---------------------------------------------------------------------------------------------
// with

namespace detail {

WithVisit::WithVisit(const Value& target) {
  Target t = resolve(target);
  World& w = world();
  switch (t.kind) {
    case Target::None:
      return;
    case Target::Struct:
      on_struct_ = true;
      strukt_ = std::move(t.strukt);
      break;
    case Target::One:
      one_ = t.inst;
      n_ = 1;
      break;
    case Target::Object: {
      object_ = t.obj;
      size_t idx = static_cast<size_t>(t.obj->index());
      if (idx < w.lists.size()) {
        list_ = &w.lists[idx];
        n_ = list_->size();
      }
      break;
    }
    case Target::All:
      list_ = &w.everyone;
      n_ = list_->size();
      break;
  }
  Instance* caller = nullptr;
  Value caller_value;
  current_self(caller, caller_value);
  EventCode event = current_event();
  std::deque<Scope>& st = scopes();
  st.push_back(Scope{nullptr, caller, strukt_, std::move(caller_value), event});
  self_slot_ = &st.back().self;
  pushed_ = true;
  ++w.loops;
}

WithVisit::~WithVisit() {
  if (!pushed_) return;
  scopes().pop_back();
  --world().loops;
}

void handler_not_public(const char* type_name) {
  runtime_error(std::string("event_perform_object :: a handler of ") + type_name +
                " is not public");
}

// ---------------------------------------------------------------------------------------------
// Engine side

void dispatch(Instance& inst, EventCode event, Instance* other) {
  dispatch_with(inst, event, other, Value());
}

void perform_all(EventCode c) {
  if (c.event == Event::none) return;
  World& w = world();
  const uint32_t bit = event_bit(c.event);
  if (!(bit & pass_events)) {
    // An event that has no list: every instance whose object handles it.
    Target t;
    t.kind = Target::All;
    visit(t, false, [&](Instance& i) {
      if (i.object().handles(c.event)) dispatch_with(i, c, nullptr, Value());
      return true;
    });
    return;
  }
  std::vector<Instance*>& list = w.by_event[static_cast<size_t>(c.event)];
  const size_t n = list.size();
  if (n == 0) return;
  LoopGuard g;
  PassScope scope(Scope{nullptr, nullptr, Value(), Value(), c});
  for (size_t k = 0; k < n; ++k) {
    Instance* i = list[k];
    if (!A::live(*i)) continue;
    scope.enter(i);
    call_event(*i, c);
  }
}

void update_previous_and_animation(double game_speed) {
  World& w = world();
  for (Instance* p : w.everyone) {
    Instance& i = *p;
    if (!A::live(i)) continue;
    i.xprevious = i.x;
    i.yprevious = i.y;
    SpriteFacts f;
    if (!instance_sprite_facts(i.sprite_index, f)) {
      i.image_index += i.image_speed;
      continue;
    }
    double rate = f.speed_per_game_frame ? f.speed : (game_speed > 0 ? f.speed / game_speed : 0);
    i.image_index += i.image_speed * rate;
    if (f.frames > 0 && (i.image_index >= f.frames || i.image_index < 0)) {
      i.image_index = std::fmod(i.image_index, f.frames);
      if (i.image_index < 0) i.image_index += f.frames;
    }
  }
}

void update_alarms() {
  World& w = world();
  std::vector<Instance*>& list = w.by_event[static_cast<size_t>(Event::alarm)];
  const size_t n = list.size();
  if (n == 0) return;
  LoopGuard g;
  for (size_t k = 0; k < n; ++k) {
    Instance& i = *list[k];
    for (int a = 0; a < alarm_count; ++a) {
      if (!A::live(i)) break;
      double& left = i.alarm[static_cast<size_t>(a)];
      if (left > 0) {
        left -= 1;
        if (left <= 0) {
          left = -1;
          dispatch_with(i, EventCode{Event::alarm, a}, nullptr, Value());
        }
      }
    }
  }
}

void update_motion() {
  World& w = world();
  for (Instance* p : w.everyone) {
    Instance& i = *p;
    if (!A::live(i)) continue;
    if (i.friction != 0) {
      double s = i.speed.value();
      double ns = s > 0 ? s - i.friction : s + i.friction;
      if ((s > 0 && ns < 0) || (s < 0 && ns > 0)) {
        i.speed = 0;
      } else if (s != 0) {
        i.speed = ns;
      }
    }
    if (i.gravity != 0) i.motion_add(i.gravity_direction, i.gravity);
    i.x += i.hspeed.value();
    i.y += i.vspeed.value();
  }
}

namespace {

// The draw passes that draw the instance (bit k: draw_pass_events[k]); none for an instance
// without a Draw handler while no default draw is set.
uint32_t draw_passes_of(const Instance& i, bool default_draw) {
  // Without a Draw handler an instance still draws its sprite, when something can draw it.
  const uint32_t handled = i.object().handled();
  if (!(handled & draw_events) && !default_draw) return 0;
  uint32_t passes = 0;
  for (size_t k = 0; k < draw_pass_count; ++k) {
    const Event ev = draw_pass_events[k];
    if ((handled & event_bit(ev)) || (ev == Event::draw && default_draw)) passes |= 1u << k;
  }
  return passes;
}

}  // namespace

// The kept order changes in place, which gives the same sequence as sorting the members afresh:
// the order is a total one (depth, then creation number), and removing entries from it (the
// destroyed, the moved) leaves the others in it.
void draw_order_refresh() {
  World& w = world();
  const bool default_draw = static_cast<bool>(draw_hook());
  if (w.draw_members_changed) {
    // Taken afresh, the members are in creation order, not last frame's draw order.
    w.draw_members_changed = false;
    w.draw_member_left = false;
    w.draw_joined.clear();
    for (const DrawEntry& e : w.draw_sorted) w.set_in_draw(e.number, false);
    w.draw_sorted.clear();
    for (Instance* i : w.everyone) {
      if (!A::live(*i)) continue;
      const uint32_t passes = draw_passes_of(*i, default_draw);
      if (passes == 0) continue;
      w.draw_sorted.push_back(DrawEntry{i, depth_key(i->depth), A::number(*i), passes});
      w.set_in_draw(A::number(*i), true);
    }
    std::sort(w.draw_sorted.begin(), w.draw_sorted.end(), draw_before);
  } else {
    // The destroyed and deactivated leave and the moved are taken out, which leaves the rest in
    // order.
    std::vector<DrawEntry>& v = w.draw_sorted;
    std::vector<DrawEntry>& moved = w.draw_moved;
    moved.clear();
    const size_t n = v.size();
    const bool left = w.draw_member_left;
    w.draw_member_left = false;
    size_t out = 0;
    for (size_t k = 0; k < n; ++k) {
      DrawEntry e = v[k];
      if (left && !A::live(*e.inst)) {
        w.set_in_draw(e.number, false);
        continue;
      }
      const double key = depth_key(e.inst->depth);
      if (key != e.key) {
        e.key = key;
        moved.push_back(e);
      } else {
        v[out++] = e;
      }
    }
    v.resize(out);
    // The passes each entry joins are found when it joins: an object's handlers and the default
    // draw stay the same until the members are taken afresh.
    for (Instance* i : w.draw_joined) {
      if (!A::live(*i) || w.in_draw(A::number(*i))) continue;
      const uint32_t passes = draw_passes_of(*i, default_draw);
      if (passes == 0) continue;
      moved.push_back(DrawEntry{i, depth_key(i->depth), A::number(*i), passes});
      w.set_in_draw(A::number(*i), true);
    }
    w.draw_joined.clear();
    if (out == n && moved.empty()) return;
    merge_draw_order(v, moved);
  }
  w.draw_order.clear();
  for (auto& list : w.draw_lists) list.clear();
  for (const DrawEntry& e : w.draw_sorted) {
    w.draw_order.push_back(e.inst);
    for (uint32_t passes = e.passes; passes != 0; passes &= passes - 1) {
      w.draw_lists[static_cast<size_t>(std::countr_zero(passes))].push_back(e);
    }
  }
}

const std::vector<Instance*>& draw_order() { return world().draw_order; }

void draw_pass(Event event) {
  const size_t pass = draw_pass_index(event);
  if (pass == draw_pass_count) return;
  World& w = world();
  // The items of the depth-draw sources, once a frame, in the Draw pass: sources in rank order,
  // so that the stable sort keeps layers before particles at an equal depth.
  std::vector<DepthDraw> items;
  if (event == Event::draw) {
    for (DepthDrawHook& h : depth_draw_hooks()) {
      if (h) h(items);
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const DepthDraw& a, const DepthDraw& b) { return a.depth > b.depth; });
  }
  const EventCode c{event};
  // Only an instance without a Draw handler of its own falls back to the default draw, which
  // needs a sprite.
  const bool check_sprite = event == Event::draw;
  std::vector<DrawEntry>& list = w.draw_lists[pass];
  const size_t n = list.size();
  if (n == 0 && items.empty()) return;
  LoopGuard g;
  PassScope scope(Scope{nullptr, nullptr, Value(), Value(), c});
  size_t next_item = 0;
  for (size_t k = 0; k < n; ++k) {
    const DrawEntry& e = list[k];
    if (next_item < items.size() && items[next_item].depth >= e.key) {
      scope.enter(nullptr);
      do {
        items[next_item].draw(items[next_item].ctx);
        ++next_item;
      } while (next_item < items.size() && items[next_item].depth >= e.key);
    }
    Instance& i = *e.inst;
    if (!A::live(i) || !i.visible) continue;
    if (check_sprite && !i.object().handles(Event::draw) && !(i.sprite_index.number() >= 0)) {
      continue;
    }
    scope.enter(&i);
    call_event(i, c);
  }
  scope.enter(nullptr);
  for (; next_item < items.size(); ++next_item) items[next_item].draw(items[next_item].ctx);
}

void remove_with_clean_up(Instance& inst) { destroy_one(inst, false); }

std::vector<Instance*> all_instances() {
  std::vector<Instance*> out;
  for (auto& p : world().all) out.push_back(p.get());
  return out;
}

void collect() {
  World& w = world();
  if (w.dead == 0 || w.loops > 0 || !scopes().empty()) return;
  auto gone_instance = [](Instance* i) { return !A::alive(*i); };
  std::erase_if(w.everyone, gone_instance);
  for (size_t k = 0; k < w.lists.size(); ++k) {
    if (std::erase_if(w.lists[k], gone_instance) > 0) ++w.list_versions[k];
  }
  for (auto& list : w.by_event) std::erase_if(list, gone_instance);
  // The draw order loses the destroyed in place and keeps the others' order.
  auto gone_entry = [](const DrawEntry& e) { return !A::alive(*e.inst); };
  for (const DrawEntry& e : w.draw_sorted) {
    if (gone_entry(e)) w.set_in_draw(e.number, false);
  }
  std::erase_if(w.draw_sorted, gone_entry);
  for (auto& list : w.draw_lists) std::erase_if(list, gone_entry);
  std::erase_if(w.draw_order, gone_instance);
  std::erase_if(w.draw_joined, gone_instance);
  std::erase_if(w.moved, gone_instance);
  // Move the dead out first: their destructors may release values whose disposal looks at
  // the instance list.
  std::vector<std::unique_ptr<Instance>> gone;
  auto keep = std::stable_partition(w.all.begin(), w.all.end(),
                                    [](const std::unique_ptr<Instance>& p) { return p->alive(); });
  for (auto it = keep; it != w.all.end(); ++it) gone.push_back(std::move(*it));
  w.all.erase(keep, w.all.end());
  w.dead = 0;
  gone.clear();
}

void run_as(Instance* inst, const std::function<void()>& fn) {
  if (!inst) {
    fn();
    return;
  }
  const SelfScope as_self(*inst);
  fn();
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Running as an instance

SelfScope::SelfScope(Instance& inst) {
  Instance* caller = nullptr;
  Value caller_value;
  current_self(caller, caller_value);
  if (caller == &inst) return;
  if (!caller && caller_value.is_undefined()) caller = &inst;
  scopes().push_back(Scope{&inst, caller, Value(), std::move(caller_value), current_event()});
  pushed_ = true;
}

SelfScope::~SelfScope() {
  if (pushed_) scopes().pop_back();
}

Instance* self_instance_for(const char* helper) {
  Instance* self = self_instance();
  if (!self && guard_on()) {
    guard_report(GuardKind::no_self, helper, self_value().is_struct_value() ? "struct" : "");
  }
  return self;
}

namespace detail {

void guard_wrong_self(const char* helper, const Instance* found) {
  if (guard_on()) guard_report(GuardKind::wrong_self, helper, found->object().name());
}

void instances_reset() {
  World& w = world();
  scopes().clear();
  w.by_id.clear();
  w.everyone.clear();
  w.lists.clear();
  for (uint64_t& v : w.list_versions) ++v;
  for (auto& list : w.by_event) list.clear();
  w.draw_sorted.clear();
  for (auto& list : w.draw_lists) list.clear();
  w.draw_order.clear();
  w.draw_members_changed = true;
  w.draw_joined.clear();
  w.moved.clear();
  w.draw_member_left = false;
  w.in_draw_order.clear();
  std::vector<std::unique_ptr<Instance>> gone;
  gone.swap(w.all);
  for (auto& p : gone) A::kill(*p);
  gone.clear();
  w.next_id = first_instance_id;
  w.dead = 0;
  w.loops = 0;
}

size_t instance_storage_size() noexcept { return world().all.size(); }

}  // namespace detail

}  // namespace engine
