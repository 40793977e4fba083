#pragma once

#include <QString>
#include <QtGlobal>

// What the downloads list knows of one file download, free of any engine
// type, so the window and the status bar can show it without the engine.
enum class DownloadState { Running, Completed, Cancelled, Failed };

struct DownloadRecord {
  int id = 0;
  QString fileName; // the final name, as the file will be called when done
  QString path;     // the final path in the download folder
  QString url;
  qint64 receivedBytes = 0;
  qint64 totalBytes = -1; // -1 while the server has not said
  qint64 bytesPerSecond = 0;
  DownloadState state = DownloadState::Running;
  QString error; // why it failed; empty otherwise
};
