#pragma once

#include <QFrame>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

// A strip above a page that says something and offers a few answers,
// without stopping the page or the window the way a modal box would. Its
// owner connects the buttons; the close button at the end reports
// `dismissed`, and close() takes the strip away.
class NoticeBar : public QFrame {
  Q_OBJECT
public:
  explicit NoticeBar(const QString &text, QWidget *parent = nullptr);

  QString text() const;
  QPushButton *addButton(const QString &text, const QString &objectName);
  QCheckBox *addCheckBox(const QString &text, const QString &objectName);
  QPushButton *closeButton() const { return m_close; }
  // Hides the strip and deletes it once the current event is over.
  void finish();

signals:
  void dismissed();

private:
  QLabel *m_label;
  QHBoxLayout *m_buttons;
  QPushButton *m_close;
};
