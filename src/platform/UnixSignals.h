#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a Qt signal on the user-interface thread, so
// the browser closes in order (settings saved, pages taken down) instead of
// dying mid-write. One instance per process.
class UnixSignals : public QObject {
  Q_OBJECT
public:
  explicit UnixSignals(QObject *parent = nullptr);
  ~UnixSignals() override;

signals:
  void terminationRequested(int signalNumber);

private:
  void onReadable();
  QSocketNotifier *m_notifier = nullptr;
};
