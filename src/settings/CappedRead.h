#pragma once

#include <QByteArray>
#include <QIODevice>

#include <algorithm>

// At most `cap` bytes of an open file. A read of `cap` bytes first makes a
// buffer of that size, so a ten-byte shortcut under a 64 MiB cap would cost
// as much as the largest file we accept; a file knows its size, so its
// buffer is made to fit. Only a pipe or the like, whose size is unknown,
// gets the buffer of the cap.
inline QByteArray ReadCapped(QIODevice &device, qint64 cap) {
  if (device.isSequential())
    return device.read(cap);
  return device.read(std::clamp<qint64>(device.size() - device.pos(), 0, cap));
}
