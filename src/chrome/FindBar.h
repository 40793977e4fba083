#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The strip under the pages for finding text on the current one. It knows
// no page: it says what the user asks for and shows the count it is given.
// Enter finds the next match, Shift+Enter the previous one, Escape closes.
class FindBar : public QWidget {
  Q_OBJECT
public:
  explicit FindBar(QWidget *parent = nullptr);

  QString text() const;
  bool matchCase() const;
  QLineEdit *edit() const { return edtFind; }

  // Shows the strip with its text selected, ready to be typed over.
  void Open();
  void Close();
  // "3 of 12"; nothing while the text is empty.
  void ShowResult(int active, int count);

signals:
  void findNext();
  void findPrevious();
  // The text or the case rule changed: the search starts over.
  void searchChanged();
  void closed();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QLineEdit *edtFind = nullptr;
  QToolButton *btnFindPrevious = nullptr;
  QToolButton *btnFindNext = nullptr;
  QCheckBox *cbFindMatchCase = nullptr;
  QLabel *lblFindCount = nullptr;
  QToolButton *btnFindClose = nullptr;
};
