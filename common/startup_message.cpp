// SPDX-License-Identifier: GPL-2.0-or-later
#include "startup_message.h"

#include <cstdio>
#include <cstdlib>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

// Writes to standard error first, so the message is out even if no window can be shown, then
// leaves the window to a forked child while the caller returns without waiting.
void report_startup_error(const std::string &program, const std::string &text) {
  const std::string line = program + ": " + text;
  std::fprintf(stderr, "%s\n", line.c_str());
#if !defined(_WIN32)
  const bool terminal = isatty(STDIN_FILENO) || isatty(STDOUT_FILENO) || isatty(STDERR_FILENO);
  const char *display = std::getenv("DISPLAY");
  if (terminal || display == nullptr || *display == '\0') return;
  // The window outlives the program, which ends at once; it holds none of its streams.
  if (fork() != 0) return;
  // Only the child gets here; the parent and a failed fork (-1) have returned.
  const int null = open("/dev/null", O_RDWR);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(null, fd);
  setsid();
  execlp("xmessage", "xmessage", "-center", "-title", program.c_str(), "-buttons", "OK:0", "-default", "OK",
         line.c_str(), static_cast<char *>(nullptr));
  // Reached only if xmessage could not be started; _exit() skips the exit handlers and stdio
  // buffers inherited from the parent.
  _exit(127);
#endif
}
