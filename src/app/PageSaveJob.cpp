#include "app/PageSaveJob.h"

#include "app/PageSaveNames.h"
#include "i18n/Messages.h"
#include "webview/PageSaver.h"
#include "webview/TovWebBrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QSaveFile>
#include <QThreadPool>

#include <utility>

PageSaveJob::PageSaveJob(const QList<TovWebBrowser *> &views, const QString &folder,
                         std::function<QString(const QString &)> nameSource, QThreadPool *writer,
                         QObject *parent)
    : QObject(parent), m_folder(folder), m_writer(writer) {
  m_items.reserve(views.size());
  for (TovWebBrowser *v : views)
    m_items.push_back(Item{v, nameSource(v->Title()), false, std::nullopt});
}

PageSaveJob::~PageSaveJob() {
  // A write still queued would report to a job that is gone.
  m_writer->waitForDone();
}

void PageSaveJob::start() {
  if (m_items.empty()) {
    QMetaObject::invokeMethod(this, &PageSaveJob::finishIfDone, Qt::QueuedConnection);
    return;
  }
  // A few pages at a time: each request and each answer is a step on the
  // window's thread, and a hundred at once would be one long step.
  while (m_nextToAsk < int(m_items.size()) && m_nextToAsk < MaxAsked)
    askNext();
}

void PageSaveJob::askNext() {
  if (m_nextToAsk >= int(m_items.size()))
    return;
  const int i = m_nextToAsk++;
  PageSaver::FetchHtml(m_items[i].view, this, HtmlTimeoutMs,
                       [this, i](bool ok, const QString &html) { onHtml(i, ok, html); });
}

void PageSaveJob::onHtml(int index, bool ok, const QString &html) {
  Item &item = m_items[index];
  item.answered = true;
  if (ok)
    item.html = html;
  askNext();
  queueReady();
}

void PageSaveJob::queueReady() {
  while (m_nextToQueue < int(m_items.size()) && m_items[m_nextToQueue].answered) {
    Item &item = m_items[m_nextToQueue++];
    if (!item.html) {
      ++m_result.skipped;
      ++m_done;
      emit progressed(m_done, int(m_items.size()));
      continue;
    }
    const QString html = *std::exchange(item.html, std::nullopt);
    const QString folder = m_folder;
    const QString source = item.nameSource;
    ++m_writing;
    // The name is taken where the file is written: the writer's single
    // thread sees every earlier file of every job before it picks one.
    m_writer->start([this, html, folder, source] {
      QString path, error;
      bool gone = !QFileInfo(folder).isDir();
      if (gone) {
        error = Messages::text("KOV_FolderGone");
      } else {
        path = PageSaveNames::SaveTarget(folder, source);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0 || !file.commit())
          error = file.errorString();
      }
      QMetaObject::invokeMethod(
          this, [this, path, error, gone] { onWritten(path, error, gone); }, Qt::QueuedConnection);
    });
  }
  finishIfDone();
}

void PageSaveJob::onWritten(const QString &path, const QString &error, bool folderGone) {
  --m_writing;
  ++m_done;
  if (error.isEmpty()) {
    ++m_result.saved;
    m_result.paths << path;
  } else {
    ++m_result.failed;
    if (m_result.error.isEmpty())
      m_result.error = error;
    m_result.folderGone = m_result.folderGone || folderGone;
  }
  emit progressed(m_done, int(m_items.size()));
  finishIfDone();
}

void PageSaveJob::finishIfDone() {
  if (m_finished || m_writing > 0 || m_nextToQueue < int(m_items.size()))
    return;
  m_finished = true;
  emit finished(m_result);
}
