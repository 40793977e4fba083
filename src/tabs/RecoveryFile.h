#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The open tabs as the recovery file keeps them.
struct TRecoveredSession {
  QStringList urls;   // tab order
  QList<bool> locked; // parallel to urls
  int active = -1;

  bool operator==(const TRecoveredSession &) const = default;
  // Nothing worth offering: no tab shows anything but a blank page.
  bool isEmpty() const;
};

// The recovery file: an INI document
//   [Recovery]
//   Count=2
//   Active=1
//   Url1=https://example.com/
//   Url2=https://example.org/
//   Locked2=1
// written through a temporary file and a rename, so a crash in the middle
// leaves the previous file whole.
namespace RecoveryFile {
// A missing or unreadable file reads as an empty session; at most MaxTabs
// are read, so a damaged file cannot open the browser to death.
constexpr int MaxTabs = 1000;
TRecoveredSession read(const QString &path);
bool write(const QString &path, const TRecoveredSession &session);
} // namespace RecoveryFile
