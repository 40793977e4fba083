#include "FuzzInput.h"

#include "settings/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray input = fuzz::bytes(data, size);
  IniFile ini;
  ini.parse(input);
  for (const QString &section : ini.sections()) {
    for (const QString &key : ini.keys(section)) {
      ini.readString(section, key, QString());
      ini.readBool(section, key, false);
      ini.readInteger(section, key, -1);
      ini.readInt64(section, key);
    }
  }

  // Saving what was read and reading it back changes nothing more: the
  // second save equals the first, so a file never drifts from save to save.
  const QByteArray saved = ini.serialize();
  IniFile again;
  again.parse(saved);
  if (again.serialize() != saved)
    fuzz::fail("a saved INI file reads back differently");

  // Writers keep what they do not write, on whatever the file held.
  const QString text = QString::fromUtf8(input.left(64));
  const QStringList sections = ini.sections();
  const QString section = sections.isEmpty() ? QStringLiteral("Main") : sections.first();
  ini.writeString(section, text, text);
  ini.writeString(text, QStringLiteral("Key"), text);
  ini.writeInteger(section, QStringLiteral("Number"), 42);
  if (ini.valueExists(section, QStringLiteral("Number")) &&
      ini.readInteger(section, QStringLiteral("Number"), 0) != 42)
    fuzz::fail("a written integer reads back differently");
  ini.deleteKey(section, text);
  ini.eraseSection(text);

  // The same bytes from a file, saved whole beside it.
  IniFile fromFile(fuzz::scratchFile(QStringLiteral("fuzz.ini"), input));
  if (fromFile.serialize() != saved)
    fuzz::fail("a file reads differently from the same bytes in memory");
  fromFile.save();
  return 0;
}
