/*
 * Gives a page a `window.external` with three methods while keeping the web channel out of reach
 * of page scripts. The constructor installs a shim in the main world and a bridge, preceded by
 * Qt's channel library, in a separate world that alone holds the channel. A call on the shim turns
 * its arguments into a JSON message carried by a DOM event. The bridge forwards that text to
 * invoke, which hands it to ExternalCall::parse and emits called only for an accepted call.
 */
#include "webview/PageExternal.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {
// Our own script world: page scripts live in the main world and cannot see
// what is defined here.
constexpr quint32 kExternalWorld = QWebEngineScript::UserWorld + 1;
// Longer arguments are refused: no address or title is that long.
constexpr int kMaxArgument = 8192;

// The page sees only a Proxy whose `get` lower-cases the property name, so `AddFavorite` and
// `addFavorite` reach the same function, while `set` and `defineProperty` refuse every change.
// `describe` keeps values only for strings and booleans; a number becomes just 'd' and any object
// 'o', so no page object is serialized. If `window.external` cannot be redefined, the error is
// swallowed and the page keeps the engine's object.
const char kShim[] = R"JS(
(function () {
  'use strict';
  var names = Object.create(null);
  names.addfavorite = 'AddFavorite';
  names.importexportfavorites = 'ImportExportFavorites';
  names.showbrowserui = 'ShowBrowserUI';
  // Taken now, before any page script can replace them.
  var dispatch = EventTarget.prototype.dispatchEvent, Custom = CustomEvent,
      stringify = JSON.stringify, doc = document, define = Object.defineProperty;
  function describe(v) {
    if (v === null || v === undefined) return {t: 'n'};
    switch (typeof v) {
      case 'string': return {t: 's', v: v};
      case 'boolean': return {t: 'b', v: v};
      case 'number': return {t: 'd'};
      default: return {t: 'o'};
    }
  }
  function method(name) {
    return function () {
      var args = [];
      for (var i = 0; i < arguments.length; ++i) args[i] = describe(arguments[i]);
      dispatch.call(doc, new Custom('kovra-external', {detail: stringify({m: name, a: args})}));
    };
  }
  var methods = Object.create(null);
  for (var k in names) methods[k] = method(names[k]);
  var external = new Proxy(Object.create(null), {
    get: function (t, p) { return typeof p === 'string' ? methods[p.toLowerCase()] : undefined; },
    has: function (t, p) { return typeof p === 'string' && p.toLowerCase() in methods; },
    set: function () { return false; },
    defineProperty: function () { return false; }
  });
  try { define(window, 'external', {value: external, configurable: true, writable: true}); }
  catch (e) {}
})();
)JS";

// Messages raised before the channel's callback has run are queued, then forwarded in arrival
// order; an event whose detail is not a string is dropped.
const char kBridge[] = R"JS(
(function () {
  var queue = [], bridge = null;
  document.addEventListener('kovra-external', function (e) {
    if (typeof e.detail !== 'string') return;
    if (bridge) bridge.invoke(e.detail); else queue.push(e.detail);
  });
  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.kovraExternal;
    queue.forEach(function (m) { bridge.invoke(m); });
    queue = [];
  });
})();
)JS";

QString channelLibrary() {
  // Read once per process and cached; an unreadable resource yields an empty text.
  static const QString text = [] {
    QFile f(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }();
  return text;
}

QWebEngineScript makeScript(const QString &name, const QString &source, quint32 world) {
  QWebEngineScript s;
  s.setName(name);
  s.setSourceCode(source);
  s.setWorldId(world);
  // DocumentCreation runs both scripts before any script of the document itself.
  s.setInjectionPoint(QWebEngineScript::DocumentCreation);
  // Frames get the engine's own `external`; only the page itself has ours.
  s.setRunsOnSubFrames(false);
  return s;
}

// One argument as the shim described it: its type letter and, for strings
// and booleans, its value.
struct Arg {
  QChar type;
  QJsonValue value;
};

// Only an array is accepted. An entry without a one-letter `t` fails the whole message, and so
// does a non-object entry, whose `t` reads as empty. Strings longer than kMaxArgument and booleans
// not held as JSON booleans are refused; other letters pass without a check of `v`.
bool readArgs(const QJsonValue &v, QList<Arg> &out) {
  if (!v.isArray())
    return false;
  for (const QJsonValue &a : v.toArray()) {
    const QJsonObject o = a.toObject();
    const QString t = o.value(QLatin1String("t")).toString();
    if (t.size() != 1)
      return false;
    Arg arg{t.at(0), o.value(QLatin1String("v"))};
    if ((arg.type == QLatin1Char('s') &&
         (!arg.value.isString() || arg.value.toString().size() > kMaxArgument)) ||
        (arg.type == QLatin1Char('b') && !arg.value.isBool()))
      return false;
    out << arg;
  }
  return true;
}

bool isString(const Arg &a) {
  return a.type == QLatin1Char('s');
}
} // namespace

ExternalCall ExternalCall::parse(const QString &message) {
  ExternalCall call;
  const QJsonDocument doc = QJsonDocument::fromJson(message.toUtf8());
  if (!doc.isObject())
    return call;
  const QJsonObject o = doc.object();
  const QString m = o.value(QLatin1String("m")).toString();
  QList<Arg> args;
  if (!readArgs(o.value(QLatin1String("a")), args))
    return call;
  const auto is = [&m](const char *name) {
    return m.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
  };
  if (is("AddFavorite")) {
    if ((args.size() == 1 || args.size() == 2) && isString(args[0]) && isString(args.back())) {
      call.method = AddFavorite;
      call.url = args[0].value.toString();
      call.title = args.back().value.toString();
    }
  } else if (is("ImportExportFavorites")) {
    if ((args.size() == 1 || args.size() == 2) && args[0].type == QLatin1Char('b') &&
        (args.size() == 1 || isString(args[1]))) {
      call.method = ImportExportFavorites;
      call.import = args[0].value.toBool();
      call.path = args.size() == 2 ? args[1].value.toString() : QString();
    }
  } else if (is("ShowBrowserUI")) {
    // A second argument passes only as null or undefined, e.g. ShowBrowserUI("About", null), which
    // is stored as name "about".
    if ((args.size() == 1 || (args.size() == 2 && args[1].type == QLatin1Char('n'))) &&
        isString(args[0])) {
      call.method = ShowBrowserUI;
      call.name = args[0].value.toString().toLower();
    }
  }
  return call;
}

PageExternal::PageExternal(QWebEnginePage *page) : QObject(page), m_channel(new QWebChannel(this)) {
  m_channel->registerObject(QStringLiteral("kovraExternal"), this);
  // Binding the channel to kExternalWorld puts its transport in the bridge's world only; the main
  // world, where the shim runs, has none.
  page->setWebChannel(m_channel, kExternalWorld);
  QWebEngineScriptCollection &scripts = page->scripts();
  scripts.insert(makeScript(QStringLiteral("kovra-external-shim"), QString::fromUtf8(kShim),
                            QWebEngineScript::MainWorld));
  scripts.insert(makeScript(QStringLiteral("kovra-external-bridge"),
                            channelLibrary() + QString::fromUtf8(kBridge), kExternalWorld));
}

void PageExternal::invoke(const QString &message) {
  const ExternalCall call = ExternalCall::parse(message);
  if (call.method != ExternalCall::None)
    emit called(call);
}
