#include "i18n/Messages.h"

#include <QHash>

namespace {
struct Builtin {
  const char *key;
  const char *text;
};

// The built-in English texts.
constexpr Builtin kBuiltin[] = {
    {"COV_LoadingDoc", "Loading..."},
    {"COV_PagCountText", "Tab Counts:"},
    {"COV_NotCurrentlyDefaultBrowser",
     "%s is not currently your default browser. Would you like to make it your default "
     "browser?"},
    {"COV_AlwaysCheckDefaultBrowser", "&Always perform this check when starting %s?."},
    {"COV_ScriptError", "An error has occurred in the script on this page."},
    {"COV_PageCrashed", "The page stopped working. Refresh to load it again."},
    {"COV_BtnYes", "Yes"},
    {"COV_BtnNo", "No"},
    {"COV_DontAsk", "Don't ask me again"},
    {"COV_BtnCancel", "Cancel"},
    {"COV_BtnOk", "OK"},
};

QHash<QByteArray, QString> &table() {
  static QHash<QByteArray, QString> t = [] {
    QHash<QByteArray, QString> h;
    for (const Builtin &b : kBuiltin)
      h.insert(b.key, QString::fromUtf8(b.text));
    return h;
  }();
  return t;
}
} // namespace

QString Messages::text(const char *key) {
  return table().value(key, QString::fromLatin1(key));
}

void Messages::setText(const char *key, const QString &text) {
  table().insert(key, text);
}

void Messages::reset() {
  table().clear();
  for (const Builtin &b : kBuiltin)
    table().insert(b.key, QString::fromUtf8(b.text));
}
