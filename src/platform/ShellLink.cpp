#include "platform/ShellLink.h"

#include "settings/CappedRead.h"

#include <QFile>

#include <cstring>

// Shell link files come from anywhere (downloads, shares, mail), so every read
// below goes through Reader, which answers "no" instead of reading past the end
// of the buffer or of the structure being read.

namespace {

constexpr quint32 kHeaderSize = 0x4C;
constexpr unsigned char kLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// LinkFlags
constexpr quint32 kHasLinkTargetIdList = 0x1;
constexpr quint32 kHasLinkInfo = 0x2;
constexpr quint32 kHasName = 0x4;
constexpr quint32 kHasRelativePath = 0x8;
constexpr quint32 kIsUnicode = 0x80;

// LinkInfoFlags
constexpr quint32 kVolumeIdAndLocalBasePath = 0x1;
constexpr quint32 kCommonNetworkRelativeLinkAndPathSuffix = 0x2;

// Links are written by Windows' shell with MAX_PATH buffers; a longer result
// is cut as the shell's own buffer would cut it.
constexpr int kMaxPathLength = 260;
// Real links are a few kilobytes; anything far larger is not worth reading.
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

// A window [begin, end) into the link's bytes.
class Reader {
public:
  Reader(const QByteArray &data, qsizetype begin, qsizetype end)
      : m_data(reinterpret_cast<const unsigned char *>(data.constData())), m_begin(begin),
        m_end(end) {}

  qsizetype size() const { return m_end - m_begin; }

  bool u16(qsizetype off, quint32 *out) const {
    if (off < 0 || off > size() - 2)
      return false;
    const unsigned char *p = m_data + m_begin + off;
    *out = quint32(p[0]) | quint32(p[1]) << 8;
    return true;
  }

  bool u32(qsizetype off, quint32 *out) const {
    if (off < 0 || off > size() - 4)
      return false;
    const unsigned char *p = m_data + m_begin + off;
    *out = quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    return true;
  }

  bool bytesEqual(qsizetype off, const unsigned char *expected, qsizetype n) const {
    return off >= 0 && off <= size() - n && std::memcmp(m_data + m_begin + off, expected, n) == 0;
  }

  // A sub-window of n bytes at off, when it fits.
  bool sub(qsizetype off, qsizetype n, Reader *out) const {
    if (off < 0 || n < 0 || off > size() || n > size() - off)
      return false;
    *out = *this;
    out->m_begin = m_begin + off;
    out->m_end = m_begin + off + n;
    return true;
  }

  // A NUL-terminated single-byte string at off; the end of the window ends it
  // too, since a damaged link may have lost its terminator.
  QString ansiString(qsizetype off) const {
    QString s;
    for (qsizetype i = off; i >= 0 && i < size(); ++i) {
      const unsigned char c = m_data[m_begin + i];
      if (c == 0)
        break;
      s.append(ansiChar(c));
    }
    return s;
  }

  // A NUL-terminated UTF-16LE string at off.
  QString unicodeString(qsizetype off) const {
    QString s;
    quint32 unit = 0;
    for (qsizetype i = off; u16(i, &unit) && unit != 0; i += 2)
      s.append(QChar(char16_t(unit)));
    return s;
  }

