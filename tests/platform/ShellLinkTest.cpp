/*
 * Tests ShellLinkTargetPath, which reads a Windows shell link from bytes and returns its
 * file-system target or an empty string, along with its file-reading wrapper. Fixture files check
 * known real targets. Helpers build synthetic links from a header, a LinkInfo block and counted
 * strings, writing every number little-endian. Truncated, damaged and random inputs must give an
 * empty result or a path of at most 260 characters.
 */
#include "platform/ShellLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QString fixtureDir() {
  return QStringLiteral(KOVRA_TEST_SOURCE_DIR "/fixtures/");
}

QByteArray readFixture(const QString &name) {
  QFile f(fixtureDir() + name);
  // An unreadable fixture gives empty data, which the fuzz loop's ASSERT_FALSE reports by name.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every *.lnk file in the fixtures folder joins the fuzz loops without further changes.
QStringList fixtureNames() {
  return QDir(fixtureDir()).entryList({"*.lnk"}, QDir::Files);
}

// Stores the low 16 bits low byte first; b must already reach at + 1.
void putU16(QByteArray &b, qsizetype at, quint32 v) {
  b[at] = char(v & 0xFF);
  b[at + 1] = char(v >> 8 & 0xFF);
}
void putU32(QByteArray &b, qsizetype at, quint32 v) {
  putU16(b, at, v & 0xFFFF);
  putU16(b, at + 2, v >> 16);
}
QByteArray u32(quint32 v) {
  QByteArray b(4, '\0');
  putU32(b, 0, v);
  return b;
}
// UTF-16 code units in host order, then two zero bytes as the terminator.
QByteArray utf16z(const QString &s) {
  return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2) + QByteArray(2, '\0');
}

// The shell link header with the given LinkFlags.
QByteArray header(quint32 flags) {
  // The header is 0x4C bytes: its own size at offset 0, a 16-byte class identifier at 4, and
  // LinkFlags at 20.
  QByteArray h(0x4C, '\0');
  putU32(h, 0, 0x4C);
  const char clsid[] = "\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46";
  h.replace(4, 16, QByteArray(clsid, 16));
  putU32(h, 20, flags);
  return h;
}

// A LinkInfo structure; null strings are left out (offset 0).
struct Info {
  QByteArray localBase;
  QByteArray suffix;
  QByteArray netName;
  QString localBaseUnicode; // with a non-null one the long header is written
  QString suffixUnicode;
};

// With only localBase "C:\\a": the header is 0x1C, volume data sits at 0x1C (16 bytes), the path
// at 0x2C (5 bytes), and the empty suffix at 0x31, so the total is 0x32.
QByteArray linkInfo(const Info &in) {
  const bool longHeader = !in.localBaseUnicode.isNull() || !in.suffixUnicode.isNull();
  const quint32 headerSize = longHeader ? 0x24 : 0x1C;
  QByteArray body; // everything after the header, offsets counted from its start
  // Offsets count from the start of LinkInfo, which is why headerSize is added; 0 marks an absent
  // part.
  auto place = [&](const QByteArray &bytes) -> quint32 {
    if (bytes.isNull())
      return 0;
    const quint32 at = headerSize + body.size();
    body += bytes;
    return at;
  };
  quint32 flags = 0;
  const quint32 volume = in.localBase.isNull() ? 0 : place(u32(0x10) + QByteArray(12, '\0'));
  const quint32 local = in.localBase.isNull() ? 0 : place(in.localBase + '\0');
  quint32 network = 0;
  if (!in.netName.isNull()) {
    // Five 32-bit fields come first, so the name starts at 5 * 4 = 0x14. The first field is then
    // patched to the block's own length.
    QByteArray cnrl = u32(0) + u32(0) + u32(0x14) + u32(0) + u32(0) + in.netName + '\0';
    putU32(cnrl, 0, cnrl.size());
    network = place(cnrl);
    flags |= 0x2;
  }
  if (!in.localBase.isNull())
    flags |= 0x1;
  // The suffix is always placed: a null one is written as a single zero byte.
  const quint32 suffix = place(in.suffix.isNull() ? QByteArray("", 1) : in.suffix + '\0');
  QByteArray info =
      u32(0) + u32(headerSize) + u32(flags) + u32(volume) + u32(local) + u32(network) + u32(suffix);
  // The two extra offsets grow the header from 0x1C to 0x24 bytes.
  if (longHeader) {
    info += u32(in.localBaseUnicode.isNull() ? 0 : place(utf16z(in.localBaseUnicode)));
    info += u32(in.suffixUnicode.isNull() ? 0 : place(utf16z(in.suffixUnicode)));
  }
  info += body;
  // The total size is only known once the body is appended, so it is patched in last.
  putU32(info, 0, info.size());
  return info;
}

