#include "engine/io/buffer_async.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/buffer.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"

namespace engine {

namespace {

struct SaveOp {
  std::string name;  // as the file layer resolves it (group folder included)
  std::vector<uint8_t> bytes;
};

struct LoadOp {
  std::string name;
  double buffer = -1;
  size_t offset = 0;
  int64_t size = -1;  // below 0: the whole file
};

// One operation: a group, or a single save or load.
struct Job {
  int64_t id = 0;
  uint64_t generation = 0;
  Value target;
  std::vector<SaveOp> saves;
  std::vector<LoadOp> loads;
  std::vector<std::string> errors;  // failures known when the operation was made
};

struct Fill {
  double buffer;
  size_t offset;
  std::vector<uint8_t> bytes;
};

struct Done {
  int64_t id;
  uint64_t generation;
  Value target;
  bool ok;
  std::string error;
  std::vector<Fill> fills;
};

enum class GroupKind { None, Saves, Loads };

struct OpenGroup {
  bool open = false;
  std::string folder;
  GroupKind kind = GroupKind::None;
  Job job;
};

struct State {
  std::mutex mutex;
  std::condition_variable wake;  // the worker waits here for work
  std::condition_variable idle;  // shutdown waits here for the queue to empty
  std::deque<Job> queue;
  std::deque<Done> done;
  std::thread worker;
  bool running = false;  // the worker holds a job
  bool hold = false;
  bool stop = false;
  uint64_t generation = 0;
  int64_t next_id = 1;
  // Main thread only.
  OpenGroup group;
};

State& state() {
  static State* s = new State();  // lives as long as the program
  return *s;
}

std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) {
    if (!out.empty()) out += "; ";
    out += p;
  }
  return out;
}

Done run(Job& job) {
  Done d{job.id, job.generation, job.target, true, {}, {}};
  std::vector<std::string> errors = job.errors;
  for (SaveOp& op : job.saves) {
    std::string why;
    auto path = file_resolve(op.name, true, &why);
    if (!path) {
      errors.push_back("file name \"" + op.name + "\" refused: " + why);
    } else if (!file_write_atomic(*path, op.bytes.data(), op.bytes.size())) {
      errors.push_back("could not write \"" + op.name + "\"");
    }
    std::vector<uint8_t>().swap(op.bytes);  // the copy is no longer needed
  }
  for (const LoadOp& op : job.loads) {
    std::string why;
    auto path = file_resolve(op.name, false, &why);
    if (!path) {
      errors.push_back("file name \"" + op.name + "\" refused: " + why);
      continue;
    }
    auto bytes = file_read_all(*path);
    if (!bytes) {
      errors.push_back("could not read \"" + op.name + "\"");
      continue;
    }
    if (op.size >= 0 && bytes->size() > static_cast<size_t>(op.size)) {
      bytes->resize(static_cast<size_t>(op.size));
    }
    if (op.offset > buffer_max_size || bytes->size() > buffer_max_size - op.offset) {
      errors.push_back("\"" + op.name + "\" does not fit in a buffer");
      continue;
    }
    d.fills.push_back(Fill{op.buffer, op.offset, std::move(*bytes)});
  }
  if (!errors.empty()) {
    d.ok = false;
    d.error = join(errors);
    d.fills.clear();  // a failed load group changes no buffer
  }
  return d;
}

void worker_loop() {
  State& s = state();
  std::unique_lock lock(s.mutex);
  for (;;) {
    s.wake.wait(lock, [&] { return (!s.queue.empty() && (!s.hold || s.stop)) || s.stop; });
    if (s.queue.empty()) break;  // stopping, and nothing is left to do
    Job job = std::move(s.queue.front());
    s.queue.pop_front();
    s.running = true;
    lock.unlock();
    Done d = run(job);
    job = Job();
    lock.lock();
    s.done.push_back(std::move(d));
    s.running = false;
    s.idle.notify_all();
  }
}

// Stops the worker after it has finished everything queued.
void stop_worker() {
  State& s = state();
  std::thread t;
  {
    std::unique_lock lock(s.mutex);
    if (!s.worker.joinable()) return;
    s.stop = true;
    s.wake.notify_all();
    t = std::move(s.worker);
  }
  t.join();
  std::lock_guard lock(s.mutex);
  s.stop = false;
  s.hold = false;
}

// Finishes the queue when the program ends.
struct ExitGuard {
  ~ExitGuard() { stop_worker(); }
};

// Forgets what was completed for an engine that has since been reset.
void drop_stale(State& s) {
  std::lock_guard lock(s.mutex);
  ++s.generation;
  s.done.clear();
}

void submit(Job job) {
  State& s = state();
  static ExitGuard guard;
  std::lock_guard lock(s.mutex);
  job.generation = s.generation;
  s.queue.push_back(std::move(job));
  if (!s.worker.joinable()) s.worker = std::thread(worker_loop);
  s.wake.notify_all();
}

Value calling_target() {
  Instance* self = self_instance();
  return self ? self->id.value() : Value(all);
}

int64_t new_id(State& s) {
  std::lock_guard lock(s.mutex);
  return s.next_id++;
}

std::string file_name_in(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  return folder + "/" + std::string(name);
}

