// Named mutexes and named pipes, kept in the object folder so that the processes that name the
// same folder meet through them: a mutex is a lock file that every open handle holds shared (it
// exists while one is held), a pipe instance a listening sequenced-packet socket, which keeps
// the messages apart. When the process ends, every wait on one of its pipes fails and no further
// instance is made, as the desktop ends a process's other threads before its modules let go.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "deskhook/stand_in.h"
#include "deskhook/system.h"
#include "deskhook/system_detail.h"

namespace deskhook {

namespace {

namespace fs = std::filesystem;

thread_local uint32_t t_last_error = 0;

struct Object {
  enum Kind { Mutex, PipeServer, PipeClient };
  explicit Object(Kind k) : kind(k) {}
  Kind kind;
  int fd = -1;         // the lock file, the server's client connection, or the client's socket
  int listen_fd = -1;  // a pipe instance still waiting for its client
  std::string folder;  // of a pipe instance: its socket's folder and file
  std::string file;
  std::u16string key;  // of a pipe instance: its name as compared
};

struct Objects {
  std::mutex mutex;
  std::string folder;
  bool ending = false;
  // The sockets a pipe wait may block on.
  std::set<int> waits;
  // Per pipe name: the instances made, and those waiting for a client.
  std::map<std::u16string, int> made;
  std::map<std::u16string, int> waiting;
  std::set<Object*> handles;
  std::once_flag ending_hook;
};

Objects& objects() {
  static Objects* o = new Objects();  // lives as long as the process, like the module
  return *o;
}

// At the process's end: the waits of its pipes fail and no instance is made any more.
void end_pipe_waits() {
  Objects& o = objects();
  std::lock_guard lock(o.mutex);
  o.ending = true;
  for (int fd : o.waits) ::shutdown(fd, SHUT_RDWR);
}

void hook_process_end() {
  std::call_once(objects().ending_hook, [] { std::atexit(end_pipe_waits); });
}

bool fails(uint32_t error) {
  t_last_error = error;
  return false;
}
// A failed creation's answer: null for a mutex, INVALID_HANDLE_VALUE for a pipe.
system::Handle no_mutex(uint32_t error) {
  t_last_error = error;
  return nullptr;
}
system::Handle no_pipe(uint32_t error) {
  t_last_error = error;
  return system::INVALID_HANDLE_VALUE;
}

char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool starts_with_folded(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (lower(text[i]) != lower(prefix[i])) return false;
  }
  return true;
}

// The name within the machine's pipe namespace, as compared (pipe names ignore case); empty for
// a name outside it.
std::u16string pipe_key(const char16_t* name) {
  if (!name) return {};
  const std::u16string_view prefix = u"\\\\.\\pipe\\";
  std::u16string_view n(name);
  if (!starts_with_folded(n, prefix) || n.size() == prefix.size()) return {};
  std::u16string key(n.substr(prefix.size()));
  for (char16_t& c : key) c = lower(c);
  return key;
}

// The folder's descriptor, for socket addresses that stay short whatever the folder's length.
int open_folder(const std::string& folder, bool create) {
  std::error_code ec;
  if (create) fs::create_directories(folder, ec);
  return ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

bool socket_address(int folder_fd, const std::string& file, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const std::string path = "/proc/self/fd/" + std::to_string(folder_fd) + "/" + file;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

Object* object_of(system::Handle handle) {
  if (!handle || handle == system::INVALID_HANDLE_VALUE) return nullptr;
  Objects& o = objects();
  std::lock_guard lock(o.mutex);
  auto* object = static_cast<Object*>(handle);
  return o.handles.count(object) ? object : nullptr;
}

// Closes an instance's listening socket and takes its name away; under the objects' lock.
void stop_listening(Objects& o, Object& pipe) {
  if (pipe.listen_fd < 0) return;
  o.waits.erase(pipe.listen_fd);
  ::close(pipe.listen_fd);
  pipe.listen_fd = -1;
  --o.waiting[pipe.key];
  const int folder_fd = open_folder(pipe.folder, false);
  if (folder_fd >= 0) {
    ::unlinkat(folder_fd, pipe.file.c_str(), 0);
    ::close(folder_fd);
  }
}

void drop_client(Objects& o, Object& pipe) {
  if (pipe.fd < 0) return;
  o.waits.erase(pipe.fd);
  ::close(pipe.fd);
  pipe.fd = -1;
}

}  // namespace

namespace system {

namespace detail {

uint32_t last_error() { return t_last_error; }
void set_last_error(uint32_t code) { t_last_error = code; }

std::string object_folder() {
  Objects& o = objects();
  std::lock_guard lock(o.mutex);
  return o.folder;
}

std::string file_name(std::u16string_view name) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (char16_t c : name) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
        c == u'_' || c == u'-') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      for (int shift = 12; shift >= 0; shift -= 4) out += digits[(c >> shift) & 0xF];
    }
  }
  if (out.size() <= 80) return out;
  uint64_t hash = 14695981039346656037ull;  // FNV-1a over the units
  for (char16_t c : name) {
    hash = (hash ^ static_cast<uint64_t>(c)) * 1099511628211ull;
  }
  std::string tail = "~";
  for (int shift = 60; shift >= 0; shift -= 4) tail += digits[(hash >> shift) & 0xF];
  return out.substr(0, 60) + tail;
}

}  // namespace detail