// The 16-bit count is in characters, not bytes, and no terminator follows.
QByteArray countedString(const QString &s, bool unicode) {
  QByteArray b(2, '\0');
  putU16(b, 0, s.size());
  return b + (unicode ? QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2)
                      : s.toLatin1());
}

TEST(ShellLink, PublishedExampleGivesItsTarget) {
  EXPECT_EQ(ShellLinkTargetPathFromFile(fixtureDir() + "microsoft_example.lnk"), "C:\\test\\a.txt");
}

TEST(ShellLink, RealWorldLinks) {
  const struct {
    const char *file;
    QString target;
  } cases[] = {
      {"sample.lnk", "C:\\Users\\Jonathan\\AppData\\Roaming\\.minecraft"},
      {"sample2.lnk", "C:\\Users\\TEMP\\AppData\\Roaming\\.minecraft"},
      // No LinkInfo: the relative path of the string data is all there is.
      {"broken_link_info.lnk", "..\\..\\..\\..\\..\\..\\Program Files\\xt\\xt.exe"},
      // A link on a share: the UNC name joined to the common path suffix.
      {"network_info.lnk",
       QString::fromUtf8("\\\\10.0.0.150\\LMmetal\\A - LM METAL LIFT\\01.OBCHOD - BROŽURY - "
                         "Prodejní a technické informace o produktech\\ETN\\ETN-Katalog-ENG\\"
                         "Katalog ETN 10_2017\\Lift-programme\\ETN-lift programme 2017.pdf")},
      // Links to shell objects carry no file system path at all.
      {"sample3.lnk", ""},
      {"unknown_target.lnk", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ShellLinkTargetPathFromFile(fixtureDir() + c.file), c.target) << c.file;
}

TEST(ShellLink, LinkInfoForms) {
  const struct {
    const char *name;
    Info info;
    QString expected;
  } cases[] = {
      {"LocalBaseThenSuffix", {"C:\\dir\\", "a.txt", {}, {}, {}}, "C:\\dir\\a.txt"},
      {"NetworkPreferredOverLocal",
       {"Z:\\", "docs\\b.txt", "\\\\srv\\share", {}, {}},
       "\\\\srv\\share\\docs\\b.txt"},
      {"NetworkShareAlone", {{}, {}, "\\\\srv\\share", {}, {}}, "\\\\srv\\share"},
      {"UnicodePreferred",
       {"C:\\?", {}, {}, QString::fromUtf8("C:\\Ünï\\漢字"), QString::fromUtf8("\\ß.txt")},
       QString::fromUtf8("C:\\Ünï\\漢字\\ß.txt")},
      {"LongHeaderWithoutUnicodeStrings", {"C:\\x", {}, {}, QString(""), {}}, "C:\\x"},
      {"AnsiIsWindows1252", {"C:\\\x80\xE9", {}, {}, {}, {}}, QString::fromUtf8("C:\\€é")},
      {"NoPath", {{}, {}, {}, {}, {}}, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ShellLinkTargetPath(header(0x2) + linkInfo(c.info)), c.expected) << c.name;
}

TEST(ShellLink, RelativePathFromStringData) {
  const QString rel = QString::fromUtf8("..\\Dökumente\\a.txt");
  for (bool unicode : {true, false}) {
    // Flag 0x1 adds the ID list below, and three string flags add the name, relative path and
    // arguments, so the parser must skip the name to reach the path. 0x80 switches to UTF-16.
    const quint32 flags = 0x1 | 0x4 | 0x8 | 0x20 | (unicode ? 0x80 : 0);
    const QByteArray idList = QByteArray("\x02\x00\x00\x00", 4); // size, then the terminator
    const QByteArray link = header(flags) + idList + countedString("A name", unicode) +
                            countedString(rel, unicode) + countedString("--args", unicode);
    EXPECT_EQ(ShellLinkTargetPath(link), rel) << unicode;
    // Cut inside the relative path: nothing is read beyond the end.
    EXPECT_EQ(ShellLinkTargetPath(link.left(link.size() - 14 * (unicode ? 2 : 1))), "");
  }
}

TEST(ShellLink, CutsAtMaxPath) {
  const QByteArray longPath = "C:\\" + QByteArray(400, 'p');
  const QString target = ShellLinkTargetPath(header(0x2) + linkInfo({longPath, {}, {}, {}, {}}));
  // "C:\\" plus 400 'p' is 403 bytes; only the first 260 characters are kept.
  EXPECT_EQ(target, QString::fromLatin1(longPath.left(260)));
}

TEST(ShellLink, RejectsWhatIsNoShellLink) {
  const QByteArray good = header(0x2) + linkInfo({"C:\\a", {}, {}, {}, {}});
  ASSERT_EQ(ShellLinkTargetPath(good), "C:\\a");
  QByteArray wrongSize = good;
  // The header's own size field must be exactly 0x4C.
  putU32(wrongSize, 0, 0x4D);
  QByteArray wrongClsid = good;
  // Offset 19 is the last byte of the class identifier.
  wrongClsid[19] = 0x47;
  QByteArray hugeInfo = good;
  putU32(hugeInfo, 0x4C, 0xFFFFFFFF);
  QByteArray offsetOutside = good;
  // 0x4C + 16 is LinkInfo's local base path offset, which here points far past the buffer.
  putU32(offsetOutside, 0x4C + 16, 0x7FFFFFF0);
  // Flag 0x3 adds an ID list whose 16-bit size claims 0xFFFF bytes, far more than follow.
  QByteArray hugeIdList =
      header(0x3) + QByteArray("\xFF\xFF", 2) + linkInfo({"C:\\a", {}, {}, {}, {}});
  for (const QByteArray &bad : {QByteArray(), QByteArray("L"), header(0x2), wrongSize, wrongClsid,
                                hugeInfo, offsetOutside, hugeIdList, QByteArray(4096, '\0')})
    EXPECT_EQ(ShellLinkTargetPath(bad), "");
}

TEST(ShellLink, NeverReadsOutsideTheBuffer) {
  // Every prefix of every real link, then damaged copies and noise behind a
  // valid header: all must come back without a crash (and clean under a
  // sanitizer build).
  for (const QString &name : fixtureNames()) {
    const QByteArray data = readFixture(name);
    ASSERT_FALSE(data.isEmpty()) << qPrintable(name);
    // Every cut through the structures, then a sample of the long tails.
    for (qsizetype n = 0; n <= data.size(); n += n < 4096 ? 1 : 97) {
      // A copy, so that the parser sees a buffer that really ends there.
      const QByteArray prefix(data.constData(), n);
      const QString target = ShellLinkTargetPath(prefix);
      // Whatever a truncated buffer yields, the result stays within the 260-character cap.
      EXPECT_LE(target.size(), 260);
    }
  }
  // A fixed seed makes every damaged copy the same on each run, so a failure can be repeated.
  QRandomGenerator rng(20240601);
  for (const QString &name : fixtureNames()) {
    const QByteArray data = readFixture(name);
    for (int round = 0; round < 300; ++round) {
      QByteArray damaged(data.constData(), data.size());
      const int flips = 1 + rng.bounded(8);
      for (int i = 0; i < flips; ++i)
        damaged[rng.bounded(int(qMin<qsizetype>(damaged.size(), 2048)))] = char(rng.bounded(256));
      EXPECT_LE(ShellLinkTargetPath(damaged).size(), 260);
    }
  }
  for (int round = 0; round < 2000; ++round) {
    QByteArray noise(rng.bounded(600), '\0');
    for (char &c : noise)
      c = char(rng.bounded(256));
    // A valid header with random flags gets the noise past the header checks and into the
    // structure parsing.
    EXPECT_LE(ShellLinkTargetPath(header(rng.generate()) + noise).size(), 260);
  }
}

} // namespace
