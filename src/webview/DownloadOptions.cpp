#include "webview/DownloadOptions.h"

#include "settings/AppPaths.h"
#include "settings/IniFile.h"

namespace {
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
  return SystemDownloadOptions(IniFile(SystemIniPath()));
}
