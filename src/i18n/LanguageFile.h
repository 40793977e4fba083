#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// A language file held in memory for one translation. Unlike the settings
// file, a value is kept exactly as written after the first '=' (leading and
// trailing blanks are part of some messages); only a trailing '\r' goes.
// Section and key names are trimmed; look-ups by name ignore case, the first
// of two equal names wins. Lines that are neither a section header nor hold
// a '=' after a non-empty key are ignored. Text is UTF-8 (Latin-1 for a line
// that is not valid UTF-8, so a hand-edited file keeps its accents).
class LanguageFile {
public:
  LanguageFile() = default;
  explicit LanguageFile(const QString &path); // a missing file reads as empty

  void parse(const QByteArray &text);
  // The value of `key` in `section`, both without case; `def` when missing.
  QString readString(const QString &section, const QString &key, const QString &def) const;
  int readInteger(const QString &section, const QString &key, int def) const;
  bool valueExists(const QString &section, const QString &key) const;
  // The key names of a section, in file order (spelling as written).
  QStringList keys(const QString &section) const;
  // The value of the key written exactly as `key` (case counts); `def` when
  // there is none.
  QString exactValue(const QString &section, const QString &key, const QString &def) const;

private:
  struct Section {
    QString name;
    QVector<QPair<QString, QString>> entries;
  };
  const Section *find(const QString &section) const;
  QVector<Section> m_sections;
  // Case-folded name -> position in m_sections: a file of many thousand
  // sections must not cost a scan of all of them per header.
  QHash<QString, qsizetype> m_index;
};
