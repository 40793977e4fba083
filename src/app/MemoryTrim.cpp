#include "app/MemoryTrim.h"

#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

MemoryTrim::MemoryTrim(TabManager &tabs, QObject *parent) : QObject(parent) {
  m_quiet.setSingleShot(true);
  m_quiet.setInterval(QuietMs);
  connect(&m_quiet, &QTimer::timeout, this, &MemoryTrim::trim);
  // A page's objects are gone when its view is: that is when there is
  // something to give back.
  connect(&tabs, &TabManager::pageCreated, this, [this](TovWebBrowser *view) {
    connect(view, &QObject::destroyed, &m_quiet, qOverload<>(&QTimer::start));
  });
}

void MemoryTrim::trim() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
  ++m_trims;
}
