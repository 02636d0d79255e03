#include "engine/platform/extension.h"

#include <dlfcn.h>

#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/async.h"
#include "engine/world/instance.h"

namespace engine {

namespace {

// --- The interface record -------------------------------------------------------------------

// The record as the engine hands it: the published members, then room for members to come.
struct RunnerRecord {
  YYRunnerInterface published;
  void* later[2];
};
static_assert(sizeof(RunnerRecord) == 800);

const RValue* argument(const RValue* args, int index) {
  return args && index >= 0 ? &args[index] : nullptr;
}

void runner_debug_console_output(const char* text) {
  if (text) debug_console_output(text);
}

double runner_get_real(const RValue* args, int index) {
  const RValue* v = argument(args, index);
  if (!v) return 0;
  switch (v->kind) {
    case RValueKind::real:
      return v->real;
    case RValueKind::int32:
    case RValueKind::int64:
    case RValueKind::boolean:
      return static_cast<double>(v->v64);
    default:
      return 0;
  }
}

void* runner_get_ptr(const RValue* args, int index) {
  const RValue* v = argument(args, index);
  return v && v->kind == RValueKind::pointer ? v->ptr : nullptr;
}

const char* runner_get_string(const RValue* args, int index) {
  const RValue* v = argument(args, index);
  return v && v->kind == RValueKind::string ? v->text : nullptr;
}

void free_text(RValue& v) {
  if (v.kind == RValueKind::string && (v.flags & rvalue_owns_text)) delete[] v.text;
  v.flags &= ~rvalue_owns_text;
}

void runner_create_string(RValue* value, const char* text) {
  if (!value) return;
  free_text(*value);
  const size_t n = text ? std::strlen(text) : 0;
  char* copy = new char[n + 1];
  if (n) std::memcpy(copy, text, n);
  copy[n] = '\0';
  value->text = copy;
  value->flags |= rvalue_owns_text;
  value->kind = RValueKind::string;
}

// --- Maps and the events that carry them ------------------------------------------------------

struct MapEntry {
  std::string key;
  std::variant<double, std::string> value;
};
using MapEntries = std::vector<MapEntry>;

struct PostedEvent {
  int event_type;
  MapEntries entries;
};

struct Maps {
  std::mutex mutex;
  std::unordered_map<int, MapEntries> open;
  int next = 0;
  std::vector<PostedEvent> posted;
};

Maps& maps() {
  static Maps* m = new Maps();  // lives as long as the program: extension threads may post late
  return *m;
}

int runner_create_map() {
  Maps& m = maps();
  std::lock_guard lock(m.mutex);
  const int index = m.next++;
  m.open.emplace(index, MapEntries());
  return index;
}

bool map_add(int map, const char* key, std::variant<double, std::string> value) {
  if (!key) return false;
  Maps& m = maps();
  std::lock_guard lock(m.mutex);
  auto it = m.open.find(map);
  if (it == m.open.end()) return false;
  for (const MapEntry& e : it->second) {
    if (e.key == key) return false;
  }
  it->second.push_back(MapEntry{key, std::move(value)});
  return true;
}

bool runner_map_add_double(int map, const char* key, double value) {
  return map_add(map, key, value);
}

bool runner_map_add_string(int map, const char* key, const char* value) {
  return value && map_add(map, key, std::string(value));
}

void runner_post_map(int map, int event_type) {
  Maps& m = maps();
  std::lock_guard lock(m.mutex);
  auto it = m.open.find(map);
  if (it == m.open.end()) return;
  m.posted.push_back(PostedEvent{event_type, std::move(it->second)});
  m.open.erase(it);
}

RunnerRecord& record() {
  static RunnerRecord* r = [] {
    auto* rec = new RunnerRecord();  // zeroed: the reserved members stay null
    YYRunnerInterface& p = rec->published;
    p.DebugConsoleOutput = runner_debug_console_output;
    p.YYGetReal = runner_get_real;
    p.YYGetPtr = runner_get_ptr;
    p.YYGetString = runner_get_string;
    p.YYCreateString = runner_create_string;
    p.CreateDsMap = runner_create_map;
    p.DsMapAddDouble = runner_map_add_double;
    p.DsMapAddString = runner_map_add_string;
    p.CreateAsyncEventWithDSMap = runner_post_map;
    return rec;
  }();
  return *r;
}

// --- Loaded extensions ----------------------------------------------------------------------

struct Loaded {
  void* library = nullptr;  // null for an extension given by a resolver
  std::function<void*(const char*)> resolve;
};

struct Extensions {
  std::mutex mutex;
  std::map<int, Loaded> loaded;
  int next = 0;
};

Extensions& extensions() {
  static Extensions* e = new Extensions();  // lives as long as the program
  return *e;
}

// Registers the extension and runs its initialiser; the caller holds the lock.
int add_locked(Extensions& e, Loaded loaded) {
  const int index = e.next++;
  auto init = reinterpret_cast<ExtensionInitialiser>(loaded.resolve("YYExtensionInitialise"));
  e.loaded.emplace(index, std::move(loaded));
  if (init) init(&record().published, sizeof(RunnerRecord));
  return index;
}

RValue to_rvalue(const Value& v) {
  RValue r{};
  switch (v.type()) {
    case Type::Real:
      r.kind = RValueKind::real;
      r.real = v.raw_real();
      break;
    case Type::Int32:
      r.kind = RValueKind::int32;
      r.v64 = v.integer();
      break;
    case Type::Int64:
      r.kind = RValueKind::int64;
      r.v64 = v.integer();
      break;
    case Type::Bool:
      r.kind = RValueKind::boolean;
      r.v64 = v.integer();
      break;
    case Type::String:
      r.kind = RValueKind::string;
      r.text = v.str().c_str();
      break;
    case Type::Pointer:
      r.kind = RValueKind::pointer;
      r.ptr = v.raw_pointer();
      break;
    case Type::Ref:  // an id or an asset: its number
      r.kind = RValueKind::real;
      r.real = v.number();
      break;
    default:  // undefined; arrays, structs and methods do not cross into an extension
      r.kind = RValueKind::undefined;
      break;
  }
  return r;
}

Value from_rvalue(RValue& r) {
  Value v;
  switch (r.kind) {
    case RValueKind::real:
      v = Value(r.real);
      break;
    case RValueKind::string:
      v = Value(r.text ? r.text : "");
      break;
    case RValueKind::pointer:
      v = Value::pointer(r.ptr);
      break;
    case RValueKind::int32:
      v = Value::int32(static_cast<int32_t>(r.v64));
      break;
    case RValueKind::int64:
      v = Value::int64(r.v64);
      break;
    case RValueKind::boolean:
      v = Value(r.v64 != 0);
      break;
    default:
      break;
  }
  free_text(r);
  return v;
}

bool async_kind_of(int event_type, AsyncKind& kind) {
  for (AsyncKind k : {AsyncKind::SaveLoad, AsyncKind::Http, AsyncKind::Dialog, AsyncKind::System,
                      AsyncKind::Social, AsyncKind::Steam}) {
    if (async_event_number(k) == event_type) {
      kind = k;
      return true;
    }
  }
  return false;
}

}  // namespace

int extension_load(const std::string& path) {
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) return -1;
  Extensions& e = extensions();
  std::lock_guard lock(e.mutex);
  for (const auto& [index, loaded] : e.loaded) {
    if (loaded.library == lib) {
      dlclose(lib);  // the extra reference of this open
      return index;
    }
  }
  return add_locked(e, Loaded{lib, [lib](const char* name) { return dlsym(lib, name); }});
}

