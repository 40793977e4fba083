#include "FuzzInput.h"

#include "i18n/LanguageFile.h"
#include "i18n/Messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray input = fuzz::bytes(data, size);
  LanguageFile file(fuzz::scratchFile(QStringLiteral("fuzz.ini"), input));

  // What loading a language does: every message from "Consts", the name and
  // search page from "Info", the captions of a form by exact key.
  for (const QByteArray &key : Messages::keys())
    file.readString(QStringLiteral("Consts"), QString::fromLatin1(key),
                    Messages::text(key.constData()));
  file.readString(QStringLiteral("Info"), QStringLiteral("Language"), QString());
  file.readString(QStringLiteral("Info"), QStringLiteral("SearchHtmlFile"), QString());
  for (const QString &section : {QStringLiteral("FrmMain"), QStringLiteral("Info")}) {
    for (const QString &key : file.keys(section)) {
      file.exactValue(section, key, QString());
      file.readInteger(section, key, 0);
      if (!file.valueExists(section, key))
        fuzz::fail("a listed key does not exist");
    }
  }

  // Sections named in the input itself, however odd their names.
  LanguageFile memory;
  memory.parse(input);
  for (const QByteArray &line : input.split('\n')) {
    if (!line.startsWith('['))
      continue;
    const QString section = QString::fromUtf8(line.mid(1, line.indexOf(']') - 1));
    for (const QString &key : memory.keys(section))
      memory.readString(section, key, QString());
  }
  return 0;
}
