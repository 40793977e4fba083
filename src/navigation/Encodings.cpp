/*
 * Holds the encoding choices offered for pages and compares encoding names. aliases maps each
 * known label, lowercase, to the single name the engine uses, and CanonicalName and SameCharset
 * look names up there. FixedItems are the fixed encoding actions, EngineEncodings the full list,
 * and MoreMenu filters that list, sorts it by label and puts an empty entry between groups of
 * labels that share the text before the parenthesis.
 */
#include "navigation/Encodings.h"

#include <QHash>

#include <algorithm>

namespace {
// Pages name an encoding by any of several labels; the engine answers with
// one name per encoding. Only labels that differ from that name in more than
// letter case are listed.
const QHash<QString, QString> &aliases() {
  // Built once, on first call; keys are lowercase labels and values the engine's names, so a
  // lookup must lowercase its text first, as CanonicalName does.
  static const QHash<QString, QString> table = [] {
    QHash<QString, QString> t;
    // Each canonical name is also entered under its own lowercase spelling, so "utf-8" finds
    // "UTF-8" without being listed; a label entered twice keeps the later canonical name, since
    // insert replaces.
    const auto add = [&t](const char *canonical, std::initializer_list<const char *> labels) {
      for (const char *label : labels)
        t.insert(QString::fromLatin1(label), QString::fromLatin1(canonical));
      t.insert(QString::fromLatin1(canonical).toLower(), QString::fromLatin1(canonical));
    };
    add("UTF-8",
        {"unicode-1-1-utf-8", "utf8", "unicode11utf8", "unicode20utf8", "x-unicode20utf8"});
    add("IBM866", {"866", "cp866", "csibm866"});
    add("ISO-8859-2", {"csisolatin2", "iso-ir-101", "iso8859-2", "iso88592", "iso_8859-2",
                       "iso_8859-2:1987", "l2", "latin2"});
    add("ISO-8859-3",
        {"csisolatin3", "iso-ir-109", "iso8859-3", "iso88593", "iso_8859-3", "l3", "latin3"});
    add("ISO-8859-4",
        {"csisolatin4", "iso-ir-110", "iso8859-4", "iso88594", "iso_8859-4", "l4", "latin4"});
    add("ISO-8859-5",
        {"csisolatincyrillic", "cyrillic", "iso-ir-144", "iso8859-5", "iso88595", "iso_8859-5"});
    add("ISO-8859-6",
        {"arabic", "asmo-708", "csiso88596e", "csiso88596i", "csisolatinarabic", "ecma-114",
         "iso-8859-6-e", "iso-8859-6-i", "iso-ir-127", "iso8859-6", "iso88596", "iso_8859-6"});
    add("ISO-8859-7", {"csisolatingreek", "ecma-118", "elot_928", "greek", "greek8", "iso-ir-126",
                       "iso8859-7", "iso88597", "iso_8859-7", "sun_eu_greek"});
    add("ISO-8859-8", {"csiso88598e", "csisolatinhebrew", "hebrew", "iso-8859-8-e", "iso-ir-138",
                       "iso8859-8", "iso88598", "iso_8859-8", "visual"});
    add("ISO-8859-8-I", {"csiso88598i", "logical"});
    add("ISO-8859-10", {"csisolatin6", "iso-ir-157", "iso8859-10", "iso885910", "l6", "latin6"});
    add("ISO-8859-13", {"iso8859-13", "iso885913"});
    add("ISO-8859-14", {"iso8859-14", "iso885914"});
    add("ISO-8859-15", {"csisolatin9", "iso8859-15", "iso885915", "iso_8859-15", "l9"});
    // An empty list still enters the name itself, which makes lookups of "ISO-8859-16" and
    // "GB18030" work in any case.
    add("ISO-8859-16", {});
    add("KOI8-R", {"cskoi8r", "koi", "koi8", "koi8_r"});
    add("KOI8-U", {"koi8-ru"});
    add("macintosh", {"csmacintosh", "mac", "x-mac-roman"});
    add("windows-874", {"dos-874", "iso-8859-11", "iso8859-11", "iso885911", "tis-620"});
    add("windows-1250", {"cp1250", "x-cp1250"});
    add("windows-1251", {"cp1251", "x-cp1251"});
    // Example: "latin1", "ascii" and "iso-8859-1" all map to windows-1252, so
    // SameCharset("ISO-8859-1", "windows-1252") holds.
    add("windows-1252", {"ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819",
                         "iso-8859-1", "iso-ir-100", "iso8859-1", "iso88591", "iso_8859-1",
                         "iso_8859-1:1987", "l1", "latin1", "us-ascii", "x-cp1252"});
    add("windows-1253", {"cp1253", "x-cp1253"});
    add("windows-1254", {"cp1254", "csisolatin5", "iso-8859-9", "iso-ir-148", "iso8859-9",
                         "iso88599", "iso_8859-9", "l5", "latin5", "x-cp1254"});
    add("windows-1255", {"cp1255", "x-cp1255"});
    add("windows-1256", {"cp1256", "x-cp1256"});
    add("windows-1257", {"cp1257", "x-cp1257"});
    add("windows-1258", {"cp1258", "x-cp1258"});
    add("x-mac-cyrillic", {"x-mac-ukrainian"});
    add("GBK", {"chinese", "csgb2312", "csiso58gb231280", "gb2312", "gb_2312", "gb_2312-80",
                "iso-ir-58", "x-gbk"});
    add("gb18030", {});
    add("Big5", {"big5-hkscs", "cn-big5", "csbig5", "x-x-big5"});
    add("EUC-JP", {"cseucpkdfmtjapanese", "x-euc-jp"});
    add("ISO-2022-JP", {"csiso2022jp"});
    add("Shift_JIS",
        {"csshiftjis", "ms932", "ms_kanji", "shift-jis", "sjis", "windows-31j", "x-sjis"});
    add("EUC-KR", {"cseuckr", "csksc56011987", "iso-ir-149", "korean", "ks_c_5601-1987",
                   "ks_c_5601-1989", "ksc5601", "ksc_5601", "windows-949"});
    add("UTF-16BE", {"unicodefffe"});
    add("UTF-16LE", {"csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff", "utf-16"});
    return t;
  }();
  return table;
}
} // namespace

