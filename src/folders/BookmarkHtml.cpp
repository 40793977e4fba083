#include "folders/BookmarkHtml.h"

#include "folders/FolderPaths.h"
#include "folders/InternetShortcut.h"
#include "settings/CappedRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocumentFragment>

#include <algorithm>
#include <optional>

namespace BookmarkHtml {

namespace {

// Far deeper than any real bookmark file nests its folders.
constexpr qsizetype kMaxDepth = 64;

// Bookmark files are written by many hands: tags in any case, attributes
// quoted or not, entities in titles.
QString attribute(const QString &tag, const QString &name) {
  const QRegularExpression re(
      QStringLiteral("\\b%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name),
      QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(tag);
  if (!m.hasMatch())
    return QString();
  for (int i = 1; i <= 3; ++i)
    if (m.capturedStart(i) >= 0)
      return m.captured(i);
  return QString();
}

// The character references an attribute value may hold; an unknown one
// stays as written.
QString decodeEntities(const QString &text) {
  static const QRegularExpression ref(QStringLiteral("&(#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z]+);"));
  static const QHash<QString, QString> named{{QStringLiteral("amp"), QStringLiteral("&")},
                                             {QStringLiteral("lt"), QStringLiteral("<")},
                                             {QStringLiteral("gt"), QStringLiteral(">")},
                                             {QStringLiteral("quot"), QStringLiteral("\"")},
                                             {QStringLiteral("apos"), QStringLiteral("'")}};
  QString out;
  qsizetype at = 0;
  auto it = ref.globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    out += text.mid(at, m.capturedStart() - at);
    at = m.capturedEnd();
    const QString name = m.captured(1);
    if (name.startsWith(QLatin1Char('#'))) {
      bool ok = false;
      const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                            ? name.mid(2).toUInt(&ok, 16)
                            : name.mid(1).toUInt(&ok, 10);
      if (ok && code > 0 && code <= 0x10FFFF) {
        out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
        continue;
      }
    } else if (named.contains(name)) {
      out += named.value(name);
      continue;
    }
    out += m.captured(0);
  }
  return out + text.mid(at);
}

QString decode(const QString &text) {
  QString t = text;
  t.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QString());
  return QTextDocumentFragment::fromHtml(t).toPlainText().simplified();
}

QString escape(const QString &text) {
  return text.toHtmlEscaped();
}

void writeLevel(const QList<Node> &nodes, int depth, QString &out) {
  const QString pad(depth * 4, QLatin1Char(' '));
  for (const Node &n : nodes) {
    if (n.isFolder()) {
      out += pad + QStringLiteral("<DT><H3") +
             (n.toolbar ? QStringLiteral(" PERSONAL_TOOLBAR_FOLDER=\"true\"") : QString()) +
             QLatin1Char('>') + escape(n.title) + QStringLiteral("</H3>\n");
      out += pad + QStringLiteral("<DL><p>\n");
      writeLevel(n.children, depth + 1, out);
      out += pad + QStringLiteral("</DL><p>\n");
    } else {
      out += pad + QStringLiteral("<DT><A HREF=\"") + escape(n.url) + QStringLiteral("\">") +
             escape(n.title) + QStringLiteral("</A>\n");
    }
  }
}

bool isShortcut(const QFileInfo &fi) {
  return fi.isFile() && fi.suffix().compare(QLatin1String("url"), Qt::CaseInsensitive) == 0;
}

} // namespace

QList<Node> Parse(const QString &html) {
  // Only the tags that build the tree matter; the text between an <A> or
  // <H3> and its end tag is the title.
  static const QRegularExpression token(QStringLiteral("<(/?)(DL|H3|A)\\b([^>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
  QList<Node> root;
  QList<QList<Node> *> stack{&root};
  // Lists opened deeper than kMaxDepth, read into the deepest folder: the
  // tree is walked recursively on export, import and when it goes, so a
  // file of endless nesting must not make it endless.
  int flattened = 0;
  // The folder whose <DL> comes next, kept until it opens.
  std::optional<Node> pendingFolder;
  bool sawList = false;
  auto it = token.globalMatch(html);
  while (it.hasNext()) {
    const auto m = it.next();
    const bool closing = !m.captured(1).isEmpty();
    const QString name = m.captured(2).toUpper();
    if (name == QLatin1String("DL")) {
      if (closing) {
        if (flattened > 0)
          --flattened;
        else if (stack.size() > 1)
          stack.removeLast();
        continue;
      }
      if (!sawList) {
        // The outermost list is the file's own, not a folder.
        sawList = true;
        pendingFolder.reset();
        continue;
      }
      if (stack.size() > kMaxDepth) {
        ++flattened;
        pendingFolder.reset();
        continue;
      }
      // Only the innermost open list grows, so the pointers to the lists
      // around it stay valid.
      QList<Node> *level = stack.last();
      level->append(pendingFolder.value_or(Node{}));
      pendingFolder.reset();
      stack.append(&level->last().children);
      continue;
    }
    if (closing)
      continue;
    // The title ends before the next tag of the tree, which is its end tag
    // in a well-formed file: an end tag left out takes no one else's title,
    // and a file of a million of them is not read a million times over.
    const qsizetype start = m.capturedEnd(0);
    const QString endTag = QStringLiteral("</") + m.captured(2);
    const qsizetype next = it.hasNext() ? it.peekNext().capturedStart(0) : html.size();
    const qsizetype reach = std::min(html.size(), next + endTag.size());
    const qsizetype end =
        QStringView(html).sliced(start, reach - start).indexOf(endTag, 0, Qt::CaseInsensitive);
    const QString title = decode(html.mid(start, end < 0 ? 0 : end));
    if (name == QLatin1String("H3")) {
      Node folder;
      folder.title = title;
      folder.toolbar =
          attribute(m.captured(3), QStringLiteral("PERSONAL_TOOLBAR_FOLDER")).toLower() ==
          QLatin1String("true");
      pendingFolder = folder;
    } else if (sawList) {
      Node mark;
      // Attribute values carry entities as text does ("&amp;" in queries).
      mark.url = decodeEntities(attribute(m.captured(3), QStringLiteral("HREF"))).trimmed();
      mark.title = title.isEmpty() ? mark.url : title;
      if (!mark.url.isEmpty())
        stack.last()->append(mark);
    }
  }
  return root;
}

QString Write(const QList<Node> &top, const QString &heading) {
  QString out = QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                               "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                               "charset=UTF-8\">\n");
  out += QStringLiteral("<TITLE>") + escape(heading) + QStringLiteral("</TITLE>\n");
  out += QStringLiteral("<H1>") + escape(heading) + QStringLiteral("</H1>\n<DL><p>\n");
  writeLevel(top, 1, out);
  out += QStringLiteral("</DL><p>\n");
  return out;
}

QList<Node> ReadFavorites(const QString &folder) {
  QList<Node> out;
  const QDir dir(folder);
  const QString links = GetLinksFolderName();
  const QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                                  QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo &fi : entries) {
    if (fi.isDir()) {
      Node sub;
      sub.title = fi.fileName();
      sub.toolbar = fi.fileName().compare(links, Qt::CaseInsensitive) == 0 &&
                    QDir(folder) == QDir(GetFavoritesPath());
      sub.children = ReadFavorites(fi.filePath());
      out.append(sub);
    } else if (isShortcut(fi)) {
      Node mark;
      mark.title = fi.completeBaseName();
      mark.url = InternetShortcut::ReadUrl(fi.filePath());
      if (!mark.url.isEmpty())
        out.append(mark);
    }
  }
  return out;
}

int WriteFavorites(const QList<Node> &top, const QString &folder, const QString &linksName) {
  int written = 0;
  for (const Node &n : top) {
    if (n.isFolder()) {
      const QString name = n.toolbar ? linksName : InternetShortcut::SafeFileName(n.title);
      const QString sub =
          folder + QLatin1Char('/') + (name.isEmpty() ? QStringLiteral("untitled") : name);
      QDir().mkpath(sub);
      written += WriteFavorites(n.children, sub, linksName);
    } else {
      const QString path = InternetShortcut::UniqueShortcutName(folder + QLatin1Char('/'), n.title,
                                                                QStringLiteral(".url"));
      written += InternetShortcut::Write(path, n.url) ? 1 : 0;
    }
  }
  return written;
}

bool ExportFavorites(const QString &favoritesFolder, const QString &file) {
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly))
    return false;
  out.write(Write(ReadFavorites(favoritesFolder)).toUtf8());
  return out.commit();
}

bool ImportFavorites(const QString &file, const QString &favoritesFolder, int *written) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly))
    return false;
  // Bookmark files are far smaller; a bigger one is not one.
  const QString html = QString::fromUtf8(ReadCapped(in, 64 * 1024 * 1024));
  if (!html.contains(QLatin1String("<DL"), Qt::CaseInsensitive))
    return false;
  const int n = WriteFavorites(Parse(html), favoritesFolder, GetLinksFolderName());
  if (written)
    *written = n;
  return true;
}

} // namespace BookmarkHtml