  // count characters at off, two bytes each when unicode; false when they do
  // not fit.
  bool countedString(qsizetype off, quint32 count, bool unicode, QString *out) const {
    const qsizetype bytes = qsizetype(count) * (unicode ? 2 : 1);
    if (off < 0 || off > size() || bytes > size() - off)
      return false;
    out->clear();
    for (quint32 i = 0; i < count; ++i) {
      if (unicode) {
        quint32 unit = 0;
        u16(off + qsizetype(i) * 2, &unit);
        out->append(QChar(char16_t(unit)));
      } else {
        out->append(ansiChar(m_data[m_begin + off + i]));
      }
    }
    return true;
  }

private:
  // Single-byte strings are in the writer's code page, which the link does not
  // record; Western Windows (1252) is by far the most common, and it agrees
  // with Latin-1 except for 0x80-0x9F.
  static QChar ansiChar(unsigned char c) {
    static const char16_t k1252[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    return (c >= 0x80 && c < 0xA0) ? QChar(k1252[c - 0x80]) : QChar(char16_t(c));
  }

  const unsigned char *m_data;
  qsizetype m_begin;
  qsizetype m_end;
};

// The string at an offset inside a structure, preferring the UTF-16 copy when
// the structure has one (offset 0 means "not present").
QString structString(const Reader &r, quint32 ansiOffset, quint32 unicodeOffset) {
  if (unicodeOffset != 0) {
    const QString s = r.unicodeString(unicodeOffset);
    if (!s.isEmpty())
      return s;
  }
  return ansiOffset != 0 ? r.ansiString(ansiOffset) : QString();
}

// NetName of a CommonNetworkRelativeLink structure ("\\server\share").
QString networkName(const Reader &info, quint32 offset) {
  quint32 size = 0;
  Reader link(info);
  if (!info.u32(offset, &size) || size < 0x14 || !info.sub(offset, size, &link))
    return {};
  quint32 netNameOffset = 0;
  quint32 netNameOffsetUnicode = 0;
  link.u32(8, &netNameOffset);
  // The Unicode offsets exist only in the longer form of the structure, which
  // its NetNameOffset announces by pointing past the short one.
  if (netNameOffset > 0x14)
    link.u32(0x14, &netNameOffsetUnicode);
  return structString(link, netNameOffset, netNameOffsetUnicode);
}

QString joinSuffix(QString base, const QString &suffix) {
  if (suffix.isEmpty())
    return base;
  if (!base.isEmpty() && !base.endsWith(u'\\'))
    base.append(u'\\');
  return base + suffix;
}

// The target path a LinkInfo structure holds, or empty.
QString linkInfoPath(const Reader &info) {
  quint32 headerSize = 0;
  quint32 flags = 0;
  quint32 localBaseOffset = 0;
  quint32 networkOffset = 0;
  quint32 suffixOffset = 0;
  if (!info.u32(4, &headerSize) || !info.u32(8, &flags) || !info.u32(16, &localBaseOffset) ||
      !info.u32(20, &networkOffset) || !info.u32(24, &suffixOffset))
    return {};
  quint32 localBaseOffsetUnicode = 0;
  quint32 suffixOffsetUnicode = 0;
  if (headerSize >= 0x24) {
    info.u32(28, &localBaseOffsetUnicode);
    info.u32(32, &suffixOffsetUnicode);
  }
  const QString suffix = structString(info, suffixOffset, suffixOffsetUnicode);

  // A link to a mapped drive holds both forms; the share name still works
  // when the drive letter means something else (or nothing) on this machine.
  if (flags & kCommonNetworkRelativeLinkAndPathSuffix) {
    const QString net = networkName(info, networkOffset);
    if (!net.isEmpty())
      return joinSuffix(net, suffix);
  }
  if (flags & kVolumeIdAndLocalBasePath) {
    const QString base = structString(info, localBaseOffset, localBaseOffsetUnicode);
    if (!base.isEmpty())
      return base + suffix;
  }
  return {};
}

} // namespace

QString ShellLinkTargetPath(const QByteArray &data) {
  const Reader file(data, 0, data.size());
  quint32 headerSize = 0;
  quint32 flags = 0;
  if (!file.u32(0, &headerSize) || headerSize != kHeaderSize ||
      !file.bytesEqual(4, kLinkClsid, sizeof kLinkClsid) || !file.u32(20, &flags) ||
      file.size() < qsizetype(kHeaderSize))
    return {};

  qsizetype pos = kHeaderSize;
  if (flags & kHasLinkTargetIdList) {
    quint32 idListSize = 0;
    if (!file.u16(pos, &idListSize))
      return {};
    pos += 2 + qsizetype(idListSize);
  }

  QString path;
  if (flags & kHasLinkInfo) {
    quint32 infoSize = 0;
    Reader info(file);
    if (!file.u32(pos, &infoSize) || infoSize < 0x1C || !file.sub(pos, infoSize, &info))
      return {};
    path = linkInfoPath(info);
    pos += qsizetype(infoSize);
  }

  if (path.isEmpty()) {
    // The string data comes in a fixed order; only the ones before the
    // relative path need skipping.
    const bool unicode = flags & kIsUnicode;
    quint32 count = 0;
    if (flags & kHasName) {
      if (!file.u16(pos, &count))
        return {};
      pos += 2 + qsizetype(count) * (unicode ? 2 : 1);
    }
    if ((flags & kHasRelativePath) && file.u16(pos, &count))
      file.countedString(pos + 2, count, unicode, &path);
  }
  return path.left(kMaxPathLength);
}

QString ShellLinkTargetPathFromFile(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return ShellLinkTargetPath(ReadCapped(f, kMaxFileSize));
}
