/*
 * Turns option sets into the flag numbers other code compares against, and reads the user's
 * system-wide images, videos and background sounds choice from System.ini. The parameterless
 * SystemDownloadOptions keeps its last result in function statics and re-parses the file only when
 * its stamp or path has changed.
 */
#include "webview/DownloadOptions.h"

#include "platform/FileStamp.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"

#include <optional>

namespace {
// Walks element indexes 0..N-1 and, for each index bit set in the mask, adds that index's table
// value. Example: {DLCTL_DLIMAGES, DLCTL_BGSOUNDS} has index mask 0b101, giving 0x10 + 0x40 =
// 0x50.
template <typename Set, std::size_t N>
quint32 sumOfBits(Set set, const std::array<quint32, N> &bits) {
  quint32 flags = 0;
  for (std::size_t i = 0; i < N; ++i)
    if (set.indexMask() & (1u << i))
      flags += bits[i];
  return flags;
}
} // namespace

quint32 DownloadControlFlagsOf(TDownloadControlOptions options) {
  return sumOfBits(options, kDownloadControlBits);
}

quint32 HostInfoFlagsOf(TUserInterfaceOptions options) {
  return sumOfBits(options, kUserInterfaceBits);
}

TDownloadControlOptions SystemDownloadOptions(const IniFile &systemIni) {
  struct Source {
    const char *value;
    TDownloadControlOption option;
  };
  static constexpr Source kSources[] = {
      {"Display Inline Images", DLCTL_DLIMAGES},
      {"Display Inline Videos", DLCTL_VIDEOS},
      {"Play_Background_Sounds", DLCTL_BGSOUNDS},
  };
  const QString section = QStringLiteral("Main");
  const QString yes = QStringLiteral("yes");
  TDownloadControlOptions result;
  for (const Source &s : kSources) {
    const QString key = QString::fromLatin1(s.value);
    // A missing value means the user never turned it off.
    if (!systemIni.valueExists(section, key) ||
        systemIni.readString(section, key, yes).compare(yes, Qt::CaseInsensitive) == 0)
      result.insert(s.option);
  }
  return result;
}

TDownloadControlOptions SystemDownloadOptions() {
  // Every new tab asks; the file is parsed again only when it has changed.
  static std::optional<FileStamp> seenStamp;
  static QString seenPath;
  static TDownloadControlOptions seen;
  const QString path = SystemIniPath();
  const FileStamp stamp = FileStamp::of(path);
  // Three reasons to re-read: nothing has been read yet, the file's stamp differs from the last
  // read, or SystemIniPath() now names another file.
  if (!seenStamp || *seenStamp != stamp || seenPath != path) {
    seen = SystemDownloadOptions(IniFile(path));
    seenStamp = stamp;
    seenPath = path;
  }
  return seen;
}