// Adds an operation to the open group, or hands it over on its own.
double add(const char* fn, GroupKind kind, double buffer, SaveOp* save, LoadOp* load) {
  State& s = state();
  bool exists = buffer_exists(buffer);
  if (s.group.open) {
    if (s.group.kind != GroupKind::None && s.group.kind != kind) {
      runtime_error(std::string(fn) + " :: a group holds saves only or loads only");
    }
    s.group.kind = kind;
    if (!exists) {
      s.group.job.errors.push_back("buffer " + string_real(buffer) + " does not exist");
      return -1;
    }
    if (save) s.group.job.saves.push_back(std::move(*save));
    if (load) s.group.job.loads.push_back(std::move(*load));
    return static_cast<double>(s.group.job.id);
  }
  if (!exists) return -1;
  Job job;
  job.id = new_id(s);
  job.target = calling_target();
  if (save) job.saves.push_back(std::move(*save));
  if (load) job.loads.push_back(std::move(*load));
  double id = static_cast<double>(job.id);
  submit(std::move(job));
  return id;
}

// A byte count or offset from an engine number: 0 for anything not above 0 (NaN included),
// at most `max`.
size_t clamp_count(double v, size_t max) {
  if (!(v > 0)) return 0;
  if (v >= static_cast<double>(max)) return max;
  return static_cast<size_t>(v);
}

std::string folder_of(State& s) { return s.group.open ? s.group.folder : std::string(); }

}  // namespace

void buffer_async_group_begin(StrArg group_name) {
  State& s = state();
  if (s.group.open) runtime_error("buffer_async_group_begin :: a group is already open");
  std::string folder(group_name.view());
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  s.group = OpenGroup();
  s.group.open = true;
  s.group.folder = std::move(folder);
  s.group.job.id = new_id(s);
}

void buffer_async_group_option(StrArg option, const Value& /*value*/) {
  State& s = state();
  if (!s.group.open) runtime_error("buffer_async_group_option :: no group is open");
  std::string_view o = option;
  if (o != "showdialog" && o != "savepadindex" && o != "slottitle" && o != "subtitle") {
    runtime_error("buffer_async_group_option :: unknown option \"" + std::string(o) + "\"");
  }
  // Save dialogs, pads and slot titles belong to consoles; a desktop has none of them.
}

double buffer_async_group_end() {
  State& s = state();
  if (!s.group.open) runtime_error("buffer_async_group_end :: no group is open");
  Job job = std::move(s.group.job);
  s.group = OpenGroup();
  job.target = calling_target();
  double id = static_cast<double>(job.id);
  submit(std::move(job));
  return id;
}

double buffer_save_async(double buffer, StrArg name, double offset, double size) {
  State& s = state();
  SaveOp op;
  op.name = file_name_in(folder_of(s), name.view());
  if (auto* data = buffer_data(buffer)) {
    // The bytes are copied now: the buffer is the caller's again as soon as this returns.
    size_t off = clamp_count(offset, data->size());
    size_t n = data->size() - off;
    if (size >= 0) n = clamp_count(size, n);
    op.bytes.assign(data->begin() + static_cast<std::ptrdiff_t>(off),
                    data->begin() + static_cast<std::ptrdiff_t>(off + n));
  }
  return add("buffer_save_async", GroupKind::Saves, buffer, &op, nullptr);
}

double buffer_load_async(double buffer, StrArg name, double offset, double size) {
  State& s = state();
  LoadOp op;
  op.name = file_name_in(folder_of(s), name.view());
  op.buffer = buffer;
  // Past buffer_max_size nothing fits: the worker then fails the operation.
  op.offset = clamp_count(offset, buffer_max_size + 1);
  op.size = size < 0 ? -1 : static_cast<int64_t>(clamp_count(size, buffer_max_size));
  return add("buffer_load_async", GroupKind::Loads, buffer, nullptr, &op);
}

size_t buffer_async_pending() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.queue.size() + (s.running ? 1 : 0) + s.done.size();
}

void buffer_async_set_hold(bool hold) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.hold = hold;
  s.wake.notify_all();
}

namespace detail {

void buffer_async_shutdown() { stop_worker(); }

void buffer_async_reset() {
  stop_worker();
  State& s = state();
  s.group = OpenGroup();
  drop_stale(s);
}

void buffer_async_dispatch() {
  State& s = state();
  std::deque<Done> done;
  uint64_t generation;
  {
    std::lock_guard lock(s.mutex);
    done.swap(s.done);
    generation = s.generation;
  }
  for (Done& d : done) {
    if (d.generation != generation) continue;
    for (Fill& f : d.fills) {
      std::vector<uint8_t>* data = buffer_data(f.buffer);
      if (!data) continue;  // deleted before its load completed
      if (data->size() < f.offset + f.bytes.size()) data->resize(f.offset + f.bytes.size(), 0);
      std::copy(f.bytes.begin(), f.bytes.end(),
                data->begin() + static_cast<std::ptrdiff_t>(f.offset));
    }
    Value payload = struct_create({{"id", Value(static_cast<double>(d.id))},
                                   {"status", Value(d.ok)},
                                   {"error", d.ok ? Value(0) : Value(d.error)}});
    async_post(d.target, AsyncKind::SaveLoad, std::move(payload));
  }
}

}  // namespace detail

}  // namespace engine
