/*
 * Tests the downloads window: each record passed to showDownload fills or updates the row of its
 * id, and the four command actions are enabled according to the selected row's state. Triggering
 * an action emits the matching signal with the selected download's id. Record builds records that
 * differ only in id, name and state, and Row reads every column of one row as text for a single
 * comparison.
 */
#include "chrome/DownloadsWindow.h"

#include "TestEnv.h"

#include <QAction>
#include <QSignalSpy>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
DownloadRecord Record(int id, const QString &name, DownloadState state) {
  DownloadRecord r;
  r.id = id;
  r.fileName = name;
  r.path = "/tmp/" + name;
  // 1 MB received of 4 MB shows as "1.0 MB of 4.0 MB" while the download runs; once completed,
  // only "4.0 MB" is shown.
  r.receivedBytes = 1024 * 1024;
  r.totalBytes = 4 * 1024 * 1024;
  // Only a running record has a speed (2048 bytes/s, shown as "2.0 KB/s"), so the speed column of
  // any other state is expected empty.
  r.bytesPerSecond = state == DownloadState::Running ? 2048 : 0;
  r.state = state;
  return r;
}

QStringList Row(const DownloadsWindow &w, int row) {
  QStringList texts;
  for (int c = 0; c < DownloadsWindow::ColumnCount; ++c)
    texts << w.list()->topLevelItem(row)->text(c);
  return texts;
}
} // namespace

TEST(DownloadsWindow, RowsFollowTheirDownloads) {
  DownloadsWindow w;
  w.showDownload(Record(7, "a.zip", DownloadState::Running));
  w.showDownload(Record(9, "b.iso", DownloadState::Running));
  ASSERT_EQ(w.list()->topLevelItemCount(), 2);
  EXPECT_EQ(Row(w, 0), QStringList({"a.zip", "1.0 MB of 4.0 MB", "", "2.0 KB/s", "Downloading"}));

  // An update changes its row in place.
  DownloadRecord done = Record(7, "a.zip", DownloadState::Completed);
  done.receivedBytes = done.totalBytes;
  w.showDownload(done);
  ASSERT_EQ(w.list()->topLevelItemCount(), 2);
  EXPECT_EQ(Row(w, 0), QStringList({"a.zip", "4.0 MB", "", "", "Completed"}));
  EXPECT_EQ(Row(w, 1)[0], "b.iso");
}

// Each command is offered only where it makes sense, and names the selected
// download.
TEST(DownloadsWindow, CommandsFollowTheSelectedRow) {
  DownloadsWindow w;
  QSignalSpy cancel(&w, &DownloadsWindow::cancelRequested);
  QSignalSpy retry(&w, &DownloadsWindow::retryRequested);
  QSignalSpy open(&w, &DownloadsWindow::openRequested);
  QSignalSpy folder(&w, &DownloadsWindow::openFolderRequested);
  const auto enabled = [&] {
    // Each flag becomes one digit, so the four enabled states compare as one string such as
    // "1001".
    return QString("%1%2%3%4")
        .arg(w.actDownloads_Cancel->isEnabled())
        .arg(w.actDownloads_Retry->isEnabled())
        .arg(w.actDownloads_Open->isEnabled())
        .arg(w.actDownloads_OpenFolder->isEnabled());
  };
  EXPECT_EQ(enabled(), "0000"); // nothing selected

  w.showDownload(Record(1, "run.bin", DownloadState::Running));
  w.showDownload(Record(2, "done.bin", DownloadState::Completed));
  w.showDownload(Record(3, "gone.bin", DownloadState::Cancelled));
  w.showDownload(Record(4, "bad.bin", DownloadState::Failed));
  const struct {
    int id;
    const char *enabled; // cancel, retry, open, open folder
  } cases[] = {{1, "1001"}, {2, "0011"}, {3, "0101"}, {4, "0101"}};
  for (const auto &c : cases) {
    w.select(c.id);
    EXPECT_EQ(w.selectedId(), c.id);
    EXPECT_EQ(enabled(), c.enabled) << c.id;
  }

  // The selected download finishing turns Cancel into Open at once.
  w.select(1);
  // Cancel is triggered while download 1 still runs, so exactly one cancellation with id 1 is
  // expected below.
  w.actDownloads_Cancel->trigger();
  w.showDownload(Record(1, "run.bin", DownloadState::Completed));
  EXPECT_EQ(enabled(), "0011");
  w.actDownloads_Open->trigger();
  w.actDownloads_OpenFolder->trigger();
  w.select(4);
  w.actDownloads_Retry->trigger();
  // Each spy's first signal carries the id of the download selected when its action was triggered.
  EXPECT_EQ(cancel.count(), 1);
  EXPECT_EQ(cancel.value(0).value(0).toInt(), 1);
  EXPECT_EQ(open.value(0).value(0).toInt(), 1);
  EXPECT_EQ(folder.value(0).value(0).toInt(), 1);
  EXPECT_EQ(retry.value(0).value(0).toInt(), 4);
}
