#pragma once
// Runs a piece of a test in a child process forked from this one and hands back the text it
// produced. Seeded battles are compared this way: inside one process, what earlier battles left
// behind draws from the generator differently, so each battle that must repeat runs in a fresh
// copy of the same launch.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace skirmada::testing {

inline std::string text_from_child_process(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string text = body();
    const ssize_t written = write(fds[1], text.data(), text.size());
    _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  close(fds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return text;
}

}  // namespace skirmada::testing
