#pragma once

#include "platform/DownloadRecord.h"

#include <QString>

// How the downloads list and the status bar show a download.
namespace DownloadTexts {
// "512 B", "1.2 KB", "3.4 MB", "1.0 GB" (1 KB = 1024 bytes).
QString size(qint64 bytes);
// "1.2 MB of 3.4 MB" while running with a known total; the received size
// alone when the total is unknown; the total once completed.
QString sizeColumn(const DownloadRecord &r);
// "1.2 MB/s" while running; empty otherwise or when nothing moves.
QString speed(const DownloadRecord &r);
// "Downloading", "Completed", "Cancelled", "Failed: <reason>".
QString state(const DownloadRecord &r);
// 0..100, or -1 while the total is unknown. Completed is always 100.
int percent(const DownloadRecord &r);
// "Downloads: 2"; empty when none is running.
QString activeCount(int running);
} // namespace DownloadTexts
