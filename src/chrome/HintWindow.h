#pragma once

#include <QLabel>

// A hint that shows exactly where it is put. A tool tip moves itself below
// the pointer by the cursor's height, which puts a hint meant above or below
// a tab right over it; this one is placed by its owner. Looks like a tool
// tip and takes no focus and no input. It is a tool-tip window to the
// desktop as well, so a desktop that shadows its tool tips shadows it too,
// and one that draws no shadows shows it plain.
class HintWindow : public QLabel {
  Q_OBJECT
public:
  explicit HintWindow(QWidget *parent = nullptr);

  // Shows `text` with its top-left corner at `globalPos`, moved left only as
  // far as needed to stay on the screen.
  void showAt(const QPoint &globalPos, const QString &text);
  // Its size for `text`, before it is shown, so the owner can place it.
  QSize sizeFor(const QString &text);

  // The application's delay before hints show, in milliseconds.
  static int wakeUpDelay();
  // Makes `ms` the application's delay for every hint, tool tips included.
  static void setApplicationWakeUpDelay(int ms);
};
