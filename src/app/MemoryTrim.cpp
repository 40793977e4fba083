#include "app/MemoryTrim.h"

#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#if defined(__GLIBC__)
#include <dlfcn.h>
#include <malloc.h>
#endif

namespace {
// Growth below this between two ticks counts as still: the open pages go on
// allocating and freeing a little all the time.
constexpr qint64 kStillBytes = 1 << 20;
} // namespace

MemoryTrim::MemoryTrim(TabManager &tabs, QObject *parent) : QObject(parent) {
  m_quiet.setSingleShot(true);
  m_quiet.setInterval(QuietMs);
  connect(&m_quiet, &QTimer::timeout, this, &MemoryTrim::trim);
  m_watch.setInterval(WatchTickMs);
  connect(&m_watch, &QTimer::timeout, this, &MemoryTrim::watchTick);
  if (!cLibraryAllocates())
    return;
  // A page's objects are gone when its view is: that is when there is
  // something to give back.
  connect(&tabs, &TabManager::pageCreated, this, [this](TovWebBrowser *view) {
    connect(view, &QObject::destroyed, &m_quiet, qOverload<>(&QTimer::start));
  });
}

bool MemoryTrim::cLibraryAllocates() {
#if defined(__GLIBC__)
  // The malloc every call resolves to against the one the C library itself
  // defines: an allocator linked into the program or preloaded comes first.
  static const bool own = [] {
    void *libc = dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!libc)
      return false;
    void *inUse = dlsym(RTLD_DEFAULT, "malloc");
    const bool same = inUse && inUse == dlsym(libc, "malloc");
    dlclose(libc);
    return same;
  }();
  return own;
#else
  return false;
#endif
}

qint64 MemoryTrim::freeHeapBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
  if (!cLibraryAllocates())
    return 0;
  return qint64(mallinfo2().fordblks);
#else
  return 0;
#endif
}

void MemoryTrim::trim() {
#if defined(__GLIBC__)
  if (cLibraryAllocates())
    malloc_trim(0);
#endif
  ++m_trims;
  // Trimming leaves the free chunks in the heap's lists, so the free space
  // reads the same afterwards. What counts is how far it grows again above
  // its lowest point since: pages that were used again and freed again.
  m_freeLow = m_freeLastTick = freeHeapBytes();
  m_sinceGrowth.start();
  m_watch.start();
}

void MemoryTrim::watchTick() {
  const qint64 free = freeHeapBytes();
  const bool growing = free > m_freeLastTick + kStillBytes;
  m_freeLastTick = free;
  m_freeLow = qMin(m_freeLow, free);
  if (growing) {
    m_sinceGrowth.start();
    return;
  }
  if (free >= m_freeLow + RetrimBytes && !m_quiet.isActive())
    trim();
  else if (m_sinceGrowth.elapsed() >= WatchMs)
    m_watch.stop();
}
