#pragma once

#include "platform/DownloadRecord.h"

#include <QHash>
#include <QWidget>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

// The downloads list, a window of its own: one row per download with its
// name, size, progress, speed and state, and the commands that act on the
// selected row. It shows what it is told and reports what the user asks for;
// the download manager does the work.
class DownloadsWindow : public QWidget {
  Q_OBJECT
public:
  enum Column { ColName, ColSize, ColProgress, ColSpeed, ColState, ColumnCount };

  explicit DownloadsWindow(QWidget *parent = nullptr);

  // Adds the download's row, or brings it up to date.
  void showDownload(const DownloadRecord &record);
  int selectedId() const; // 0 when no row is selected
  void select(int id);
  QTreeWidget *list() const { return lvDownloads; }

  QAction *actDownloads_Cancel;
  QAction *actDownloads_Retry;
  QAction *actDownloads_Open;
  QAction *actDownloads_OpenFolder;

signals:
  void cancelRequested(int id);
  void retryRequested(int id);
  void openRequested(int id);
  void openFolderRequested(int id);

private:
  void updateActions();

  QTreeWidget *lvDownloads;
  QHash<int, QTreeWidgetItem *> m_rows;
  QHash<int, DownloadRecord> m_records;
};
