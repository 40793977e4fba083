/*
 * Turns a DownloadRecord into the strings and the percentage shown for it; size() does the byte
 * formatting that sizeColumn() and speed() build on, and the state and count texts come from
 * Messages by key.
 */
#include "platform/DownloadTexts.h"

#include "i18n/Messages.h"

QString DownloadTexts::size(qint64 bytes) {
  // Negative counts show as "0 B"; sizes below 1024 bytes get no decimals.
  if (bytes < 1024)
    return QStringLiteral("%1 B").arg(qMax<qint64>(bytes, 0));
  static const char *const kUnits[] = {"KB", "MB", "GB", "TB"};
  double value = double(bytes) / 1024.0;
  // The unit never passes TB; for example, 5,000,000 bytes gives 4882.8 KB, then one division
  // gives "4.8 MB".
  int unit = 0;
  // Rounded first, so 1023.96 KB reads "1.0 MB" and never "1024.0 KB".
  while (unit < 3 && qRound64(value * 10) >= 1024 * 10) {
    value /= 1024.0;
    ++unit;
  }
  return QStringLiteral("%1 %2").arg(value, 0, 'f', 1).arg(QLatin1String(kUnits[unit]));
}

QString DownloadTexts::sizeColumn(const DownloadRecord &r) {
  if (r.state == DownloadState::Completed)
    return size(r.totalBytes >= 0 ? r.totalBytes : r.receivedBytes);
  // A total of 0 counts as unknown, like -1.
  if (r.totalBytes > 0)
    return QStringLiteral("%1 of %2").arg(size(r.receivedBytes), size(r.totalBytes));
  return size(r.receivedBytes);
}

QString DownloadTexts::speed(const DownloadRecord &r) {
  if (r.state != DownloadState::Running || r.bytesPerSecond <= 0)
    return QString();
  return size(r.bytesPerSecond) + QStringLiteral("/s");
}

QString DownloadTexts::state(const DownloadRecord &r) {
  switch (r.state) {
  case DownloadState::Running:
    return Messages::text("KOV_DownloadRunning");
  case DownloadState::Completed:
    return Messages::text("KOV_DownloadCompleted");
  case DownloadState::Cancelled:
    return Messages::text("KOV_DownloadCancelled");
  case DownloadState::Failed:
    // The reason is filled into the message's placeholder.
    return r.error.isEmpty() ? Messages::text("KOV_DownloadFailed")
                             : Messages::text("KOV_DownloadFailedBecause").arg(r.error);
  }
  // Reached only for a value outside the four states.
  return QString();
}

int DownloadTexts::percent(const DownloadRecord &r) {
  if (r.state == DownloadState::Completed)
    return 100;
  if (r.totalBytes <= 0)
    return -1;
  // The clamp keeps a count received beyond the total at 100; 512 of 2048 bytes gives 25.
  return int(qBound(qint64(0), r.receivedBytes * 100 / r.totalBytes, qint64(100)));
}

QString DownloadTexts::activeCount(int running) {
  return running > 0 ? Messages::text("KOV_DownloadsRunning").arg(running) : QString();
}
