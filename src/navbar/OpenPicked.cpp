#include "navbar/OpenPicked.h"

#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QUrl>

namespace {
// A picked javascript: address runs as a bookmarklet: the code after the
// scheme, with its %-escapes undone as a browser does for such addresses.
QString scriptOf(const QString &target) {
  const qsizetype at = target.indexOf(QLatin1String("javascript:"), 0, Qt::CaseInsensitive);
  if (at < 0)
    return target;
  return QUrl::fromPercentEncoding(target.mid(at + 11).toUtf8());
}
} // namespace

void OpenPicked(TabManager &tabs, const TovOptions &options, const OpenDecision &d,
                const std::function<void(const QString &target)> &shellOpen) {
  TovWebBrowser *current = tabs.CurrentView();
  switch (d.kind) {
  case OpenDecision::Nothing:
  case OpenDecision::Append:
    return;
  case OpenDecision::Shell:
    if (shellOpen)
      shellOpen(d.target);
    return;
  case OpenDecision::Script:
    if (current)
      current->ExecScript(scriptOf(d.target));
    return;
  case OpenDecision::NewTab:
    tabs.OpenUrl(d.target, options.AlwaysActiveNewPage || !current, true);
    return;
  case OpenDecision::CurrentTab:
    if (current)
      tabs.NavigatePage(current, d.target);
    else
      tabs.OpenUrl(d.target, true, true);
    return;
  }
}
