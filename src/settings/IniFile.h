#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// An INI document held in memory. Section and key names compare without case
// but keep the spelling they were first written with; sections and keys keep
// their file order, and writing a key changes only that key, so every writer
// keeps what it does not write. Text is UTF-8.
//
// Reading: "[Name]" opens a section (the name ends at the first ']'); a
// "key=value" line splits at the first '='; names and values are trimmed of
// surrounding blanks, so a value cannot start or end with one. Lines ending in
// "\r\n" read like "\n". A line that is not valid UTF-8 is read as Latin-1 so
// that a hand-edited file keeps its accented letters. When a section or key
// appears twice, the first wins: later keys of the same name are dropped and a
// repeated section header continues the first section.
//
// Comment lines (';' or '#') and blank lines are kept where they stand. Other
// lines we cannot read (no '=', an empty key, NUL bytes, keys before the first
// section) are dropped on the next save.
//
// Writing: a key that exists changes in place; a new key goes after the last
// non-blank line of its section, a new section at the end of the file. Names
// that could not be read back (empty, containing a line break, a section
// name containing ']', a key containing '=' or starting with '[', ';' or '#')
// are ignored. Line breaks inside values are saved as blanks.
//
// The file is read whole when constructed from a path and written whole by
// save(): a temporary file beside it, then a rename, so a crash leaves either
// the old file or the new one, never half of one.
class IniFile {
public:
  IniFile() = default;
  explicit IniFile(const QString &path); // a missing or unreadable file reads as empty

  void parse(const QByteArray &text);
  QByteArray serialize() const;
  bool save() const; // to the path given at construction
  bool saveAs(const QString &path) const;
  QString path() const { return m_path; }

  bool sectionExists(const QString &section) const;
  bool valueExists(const QString &section, const QString &key) const;
  QStringList sections() const;
  QStringList keys(const QString &section) const; // file order
  void eraseSection(const QString &section);
  void deleteKey(const QString &section, const QString &key);

  QString readString(const QString &section, const QString &key, const QString &def) const;
  // Any integer other than 0 is true; a value that does not parse gives def.
  bool readBool(const QString &section, const QString &key, bool def) const;
  // Signed decimal, or hexadecimal after "0x"/"0X"; missing or bad gives def.
  int readInteger(const QString &section, const QString &key, int def) const;
  // Signed decimal 64-bit; a value that does not parse gives 0.
  qint64 readInt64(const QString &section, const QString &key) const;

  void writeString(const QString &section, const QString &key, const QString &value);
  void writeBool(const QString &section, const QString &key, bool value);   // "1" / "0"
  void writeInteger(const QString &section, const QString &key, int value); // signed decimal
  void writeInt64(const QString &section, const QString &key, qint64 value);

private:
  struct Entry {
    QString key; // null for a kept comment or blank line, whose text is `value`
    QString value;
  };
  struct Section {
    QString name;
    QVector<Entry> entries;
    QHash<QString, int> index; // folded key -> position in entries
    void reindex();
  };
  Section *find(const QString &section);
  const Section *find(const QString &section) const;
  const Entry *findEntry(const QString &section, const QString &key) const;
  Section *sectionForWrite(const QString &section);
  void setValue(const QString &section, const QString &key, const QString &value);
  void reindex();

  QString m_path;
  QVector<QString> m_preamble; // comment and blank lines before the first section
  QVector<Section> m_sections;
  QHash<QString, int> m_index; // folded section name -> position in m_sections
};
