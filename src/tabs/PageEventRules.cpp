/*
 * Turns page locations and status texts into what the address box and status bar show, and builds
 * the blank-page panel as HTML. File addresses are decoded through a byte buffer, so multibyte
 * UTF-8 escapes come out as single characters.
 */
#include "tabs/PageEventRules.h"

#include "platform/ValidUrl.h"

#include "KovraVersion.h"

namespace {
// The product's web site, linked from the blank-page panel.
const char kProductSite[] = "https://kovra-browser.example/";
const char kVersion[] = KOVRA_VERSION;

// Gives the value of one hex digit in either case, and -1 for anything else; 'B' gives 11.
int hexValue(QChar c) {
  const ushort u = c.unicode();
  if (u >= '0' && u <= '9')
    return u - '0';
  if (u >= 'a' && u <= 'f')
    return u - 'a' + 10;
  if (u >= 'A' && u <= 'F')
    return u - 'A' + 10;
  return -1;
}

// Every %XX decoded as UTF-8 bytes; null when an escape is malformed.
QString percentDecoded(const QString &text) {
  // Bytes are gathered, not characters, so an escape pair such as %C3%A9 becomes the two bytes of
  // one UTF-8 character, decoded together at the end.
  QByteArray out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('%')) {
      out += QString(text[i]).toUtf8();
      continue;
    }
    // A '%' within two characters of the end reads as -1, and the whole result is null rather than
    // half decoded.
    const int hi = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
    const int lo = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
    if (hi < 0 || lo < 0)
      return QString();
    out += char(hi * 16 + lo);
    i += 2;
  }
  return QString::fromUtf8(out);
}
} // namespace

QString PageEventRules::DisplayAddress(const QString &location) {
  if (!location.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
    return location;
  const QString decoded = percentDecoded(location);
  QString path = (decoded.isNull() ? location : decoded).mid(7);
  int slashes = 0;
  while (slashes < path.size() && path[slashes] == QLatin1Char('/'))
    ++slashes;
  return QLatin1Char('/') + path.mid(slashes);
}

bool PageEventRules::StatusTextShown(const QString &text, bool disableTextEffect) {
  if (!disableTextEffect || text.isEmpty())
    return true;
  // A text without a colon can have no scheme, so it is refused before the URL check.
  return text.contains(QLatin1Char(':')) && IsValidURL(text);
}

QString PageEventRules::BlankPageHtml(qint64 popupsBlocked) {
  const QString label = QStringLiteral("font: bold 7pt Verdana; color: #003366");
  const QString value = QStringLiteral("font: bold 7pt Verdana; color: #000000");
  const auto row = [&](const QString &name, const QString &v) {
    // All four values are put in during one pass, so a '%' inside a value is never taken for a
    // placeholder.
    return QStringLiteral("<tr><td style='%1'>%2&nbsp;&nbsp;</td>"
                          "<td align='right' style='%3'>%4</td></tr>")
        .arg(label, name, value, v);
  };
  return QStringLiteral(
             "<table border='0' cellspacing='0' cellpadding='4' style='position: absolute; "
             "left: 0; top: 0; width: 100%; height: 100%'>"
             "<tr><td align='right' valign='top'><a href='%1' style='font: bold 16pt Verdana; "
             "color: #003366; text-decoration: none'>Kovra Browser</a></td></tr>"
             "<tr><td align='right' valign='bottom'><table border='0' cellspacing='0'>%2%3"
             "</table></td></tr></table>")
      .arg(QLatin1String(kProductSite), row(QStringLiteral("Version:"), QLatin1String(kVersion)),
           row(QStringLiteral("Popups Blocked:"), QString::number(popupsBlocked)));
}
