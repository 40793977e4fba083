#pragma once

#include <QObject>
#include <QString>

#include <memory>

class HistoryStore;
class TovWebBrowser;

// Records the pages the views show into the history: a visit each time a
// watched view's page commits to a new address, its title when that arrives.
// Owns the store, so the store goes before any view could report to it again.
class HistoryRecorder : public QObject {
  Q_OBJECT
public:
  explicit HistoryRecorder(std::unique_ptr<HistoryStore> store, QObject *parent = nullptr);
  ~HistoryRecorder() override;

  HistoryStore &store() const { return *m_store; }
  // Follows one view from now on. The window hands in every view its tabs
  // make; the history knows nothing of tabs.
  void watch(TovWebBrowser *view);

  // Whether an address belongs in the history: web and file pages do; blank
  // pages, inline data, page sources and script addresses do not.
  static bool IsRecorded(const QString &url);
  // Whether going from `from` to `to` stays in the same document: a move to
  // an anchor of the page ("page#part"), which is no new visit.
  static bool IsSameDocument(const QString &from, const QString &to);
  // Whether a title is only the engine's stand-in for a page without one.
  static bool IsAddressAsTitle(const QString &title, const QString &url);

signals:
  // A visit or a title went to the store: menus over the history are stale.
  void changed();

private:
  std::unique_ptr<HistoryStore> m_store;
};
