#pragma once

#include <QByteArray>
#include <QIODevice>

// At most `cap` bytes of an open file. A read of `cap` bytes first makes a
// buffer of that size, so a ten-byte shortcut under a 64 MiB cap would cost
// as much as the largest file we accept; a file that tells its size gets a
// buffer of that size instead.
inline QByteArray ReadCapped(QIODevice &device, qint64 cap) {
  const qint64 size = device.size() - device.pos();
  return device.read(size > 0 && size < cap ? size : cap);
}
