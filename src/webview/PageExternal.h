#pragma once

#include <QObject>
#include <QString>

class QWebChannel;
class QWebEnginePage;

// One call of a page script on `window.external`, as we accept it. Only three
// methods exist; their argument rules:
//   AddFavorite(url [, title])          strings; one argument is also the title
//   ImportExportFavorites(import [, path])  a boolean, then an optional string
//   ShowBrowserUI(name [, options])     a string name; options must be null
// Anything else is refused and has no effect.
struct ExternalCall {
  enum Method { None, AddFavorite, ImportExportFavorites, ShowBrowserUI };
  Method method = None;
  QString url, title;  // AddFavorite
  bool import = false; // ImportExportFavorites
  QString path;        // ImportExportFavorites, may be empty
  QString name;        // ShowBrowserUI, lower-cased

  // Reads the message the page's shim sends: {"m": name, "a": [{"t": type,
  // "v": value}, ...]} with type s(tring), b(oolean), n(ull/undefined),
  // d (number) or o(bject). The page can send any text at all, so every
  // part is checked here.
  static ExternalCall parse(const QString &message);
};

// The page's `external` object. A small script in the page's own world
// defines `window.external` with exactly the three methods (names without
// regard to case); each call travels as a DOM event to a script in a world of
// our own that holds the web channel, so page scripts never reach the channel
// or the object behind it.
class PageExternal : public QObject {
  Q_OBJECT
public:
  explicit PageExternal(QWebEnginePage *page);

  // The object the channel exposes to our own world only.
  Q_INVOKABLE void invoke(const QString &message);

signals:
  void called(const ExternalCall &call);

private:
  QWebChannel *m_channel;
};
