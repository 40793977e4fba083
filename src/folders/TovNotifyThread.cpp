#include "folders/TovNotifyThread.h"

#include "folders/TovFolderMonitor.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

namespace {
std::atomic<int> g_running{0};

constexpr uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
} // namespace

struct TovNotifyThread::Watches {
  QHash<int, QString> paths;
};

uint32_t TovNotifyThread::Masks::watch() const {
  // New folders must be seen to be watched in turn, whatever the filter.
  return files | dirs | IN_CREATE | IN_MOVED_TO | IN_ONLYDIR | IN_EXCL_UNLINK;
}

TovNotifyThread::Masks TovNotifyThread::MasksForFilter(unsigned flags) {
  using M = TovFolderMonitor;
  uint32_t both = 0;
  if (flags & M::fnAttributes)
    both |= IN_ATTRIB;
  // inotify has no separate size event: a write that changes the size is a
  // modification like any other.
  if (flags & (M::fnSize | M::fnLastWrite))
    both |= IN_MODIFY | IN_CLOSE_WRITE;
  if (flags & M::fnLastAccess)
    both |= IN_ACCESS;
  if (flags & M::fnCreation)
    both |= IN_CREATE;
  // Owner and permission changes arrive as attribute changes.
  if (flags & M::fnSecurity)
    both |= IN_ATTRIB;
  Masks m;
  m.files = both | ((flags & M::fnFileName) ? kNameEvents : 0);
  m.dirs = both | ((flags & M::fnDirName) ? kNameEvents : 0);
  return m;
}

std::shared_ptr<TovNotifyThread> TovNotifyThread::Start(const QString &folder, bool subtree,
                                                        unsigned filter,
                                                        std::function<void()> callback,
                                                        int *error) {
  std::shared_ptr<TovNotifyThread> t(new TovNotifyThread);
  t->m_callback = std::move(callback);
  t->m_subtree = subtree;
  t->m_masks = MasksForFilter(filter);
  t->m_watches = std::make_unique<Watches>();
  t->m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  t->m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  const QByteArray root = QFile::encodeName(folder);
  if (t->m_inotify < 0 || t->m_wake < 0 ||
      inotify_add_watch(t->m_inotify, root.constData(), t->m_masks.watch()) < 0) {
    if (error)
      *error = errno;
    return nullptr;
  }
  // Watching the root again gives the same descriptor; addTree files it and
  // goes on into the sub-folders.
  t->addTree(folder, nullptr);
  try {
    ++g_running;
    std::thread([self = t] { self->run(); }).detach();
  } catch (const std::system_error &e) {
    --g_running;
    if (error)
      *error = e.code().value();
    return nullptr;
  }
  return t;
}

TovNotifyThread::~TovNotifyThread() {
  if (m_inotify >= 0)
    close(m_inotify);
  if (m_wake >= 0)
    close(m_wake);
}

int TovNotifyThread::Running() {
  return g_running.load();
}

void TovNotifyThread::setCallback(std::function<void()> callback) {
  std::lock_guard lock(m_callbackLock);
  m_callback = std::move(callback);
}

void TovNotifyThread::stop() {
  setCallback(nullptr);
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(m_wake, &one, sizeof one);
}

void TovNotifyThread::notify() {
  std::lock_guard lock(m_callbackLock);
  if (m_callback)
    m_callback();
}

// Watches `path` and, with the subtree on, every folder below it. Symbolic
// links are not followed: a link to a parent would make the tree endless.
void TovNotifyThread::addTree(const QString &path, bool *sawEntries) {
  const int wd = inotify_add_watch(m_inotify, QFile::encodeName(path).constData(), m_masks.watch());
  if (wd < 0)
    return; // gone again, or out of watches: watch what we can
  m_watches->paths.insert(wd, path);
  if (!m_subtree && !sawEntries)
    return;
  QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  while (it.hasNext()) {
    it.next();
    if (sawEntries)
      *sawEntries = true;
    const QFileInfo info = it.fileInfo();
    if (m_subtree && info.isDir() && !info.isSymLink())
      addTree(info.filePath(), sawEntries);
  }
}

void TovNotifyThread::run() {
  pollfd fds[2] = {{m_inotify, POLLIN, 0}, {m_wake, POLLIN, 0}};
  for (;;) {
    const int n = poll(fds, 2, -1);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      m_lastError = errno;
      break;
    }
    if (fds[1].revents)
      break;
    if (fds[0].revents && !readEvents())
      break;
  }
  m_finished = true;
  --g_running;
}

bool TovNotifyThread::readEvents() {
  alignas(inotify_event) char buf[16 * 1024];
  bool changed = false;
  for (;;) {
    const ssize_t len = read(m_inotify, buf, sizeof buf);
    if (len < 0) {
      if (errno == EINTR)
        continue;
      if (errno == EAGAIN)
        break;
      m_lastError = errno;
      return false;
    }
    for (ssize_t off = 0; off < len;) {
      const auto *ev = reinterpret_cast<const inotify_event *>(buf + off);
      off += sizeof(inotify_event) + ev->len;
      if (ev->mask & IN_Q_OVERFLOW) {
        changed = true; // events were lost: say something changed
        continue;
      }
      if (ev->mask & IN_IGNORED) {
        m_watches->paths.remove(ev->wd);
        continue;
      }
      const bool isDir = ev->mask & IN_ISDIR;
      if (ev->mask & (isDir ? m_masks.dirs : m_masks.files))
        changed = true;
      if (isDir && m_subtree && (ev->mask & (IN_CREATE | IN_MOVED_TO)) && ev->len > 0) {
        const QString parent = m_watches->paths.value(ev->wd);
        if (!parent.isEmpty()) {
          // Whatever was put into the new folder before its watch existed
          // went unseen; count it as a change of names.
          bool sawEntries = false;
          addTree(parent + u'/' + QFile::decodeName(ev->name), &sawEntries);
          if (sawEntries && (m_masks.files & IN_CREATE))
            changed = true;
        }
      }
    }
  }
  if (changed)
    notify();
  // The folder itself is gone: nothing will ever be reported again.
  return !m_watches->paths.isEmpty();
}
