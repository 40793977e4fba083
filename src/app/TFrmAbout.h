#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The About box: the program's name and version, and the version of the web
// engine its pages run on. Borderless; OK or Escape closes it.
class TFrmAbout : public QDialog {
  Q_OBJECT
public:
  explicit TFrmAbout(QWidget *parent = nullptr);

  QLabel *lblApp = nullptr;
  QLabel *lblVersion = nullptr;
  QPlainTextEdit *memAbout = nullptr;
  QPushButton *btnOk = nullptr;

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;
};
