#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every fuzz target needs from its input: the bytes as Qt holds them,
// the input split into two texts, and a file holding it for the readers that
// only take a path.
namespace fuzz {

inline QByteArray bytes(const uint8_t *data, size_t size) {
  return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input up to its first NUL byte, and the rest: two texts from one input
// (a pattern and a text, a template and what is typed into it).
inline std::pair<QByteArray, QByteArray> splitAtNul(const QByteArray &input) {
  const qsizetype nul = input.indexOf('\0');
  if (nul < 0)
    return {input, QByteArray()};
  return {input.left(nul), input.mid(nul + 1)};
}

// `content` in a file named `name`, in one scratch folder made once per run
// (inside TMPDIR, which scripts/fuzz.sh points at its own scratch folder):
// a folder per input would cost more than the reader under test.
inline QString scratchFile(const QString &name, const QByteArray &content) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(name);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "cannot write the scratch file %s\n", qPrintable(path));
    std::abort();
  }
  f.write(content);
  return path;
}

// A broken promise of the reader: libFuzzer keeps the input that shows it.
[[noreturn]] inline void fail(const char *what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

} // namespace fuzz