bool close_handle(Handle handle) {
  Object* object = object_of(handle);
  if (!object) return fails(ERROR_INVALID_HANDLE);
  Objects& o = objects();
  std::lock_guard lock(o.mutex);
  o.handles.erase(object);
  if (object->kind == Object::PipeServer) {
    stop_listening(o, *object);
    drop_client(o, *object);
  } else if (object->fd >= 0) {
    ::close(object->fd);  // a mutex's lock goes with its descriptor
  }
  delete object;
  return true;
}

Handle create_mutex(const char16_t* name) {
  if (!name) return no_mutex(ERROR_INVALID_NAME);
  std::u16string_view n(name);
  std::string space = "local";
  if (starts_with_folded(n, u"Local\\")) {
    n.remove_prefix(6);
  } else if (starts_with_folded(n, u"Global\\")) {
    n.remove_prefix(7);
    space = "global";
  }
  if (n.empty() || n.find(u'\\') != std::u16string_view::npos) {
    return no_mutex(ERROR_INVALID_NAME);
  }
  const std::string root = detail::object_folder();
  if (root.empty()) return no_mutex(ERROR_PATH_NOT_FOUND);
  hook_process_end();
  const std::string folder = root + "/mutexes/" + space;
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Creators take turns, so that telling a new mutex from an existing one and then holding it is
  // one step for every process.
  const int guard = ::open((folder + "/.creating").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
  if (guard < 0) return no_mutex(ERROR_ACCESS_DENIED);
  ::flock(guard, LOCK_EX);
  const int fd =
      ::open((folder + "/" + detail::file_name(n)).c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
  bool existed = false;
  if (fd >= 0) {
    existed = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::flock(fd, LOCK_SH);
  }
  ::close(guard);
  if (fd < 0) return no_mutex(ERROR_ACCESS_DENIED);
  auto* object = new Object(Object::Mutex);
  object->fd = fd;
  Objects& o = objects();
  {
    std::lock_guard lock(o.mutex);
    o.handles.insert(object);
  }
  detail::set_last_error(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return object;
}

Handle create_named_pipe(const char16_t* name, uint32_t open_mode, uint32_t pipe_mode,
                         uint32_t max_instances, uint32_t, uint32_t, uint32_t) {
  const std::u16string key = pipe_key(name);
  if (key.empty()) return no_pipe(ERROR_INVALID_NAME);
  if (open_mode != PIPE_ACCESS_INBOUND || !(pipe_mode & PIPE_TYPE_MESSAGE) || max_instances == 0) {
    return no_pipe(ERROR_INVALID_PARAMETER);
  }
  const std::string root = detail::object_folder();
  if (root.empty()) return no_pipe(ERROR_PATH_NOT_FOUND);
  hook_process_end();
  Objects& o = objects();
  std::lock_guard lock(o.mutex);
  if (o.ending) return no_pipe(ERROR_INVALID_HANDLE);
  const std::string folder = root + "/pipes";
  const std::string file = detail::file_name(key);
  const int folder_fd = open_folder(folder, true);
  if (folder_fd < 0) return no_pipe(ERROR_PATH_NOT_FOUND);
  sockaddr_un address;
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  bool listening = false;
  if (fd >= 0 && socket_address(folder_fd, file, address)) {
    ::unlinkat(folder_fd, file.c_str(), 0);  // the socket file of an instance gone before
    listening = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                ::listen(fd, 1) == 0;
  }
  ::close(folder_fd);
  if (!listening) {
    if (fd >= 0) ::close(fd);
    return no_pipe(ERROR_ACCESS_DENIED);
  }
  auto* object = new Object(Object::PipeServer);
  object->listen_fd = fd;
  object->folder = folder;
  object->file = file;
  object->key = key;
  o.handles.insert(object);
  o.waits.insert(fd);
  ++o.made[key];
  ++o.waiting[key];
  return object;
}

bool connect_named_pipe(Handle pipe) {
  Object* object = object_of(pipe);
  if (!object || object->kind != Object::PipeServer || object->listen_fd < 0) {
    return fails(ERROR_INVALID_HANDLE);
  }
  // Blocks outside the lock; the process's end shuts the socket and so ends the wait.
  const int client = ::accept4(object->listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
  Objects& o = objects();
  std::lock_guard lock(o.mutex);
  if (client < 0 || o.ending) {
    if (client >= 0) ::close(client);
    return fails(ERROR_BROKEN_PIPE);
  }
  stop_listening(o, *object);
  object->fd = client;
  o.waits.insert(client);
  return true;
}

bool read_file(Handle pipe, void* buffer, uint32_t size, uint32_t* read) {
  Object* object = object_of(pipe);
  if (read) *read = 0;
  if (!object || object->kind != Object::PipeServer || object->fd < 0 || !buffer) {
    return fails(ERROR_INVALID_HANDLE);
  }
  // With MSG_TRUNC the whole message's length comes back, however little of it fits.
  const ssize_t n = ::recv(object->fd, buffer, size, MSG_TRUNC);
  if (n <= 0) return fails(ERROR_BROKEN_PIPE);
  if (static_cast<size_t>(n) > size) {
    if (read) *read = size;
    return fails(ERROR_MORE_DATA);
  }
  if (read) *read = static_cast<uint32_t>(n);
  return true;
}

bool disconnect_named_pipe(Handle pipe) {
  Object* object = object_of(pipe);
  if (!object || object->kind != Object::PipeServer) return fails(ERROR_INVALID_HANDLE);
  Objects& o = objects();
  std::lock_guard lock(o.mutex);
  drop_client(o, *object);
  return true;
}

Handle create_file(const char16_t* name, uint32_t access, uint32_t, uint32_t creation_disposition,
                   uint32_t) {
  const std::u16string key = pipe_key(name);
  if (key.empty()) return no_pipe(ERROR_FILE_NOT_FOUND);
  if (!(access & GENERIC_WRITE) || creation_disposition != OPEN_EXISTING) {
    return no_pipe(ERROR_INVALID_PARAMETER);
  }
  const std::string root = detail::object_folder();
  if (root.empty()) return no_pipe(ERROR_FILE_NOT_FOUND);
  const int folder_fd = open_folder(root + "/pipes", false);
  if (folder_fd < 0) return no_pipe(ERROR_FILE_NOT_FOUND);
  sockaddr_un address;
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  int error = 0;
  if (fd < 0 || !socket_address(folder_fd, detail::file_name(key), address) ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    error = errno;
  }
  ::close(folder_fd);
  if (fd < 0 || error != 0) {
    if (fd >= 0) ::close(fd);
    return no_pipe(error == ECONNREFUSED ? ERROR_PIPE_BUSY : ERROR_FILE_NOT_FOUND);
  }
  auto* object = new Object(Object::PipeClient);
  object->fd = fd;
  Objects& o = objects();
  std::lock_guard lock(o.mutex);
  o.handles.insert(object);
  return object;
}

bool set_named_pipe_handle_state(Handle pipe, const uint32_t* mode) {
  Object* object = object_of(pipe);
  if (!object || object->kind != Object::PipeClient) return fails(ERROR_INVALID_HANDLE);
  // Messages are read whole here whatever the mode.
  return !mode || *mode == PIPE_READMODE_MESSAGE || fails(ERROR_INVALID_PARAMETER);
}

bool write_file(Handle pipe, const void* data, uint32_t size, uint32_t* written) {
  Object* object = object_of(pipe);
  if (written) *written = 0;
  if (!object || object->kind != Object::PipeClient || (!data && size > 0)) {
    return fails(ERROR_INVALID_HANDLE);
  }
  const ssize_t n = ::send(object->fd, data, size, MSG_NOSIGNAL);
  if (n < 0) return fails(ERROR_BROKEN_PIPE);
  if (written) *written = static_cast<uint32_t>(n);
  return static_cast<uint32_t>(n) == size;
}

}  // namespace system

namespace stand_in {

void set_object_folder(const std::string& folder) {
  Objects& o = objects();
  std::lock_guard lock(o.mutex);
  o.folder = folder;
}

int named_pipe_instances(const std::u16string& name) {
  const std::u16string key = pipe_key(name.c_str());
  Objects& o = objects();
  std::lock_guard lock(o.mutex);
  auto it = o.made.find(key);
  return it == o.made.end() ? 0 : it->second;
}

bool named_pipe_waiting(const std::u16string& name) {
  const std::u16string key = pipe_key(name.c_str());
  Objects& o = objects();
  std::lock_guard lock(o.mutex);
  auto it = o.waiting.find(key);
  return it != o.waiting.end() && it->second > 0;
}

}  // namespace stand_in

}  // namespace deskhook
