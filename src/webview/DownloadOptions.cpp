#include "webview/DownloadOptions.h"

#include "settings/AppPaths.h"
#include "settings/IniFile.h"

#include <QFile>

#include <sys/stat.h>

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
  // Every new tab asks; the file is read again only when it is another file
  // or has changed since (it is replaced whole when saved).
  struct Seen {
    QString path;
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    TDownloadControlOptions options;
  };
  static Seen seen;
  static bool read = false;
  const QString path = SystemIniPath();
  struct stat st {};
  const bool exists = ::stat(QFile::encodeName(path).constData(), &st) == 0;
  const bool same =
      read && path == seen.path && exists == seen.exists &&
      (!exists ||
       (st.st_dev == seen.device && st.st_ino == seen.inode && st.st_size == seen.size &&
        st.st_mtim.tv_sec == seen.modified.tv_sec && st.st_mtim.tv_nsec == seen.modified.tv_nsec));
  if (!same) {
    seen = {path,
            exists,
            st.st_dev,
            st.st_ino,
            st.st_size,
            st.st_mtim,
            SystemDownloadOptions(IniFile(path))};
    read = true;
  }
  return seen.options;
}