const QList<Encodings::FixedItem> &Encodings::FixedItems() {
  // The three fixed encodings are given by labels rather than engine names: CanonicalName turns
  // "iso-8859-1", "gb2312" and "big5" into windows-1252, GBK and Big5, so they equal the engine's
  // names only through SameCharset.
  static const QList<FixedItem> items = {
      {"actView_Encode_Auto", "Auto-Select", kAutoDetect},
      {"actView_Encode_English", "Western European (Windows)", "iso-8859-1"},
      {"actView_Encode_GB2312", "Simplified Chinese(GB2312)", "gb2312"},
      {"actView_Encode_Big5", "Traditional Chinese", "big5"},
  };
  return items;
}

// Labels drive MoreMenu's sorting and grouping; each name is one of the aliases table's canonical
// names, so CanonicalName maps it to itself.
const QList<Encodings::Entry> &Encodings::EngineEncodings() {
  // What the engine decodes when a page names it. Its stand-in decoders
  // ("replacement", "x-user-defined") are left out: no page is meant to be
  // read in them.
  static const QList<Entry> list = {
      {QStringLiteral("Unicode (UTF-8)"), QStringLiteral("UTF-8")},
      {QStringLiteral("Unicode (UTF-16 Big-Endian)"), QStringLiteral("UTF-16BE")},
      {QStringLiteral("Unicode (UTF-16 Little-Endian)"), QStringLiteral("UTF-16LE")},
      {QStringLiteral("Cyrillic (DOS)"), QStringLiteral("IBM866")},
      {QStringLiteral("Cyrillic (ISO-8859-5)"), QStringLiteral("ISO-8859-5")},
      {QStringLiteral("Cyrillic (KOI8-R)"), QStringLiteral("KOI8-R")},
      {QStringLiteral("Cyrillic (KOI8-U)"), QStringLiteral("KOI8-U")},
      {QStringLiteral("Cyrillic (Mac)"), QStringLiteral("x-mac-cyrillic")},
      {QStringLiteral("Cyrillic (Windows)"), QStringLiteral("windows-1251")},
      {QStringLiteral("Central European (ISO-8859-2)"), QStringLiteral("ISO-8859-2")},
      {QStringLiteral("Central European (Windows)"), QStringLiteral("windows-1250")},
      {QStringLiteral("Latin 3 (ISO-8859-3)"), QStringLiteral("ISO-8859-3")},
      {QStringLiteral("Latin 9 (ISO-8859-15)"), QStringLiteral("ISO-8859-15")},
      {QStringLiteral("Baltic (ISO-8859-4)"), QStringLiteral("ISO-8859-4")},
      {QStringLiteral("Baltic (ISO-8859-13)"), QStringLiteral("ISO-8859-13")},
      {QStringLiteral("Baltic (Windows)"), QStringLiteral("windows-1257")},
      {QStringLiteral("Arabic (ISO-8859-6)"), QStringLiteral("ISO-8859-6")},
      {QStringLiteral("Arabic (Windows)"), QStringLiteral("windows-1256")},
      {QStringLiteral("Greek (ISO-8859-7)"), QStringLiteral("ISO-8859-7")},
      {QStringLiteral("Greek (Windows)"), QStringLiteral("windows-1253")},
      {QStringLiteral("Hebrew (ISO-8859-8 Visual)"), QStringLiteral("ISO-8859-8")},
      {QStringLiteral("Hebrew (ISO-8859-8-I)"), QStringLiteral("ISO-8859-8-I")},
      {QStringLiteral("Hebrew (Windows)"), QStringLiteral("windows-1255")},
      {QStringLiteral("Nordic (ISO-8859-10)"), QStringLiteral("ISO-8859-10")},
      {QStringLiteral("Celtic (ISO-8859-14)"), QStringLiteral("ISO-8859-14")},
      {QStringLiteral("Romanian (ISO-8859-16)"), QStringLiteral("ISO-8859-16")},
      {QStringLiteral("Thai (Windows)"), QStringLiteral("windows-874")},
      {QStringLiteral("Turkish (Windows)"), QStringLiteral("windows-1254")},
      {QStringLiteral("Vietnamese (Windows)"), QStringLiteral("windows-1258")},
      {QStringLiteral("Western European (Mac)"), QStringLiteral("macintosh")},
      {QStringLiteral("Western European (Windows)"), QStringLiteral("windows-1252")},
      {QStringLiteral("Chinese Simplified (GBK)"), QStringLiteral("GBK")},
      {QStringLiteral("Chinese Simplified (GB18030)"), QStringLiteral("gb18030")},
      {QStringLiteral("Chinese Traditional (Big5)"), QStringLiteral("Big5")},
      {QStringLiteral("Japanese (EUC)"), QStringLiteral("EUC-JP")},
      {QStringLiteral("Japanese (JIS)"), QStringLiteral("ISO-2022-JP")},
      {QStringLiteral("Japanese (Shift-JIS)"), QStringLiteral("Shift_JIS")},
      {QStringLiteral("Korean (EUC)"), QStringLiteral("EUC-KR")},
  };
  return list;
}

