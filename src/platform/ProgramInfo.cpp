/*
 * Answers the two informational switches: requested() looks only at the first argument, and the
 * caller prints helpText() or versionText() for Help or Version.
 */
#include "platform/ProgramInfo.h"

#include "KovraVersion.h"

#include <QtGlobal>

ProgramInfo::Request ProgramInfo::requested(const QStringList &args) {
  if (args.isEmpty())
    return Request::None;
  // A switch in any later position is not looked at and yields None.
  const QString &first = args.first();
  if (first == QLatin1String("--help") || first == QLatin1String("-h"))
    return Request::Help;
  if (first == QLatin1String("--version"))
    return Request::Version;
  return Request::None;
}

// The usage text is fixed English, not taken from Messages.
QString ProgramInfo::helpText() {
  return QStringLiteral(
      "Usage: kovra-browser [ADDRESS | FILE]...\n"
      "\n"
      "Opens each address or file as a tab. A file may be a page, an Internet\n"
      "shortcut (.url), a Windows shortcut (.lnk) or a desktop entry (.desktop).\n"
      "An argument that starts with '*' opens its page locked. When the browser\n"
      "is already running, the addresses go to its window.\n"
      "\n"
      "  -h, --help     show this help and exit\n"
      "      --version  show the version and exit\n"
      "  /x             give up being the default browser and exit\n"
      "\n"
      "Settings, favorites, groups and history live in $KOVRA_HOME when set, else\n"
      "beside the program when a Browser.ini is there (a portable copy), else in\n"
      "$XDG_CONFIG_HOME/kovra-browser (~/.config/kovra-browser).\n");
}

QString ProgramInfo::versionText(const QString &engineVersion) {
  // KOVRA_PRODUCT must be a string literal, since it is joined with the rest at compile time; the
  // caller supplies the engine version.
  return QStringLiteral(KOVRA_PRODUCT "\nQt %1, page engine %2\n")
      .arg(QString::fromLatin1(qVersion()), engineVersion);
}
