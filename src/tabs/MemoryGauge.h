#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// How much memory the browser may still take, read from the kernel's files:
// the machine's (pressure stall information, available memory) and those of
// the control group the browser runs in, whose limit may be far below what
// the machine has. Everything is read below a root folder, "/" in the
// program, so that a test can lay out files of its own.
namespace MemoryGauge {

// What one reading found; absent values were not there or not readable.
struct Reading {
  std::optional<double> someAvg10;      // the machine's: share of the last 10 s
  std::optional<double> fullAvg10;      //   some / all tasks waited for memory
  std::optional<qint64> availableBytes; // the machine's estimate
  std::optional<double> groupSomeAvg10; // the same, for the browser's group
  std::optional<double> groupFullAvg10;
  std::optional<qint64> groupLeftBytes; // under the tightest limit above it
};

// A stall share at or above these is memory running short.
constexpr double kSomeShort = 10.0;
constexpr double kFullShort = 5.0;

// The avg10 figure of a pressure file's "some" or "full" line.
std::optional<double> PressureAvg10(const QByteArray &text, const char *kind);
// MemAvailable of /proc/meminfo, in bytes.
std::optional<qint64> MachineAvailable(const QByteArray &meminfo);

Reading Read(const QString &root);
// Short when either the machine or the group stalls on memory, or when the
// less of what is available and what the group's limit leaves is below
// `belowBytes`.
bool IsShort(const Reading &reading, qint64 belowBytes);

} // namespace MemoryGauge
