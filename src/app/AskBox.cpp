#include "app/AskBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {
// Client area and control rectangles, in pixels; the layout does not follow
// the font so every confirmation looks the same.
constexpr QSize kClientSize(403, 140);
constexpr QRect kIconRect(16, 16, 32, 32);
constexpr QRect kMessageRect(64, 16, 321, 68);
constexpr QRect kCheckRect(64, 86, 321, 17);
constexpr QRect kYesRect(232, 108, 75, 25);
constexpr QRect kNoRect(312, 108, 75, 25);

QFont messageFont(QFont font, AskFontStyles style) {
  font.setBold(style.testFlag(AskFontStyle::Bold));
  font.setItalic(style.testFlag(AskFontStyle::Italic));
  font.setUnderline(style.testFlag(AskFontStyle::Underline));
  font.setStrikeOut(style.testFlag(AskFontStyle::StrikeOut));
  return font;
}

// Centre of the screen the owner is on; the primary screen without an owner.
void centreOnScreen(QWidget *dialog, QWidget *parent) {
  QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (!screen)
    return;
  QRect r(QPoint(0, 0), dialog->size());
  r.moveCenter(screen->availableGeometry().center());
  dialog->move(r.topLeft());
}
} // namespace

AskBoxDialog::AskBoxDialog(const QString &caption, const QString &message, const QString &checkText,
                           AskFontStyles fontStyle, bool checked, bool yesFirst,
                           const QString &noCaption, const QString &yesCaption, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("FrmAskBox"));
  setWindowTitle(caption);
  setModal(true);
  setFont(QApplication::font("QMenu"));
  setFixedSize(kClientSize);

  m_icon = new QLabel(this);
  m_icon->setGeometry(kIconRect);
  m_icon->setPixmap(
      style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(kIconRect.size()));

  // A text box rather than a label so a long message can still be scrolled
  // and copied; it takes no keyboard focus so Enter always reaches a button.
  m_message = new QPlainTextEdit(this);
  m_message->setGeometry(kMessageRect);
  m_message->setReadOnly(true);
  m_message->setFrameShape(QFrame::NoFrame);
  m_message->setFocusPolicy(Qt::NoFocus);
  m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_message->setFont(messageFont(font(), fontStyle));
  QPalette pal = m_message->palette();
  pal.setColor(QPalette::Base, pal.color(QPalette::Button));
  pal.setColor(QPalette::Text, pal.color(QPalette::ButtonText));
  m_message->setPalette(pal);
  m_message->setPlainText(NormalizeLineBreaks(message));

  m_check = new QCheckBox(checkText, this);
  m_check->setGeometry(kCheckRect);
  m_check->setChecked(checked);

  m_yes = new QPushButton(yesCaption, this);
  m_yes->setGeometry(kYesRect);
  m_no = new QPushButton(noCaption, this);
  m_no->setGeometry(kNoRect);
  connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_no, &QPushButton::clicked, this, &QDialog::reject);

  QPushButton *first = yesFirst ? m_yes : m_no;
  QPushButton *second = yesFirst ? m_no : m_yes;
  setTabOrder(first, second);
  setTabOrder(second, m_check);
  first->setDefault(true);
  first->setFocus();

  centreOnScreen(this, parent);
}

QString AskBoxDialog::NormalizeLineBreaks(QString message) {
  message.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  message.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return message;
}

bool AskBox(const QString &caption, const QString &message, const QString &checkText,
            AskFontStyles fontStyle, bool &checked, bool yesFirst, const QString &noCaption,
            const QString &yesCaption, QWidget *parent) {
  // On the heap and guarded: an owner destroyed while the box is open takes
  // the box with it, and the answer is then No with the state passed in.
  QPointer<AskBoxDialog> box = new AskBoxDialog(caption, message, checkText, fontStyle, checked,
                                                yesFirst, noCaption, yesCaption, parent);
  const bool yes = box->exec() == QDialog::Accepted;
  if (!box)
    return false;
  checked = box->checkBox()->isChecked();
  delete box;
  return yes;
}
