/*
 * Builds a fixed-size, modal, one-line input box. Positions are given in units of a quarter of the
 * font's average letter width and an eighth of its line height, and MulDiv scales them to pixels.
 * The rows under the prompt shift down by however much taller the prompt is than one line.
 * InputDialog creates the box, runs it, and copies the text back only on OK.
 */
#include "app/InputDialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

InputDialogWindow::Units InputDialogWindow::MeasureFont(const QFont &font) {
  static const QString kLetters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const QFontMetrics fm(font);
  // Average width over the 52 letters, truncated; for example, an advance of 364 pixels gives a
  // width unit of 7.
  return Units{fm.horizontalAdvance(kLetters) / 52, fm.height()};
}

int InputDialogWindow::MulDiv(int a, int b, int c) {
  // A zero divisor returns -1 instead of dividing.
  if (c == 0)
    return -1;
  long long n = static_cast<long long>(a) * b;
  long long d = c;
  if (d < 0) {
    n = -n;
    d = -d;
  }
  // Rounds half away from zero in 64-bit arithmetic: MulDiv(7, 3, 2) is 21/2 = 10.5 and gives 11,
  // and MulDiv(-7, 3, 2) gives -11.
  return static_cast<int>(n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d));
}

int InputDialogWindow::PointSize(const QFont &font) {
  if (font.pointSize() > 0)
    return font.pointSize();
  // A font sized in pixels is converted to points at the screen's logical DPI, or at 96 without a
  // screen; 12 px at 96 dpi is 9 pt.
  if (font.pixelSize() > 0) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return qRound(font.pixelSize() * 72.0 / dpi);
  }
  // Neither size is positive, so the fractional point size is rounded.
  return qRound(font.pointSizeF());
}

InputDialogWindow::InputDialogWindow(const QString &caption, const QString &prompt,
                                     const QString &value, const QString &cancelCaption,
                                     const QString &okCaption, const QFont &font, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("FrmInputDialog"));
  setWindowTitle(caption);
  setModal(true);
  setFont(font);

  const Units u = MeasureFont(font);
  const int fontPoints = PointSize(font);

  m_prompt = new QLabel(prompt, this);
  m_prompt->setTextFormat(Qt::PlainText);
  // With u.w 7 and u.h 16, the prompt sits at x 14, y 16.
  m_prompt->move(MulDiv(8, u.w, 4), MulDiv(8, u.h, 8));
  m_prompt->adjustSize();
  // The rows below the prompt move down with it; the point size stands in
  // for the one line of prompt the unit-based positions already allow for.
  const int grow = m_prompt->height() - fontPoints;

  m_edit = new QLineEdit(value, this);
  m_edit->setGeometry(m_prompt->x(),
                      MulDiv(19, u.h, 8) + m_prompt->height() - PointSize(m_edit->font()),
                      MulDiv(264, u.w, 4), m_edit->sizeHint().height());
  m_edit->selectAll();
  m_prompt->setBuddy(m_edit);

  // With the same units, the buttons sit at y 82 plus grow, and each is 88 by 28 pixels.
  const int buttonTop = MulDiv(41, u.h, 8) + grow;
  const QSize buttonSize(MulDiv(50, u.w, 4), MulDiv(14, u.h, 8));
  m_ok = new QPushButton(okCaption, this);
  m_ok->setGeometry(QRect(QPoint(MulDiv(167, u.w, 4), buttonTop), buttonSize));
  m_ok->setDefault(true);
  m_cancel = new QPushButton(cancelCaption, this);
  m_cancel->setGeometry(QRect(QPoint(MulDiv(221, u.w, 4), buttonTop), buttonSize));
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

  setTabOrder(m_edit, m_ok);
  setTabOrder(m_ok, m_cancel);
  m_edit->setFocus();

  // With those units the box is 490 wide and 126 plus grow high, and the user cannot resize it.
  setFixedSize(MulDiv(280, u.w, 4), MulDiv(63, u.h, 8) + grow);

  // Centred on the available area of the parent's screen, or of the primary screen when there is
  // no parent.
  if (QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    QRect r(QPoint(0, 0), size());
    r.moveCenter(screen->availableGeometry().center());
    move(r.topLeft());
  }
}

bool InputDialog(const QString &caption, const QString &prompt, QString &value,
                 const QString &cancelCaption, const QString &okCaption, QWidget *parent) {
  // The box takes the font of the parent's top-level window, so its units match that window's
  // text.
  const QFont font = parent ? parent->window()->font() : QApplication::font();
  // Guarded: an owner destroyed while the box is open takes the box with it.
  QPointer<InputDialogWindow> box =
      new InputDialogWindow(caption, prompt, value, cancelCaption, okCaption, font, parent);
  const bool ok = box->exec() == QDialog::Accepted;
  // If the box was destroyed during exec, value is left untouched and the call reports a cancel.
  if (!box)
    return false;
  if (ok)
    value = box->edit()->text();
  // Deleted here rather than on close, because edit() is read after exec returns.
  delete box;
  return ok;
}
