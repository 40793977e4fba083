#pragma once

#include <QDialog>
#include <QFont>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The one-line input box. Its layout is given in dialog units (a quarter of
// the font's average character width, an eighth of its height), so the box
// scales with the main window's font. Built by InputDialog(); tests
// construct it to inspect and drive it.
class InputDialogWindow : public QDialog {
  Q_OBJECT
public:
  // `font` is the main window's font; the box uses it for itself and for
  // every measurement.
  InputDialogWindow(const QString &caption, const QString &prompt, const QString &value,
                    const QString &cancelCaption, const QString &okCaption, const QFont &font,
                    QWidget *parent = nullptr);

  QLabel *promptLabel() const { return m_prompt; }
  QLineEdit *edit() const { return m_edit; }
  QPushButton *okButton() const { return m_ok; }
  QPushButton *cancelButton() const { return m_cancel; }

  // One dialog unit in pixels, times 4 across and times 8 down: the average
  // width of the letters A-Z a-z (integer division) and their line height.
  struct Units {
    int w = 0;
    int h = 0;
  };
  static Units MeasureFont(const QFont &font);
  // a * b / c rounded to the nearest integer, halves away from zero.
  static int MulDiv(int a, int b, int c);
  // The font's size in points, also for a font set in pixels.
  static int PointSize(const QFont &font);

private:
  QLabel *m_prompt;
  QLineEdit *m_edit;
  QPushButton *m_ok;
  QPushButton *m_cancel;
};

// Asks for one line of text. Returns true when the user confirmed with OK;
// `value` then holds the edited text. Cancel, Escape or closing the window
// leave `value` unchanged and return false. The font is that of `parent`'s
// window, else the application's.
bool InputDialog(const QString &caption, const QString &prompt, QString &value,
                 const QString &cancelCaption, const QString &okCaption, QWidget *parent = nullptr);
