#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QThreadPool;
class TovWebBrowser;

// Saves pages as HTML files into one folder: each page's HTML comes from its
// engine (a few pages asked at a time), and the files are written in the order
// the pages were given, one after another on `writer`'s thread, so a hundred
// pages never hold up the window and repeated titles number in that order.
// Every file is written whole under its final name or not at all.
class PageSaveJob : public QObject {
  Q_OBJECT
public:
  struct Result {
    int saved = 0;
    int skipped = 0;   // no HTML from the engine (page gone, no answer)
    int failed = 0;    // could not be written
    QStringList paths; // of the files written, in order
    QString error;     // the first write failure, as the system gave it
    bool folderGone = false;
  };

  // `nameSource` turns a page's title into the text its file is named
  // after. `writer` runs one task at a time; jobs that share it never race
  // for a name.
  PageSaveJob(const QList<TovWebBrowser *> &views, const QString &folder,
              std::function<QString(const QString &title)> nameSource, QThreadPool *writer,
              QObject *parent = nullptr);
  ~PageSaveJob() override;

  // A page whose engine does not answer within this is skipped.
  static constexpr int HtmlTimeoutMs = 10000;
  // Pages asked for their HTML at one time.
  static constexpr int MaxAsked = 8;

  void start();
  QString folder() const { return m_folder; }

signals:
  void progressed(int done, int total);
  void finished(const PageSaveJob::Result &result);

private:
  struct Item {
    QPointer<TovWebBrowser> view;
    QString nameSource;
    bool answered = false;
    std::optional<QString> html; // none: skipped
  };
  void askNext();
  void onHtml(int index, bool ok, const QString &html);
  void queueReady();
  void onWritten(const QString &path, const QString &error, bool folderGone);
  void finishIfDone();

  std::vector<Item> m_items;
  QString m_folder;
  QThreadPool *m_writer;
  int m_nextToAsk = 0;
  int m_nextToQueue = 0;
  int m_writing = 0;
  int m_done = 0;
  bool m_finished = false;
  Result m_result;
};