bool Encodings::ShownInMore(const Entry &entry) {
  // Rejects empty names (the separators MoreMenu inserts), names holding '$', and any containing
  // kAutoDetect, so the auto entry and old separators do not reach the sorted list.
  return !entry.name.isEmpty() && !entry.name.contains(QLatin1Char('$')) &&
         !entry.name.contains(QLatin1String(kAutoDetect));
}

QString Encodings::Group(const QString &label) {
  // Example: "Cyrillic (KOI8-R)" gives "Cyrillic"; a label without a parenthesis is its own group,
  // trimmed.
  const qsizetype paren = label.indexOf(QLatin1Char('('));
  return (paren < 0 ? label : label.left(paren)).trimmed();
}

QList<Encodings::Entry> Encodings::MoreMenu(const QList<Entry> &all) {
  QList<Entry> kept;
  std::copy_if(all.begin(), all.end(), std::back_inserter(kept), ShownInMore);
  // stable_sort keeps the input order for equal labels; QString's < compares code units, so the
  // order is case-sensitive, with capitals before lowercase letters.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const Entry &a, const Entry &b) { return a.label < b.label; });
  QList<Entry> menu;
  for (const Entry &e : kept) {
    // Groups merge only when adjacent, which the sort provides. Example: "Chinese Simplified
    // (GB18030)" after "Central European (Windows)" starts a new group, so an empty Entry goes
    // between them, while "(GBK)" follows it in the same group.
    if (!menu.isEmpty() && Group(menu.last().label) != Group(e.label))
      menu.append(Entry{});
    menu.append(e);
  }
  return menu;
}

QString Encodings::CanonicalName(const QString &name) {
  // Trims, then looks up in lowercase; an unknown name comes back trimmed in its own case.
  // Example: " Latin1 " gives windows-1252, "X-Foo" gives "X-Foo".
  const QString label = name.trimmed();
  return aliases().value(label.toLower(), label);
}

bool Encodings::SameCharset(const QString &a, const QString &b) {
  // An empty a matches nothing, even an empty b. Names the table lacks compare case-sensitively,
  // so "x-foo" and "X-FOO" differ.
  return !a.isEmpty() && CanonicalName(a) == CanonicalName(b);
}
