#pragma once

#include <QDialog>
#include <QFlags>
#include <QString>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// How the message of an AskBox is drawn; callers pass Plain or Bold.
enum class AskFontStyle {
  Plain = 0,
  Bold = 0x1,
  Italic = 0x2,
  Underline = 0x4,
  StrikeOut = 0x8,
};
Q_DECLARE_FLAGS(AskFontStyles, AskFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(AskFontStyles)

// The question box with a check box that every switchable confirmation uses.
// Fixed pixel layout, no close button in the title bar, centred on the
// screen. Only the Yes button accepts; No, Escape and anything else that ends
// the box reject. Built by AskBox(); tests construct it to inspect and drive it.
class AskBoxDialog : public QDialog {
  Q_OBJECT
public:
  AskBoxDialog(const QString &caption, const QString &message, const QString &checkText,
               AskFontStyles fontStyle, bool checked, bool yesFirst, const QString &noCaption,
               const QString &yesCaption, QWidget *parent = nullptr);

  QLabel *iconLabel() const { return m_icon; }
  QPlainTextEdit *messageBox() const { return m_message; }
  QCheckBox *checkBox() const { return m_check; }
  QPushButton *yesButton() const { return m_yes; }
  QPushButton *noButton() const { return m_no; }

  // The message as shown: CR LF (and a lone CR) become line breaks.
  static QString NormalizeLineBreaks(QString message);

private:
  QLabel *m_icon;
  QPlainTextEdit *m_message;
  QCheckBox *m_check;
  QPushButton *m_yes;
  QPushButton *m_no;
};

// Shows the box modally. Returns true only when the Yes button closed it.
// `checked` holds the check box's starting state and receives its final one,
// whatever the answer (a box checked and answered No still switches the
// caller's confirmation off). With `yesFirst` false the No button has the
// focus, so Enter answers No.
bool AskBox(const QString &caption, const QString &message, const QString &checkText,
            AskFontStyles fontStyle, bool &checked, bool yesFirst, const QString &noCaption,
            const QString &yesCaption, QWidget *parent = nullptr);
