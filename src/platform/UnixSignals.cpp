/*
 * Turns SIGTERM and SIGINT into a Qt signal: the handler writes the signal number as one byte into
 * a socket pair, and a notifier on the other end emits terminationRequested from the event loop.
 */
#include "platform/UnixSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_fds[2] = {-1, -1};

void handler(int sig) {
  // Only async-signal-safe work here: one byte into the pipe.
  const char c = static_cast<char>(sig);
  [[maybe_unused]] ssize_t n = ::write(g_fds[0], &c, 1);
}
} // namespace

UnixSignals::UnixSignals(QObject *parent) : QObject(parent) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_fds) != 0)
    return;
  m_notifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &UnixSignals::onReadable);
  struct sigaction sa = {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  // With SA_RESTART, system calls the signal interrupts resume instead of failing with EINTR.
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGINT, &sa, nullptr);
}

UnixSignals::~UnixSignals() {
  ::signal(SIGTERM, SIG_DFL);
  ::signal(SIGINT, SIG_DFL);
  if (g_fds[0] >= 0) {
    ::close(g_fds[0]);
    ::close(g_fds[1]);
    g_fds[0] = g_fds[1] = -1;
  }
}

void UnixSignals::onReadable() {
  char c = 0;
  // The socket is non-blocking, so this drains every queued byte and stops when none remain.
  while (::read(g_fds[1], &c, 1) == 1)
    emit terminationRequested(static_cast<unsigned char>(c));
}