ExtensionCall extension_function(int extension, const char* name, int arguments) {
  Extensions& e = extensions();
  std::lock_guard lock(e.mutex);
  auto it = e.loaded.find(extension);
  if (it == e.loaded.end() || !name) return {};
  auto fn = reinterpret_cast<ExtensionFunction>(it->second.resolve(name));
  if (!fn) return {};
  return ExtensionCall{fn, arguments < 0 ? 0 : arguments};
}

Value extension_call(const ExtensionCall& call, Args args) {
  if (!call) return Value();
  if (args.size() > static_cast<size_t>(call.arguments)) {
    runtime_error("extension_call :: the function takes " + std::to_string(call.arguments) +
                  " arguments, " + std::to_string(args.size()) + " given");
  }
  std::vector<RValue> argv(static_cast<size_t>(call.arguments));
  for (size_t i = 0; i < argv.size(); ++i) {
    if (i < args.size()) {
      argv[i] = to_rvalue(args[i]);
    } else {
      argv[i].kind = RValueKind::undefined;
    }
  }
  RValue result{};
  result.kind = RValueKind::undefined;
  call.function(result, reinterpret_cast<CInstance*>(self_instance()),
                reinterpret_cast<CInstance*>(other_instance()), call.arguments,
                argv.empty() ? nullptr : argv.data());
  return from_rvalue(result);
}

Value extension_call(const ExtensionCall& call, std::initializer_list<Value> args) {
  return extension_call(call, Args(args.begin(), args.size()));
}

namespace detail {

int extension_from_resolver(std::function<void*(const char* name)> resolver) {
  if (!resolver) return -1;
  Extensions& e = extensions();
  std::lock_guard lock(e.mutex);
  return add_locked(e, Loaded{nullptr, std::move(resolver)});
}

void extension_unload(int extension) {
  Extensions& e = extensions();
  std::lock_guard lock(e.mutex);
  auto it = e.loaded.find(extension);
  if (it == e.loaded.end()) return;
  if (it->second.library) dlclose(it->second.library);
  e.loaded.erase(it);
}

const YYRunnerInterface& extension_runner_interface() { return record().published; }

uint64_t extension_runner_interface_size() { return sizeof(RunnerRecord); }

void extension_dispatch() {
  std::vector<PostedEvent> posted;
  {
    Maps& m = maps();
    std::lock_guard lock(m.mutex);
    if (m.posted.empty()) return;
    posted.swap(m.posted);
  }
  for (PostedEvent& ev : posted) {
    AsyncKind kind;
    if (!async_kind_of(ev.event_type, kind)) {
      show_debug_message(
          Value("extension event of unknown type " + std::to_string(ev.event_type) + " dropped"));
      continue;
    }
    Value payload = struct_create();
    Struct& s = payload.struct_ref();
    for (MapEntry& entry : ev.entries) {
      if (const double* d = std::get_if<double>(&entry.value)) {
        s.set(entry.key, Value(*d));
      } else {
        s.set(entry.key, Value(std::move(std::get<std::string>(entry.value))));
      }
    }
    async_post(Value(all), kind, std::move(payload));
  }
}

void extension_reset() {
  Maps& m = maps();
  std::lock_guard lock(m.mutex);
  m.open.clear();
  m.posted.clear();
}

}  // namespace detail

}  // namespace engine
