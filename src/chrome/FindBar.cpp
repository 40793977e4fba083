/*
 * Builds the find strip as a single row: a label, the edit, previous and next buttons, a case box,
 * a count label and a close button. It starts hidden until Open shows it. Typing and the case box
 * emit searchChanged, the buttons and Enter emit findNext or findPrevious, and Close hides the
 * strip, clears the count and emits closed. The owner runs the search and reports back through
 * ShowResult.
 */
#include "chrome/FindBar.h"

#include "chrome/IconOnFirstUse.h"
#include "i18n/Messages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

FindBar::FindBar(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FindBar"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(4, 2, 4, 2);

  auto *label = new QLabel(QStringLiteral("Find:"), this);
  label->setObjectName(QStringLiteral("lblFind"));
  edtFind = new QLineEdit(this);
  edtFind->setObjectName(QStringLiteral("edtFind"));
  edtFind->setClearButtonEnabled(true);
  // The edit takes spare room in the row, up to 260 pixels.
  edtFind->setMaximumWidth(260);
  label->setBuddy(edtFind);

  // Only the edit takes the focus: its keys (Enter, Escape) drive the strip,
  // and clicks on the buttons leave the text being typed where it is.
  const auto button = [this](const char *name, const QString &text, QStyle::StandardPixmap icon) {
    auto *b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(text);
    b->setIcon(StandardIconOnFirstUse(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  // The ampersands make Alt+P and Alt+N mnemonics for the buttons.
  btnFindPrevious = button("btnFindPrevious", QStringLiteral("&Previous"), QStyle::SP_ArrowUp);
  btnFindNext = button("btnFindNext", QStringLiteral("&Next"), QStyle::SP_ArrowDown);
  cbFindMatchCase = new QCheckBox(QStringLiteral("Match &case"), this);
  cbFindMatchCase->setObjectName(QStringLiteral("cbFindMatchCase"));
  cbFindMatchCase->setFocusPolicy(Qt::NoFocus);
  lblFindCount = new QLabel(this);
  lblFindCount->setObjectName(QStringLiteral("lblFindCount"));
  // Its tooltip is set after the helper, because the helper sets the tooltip to the empty text.
  btnFindClose = button("btnFindClose", QString(), QStyle::SP_TitleBarCloseButton);
  btnFindClose->setToolTip(QStringLiteral("Close"));
  btnFindClose->setToolButtonStyle(Qt::ToolButtonIconOnly);

  row->addWidget(label);
  row->addWidget(edtFind, 1);
  row->addWidget(btnFindPrevious);
  row->addWidget(btnFindNext);
  row->addWidget(cbFindMatchCase);
  row->addWidget(lblFindCount);
  row->addStretch(1);
  row->addWidget(btnFindClose);

  // textEdited fires only for changes the user makes, so setting the text from code does not
  // restart the search.
  connect(edtFind, &QLineEdit::textEdited, this, &FindBar::searchChanged);
  connect(cbFindMatchCase, &QCheckBox::toggled, this, &FindBar::searchChanged);
  connect(btnFindNext, &QToolButton::clicked, this, &FindBar::findNext);
  connect(btnFindPrevious, &QToolButton::clicked, this, &FindBar::findPrevious);
  connect(btnFindClose, &QToolButton::clicked, this, &FindBar::Close);
  // The filter on the edit is what makes Enter and Escape work while typing.
  edtFind->installEventFilter(this);
  hide();
}

QString FindBar::text() const {
  return edtFind->text();
}

bool FindBar::matchCase() const {
  return cbFindMatchCase->isChecked();
}

void FindBar::Open() {
  show();
  // Selecting all the text after focusing lets the next search overwrite the last one.
  edtFind->setFocus(Qt::ShortcutFocusReason);
  edtFind->selectAll();
}

// When already hidden, it returns at once, so closed is not emitted twice.
void FindBar::Close() {
  if (isHidden())
    return;
  hide();
  lblFindCount->clear();
  emit closed();
}

// An empty edit clears the label whatever the count; otherwise active and count fill the message's
// arguments in that order.
void FindBar::ShowResult(int active, int count) {
  if (edtFind->text().isEmpty())
    lblFindCount->clear();
  else if (count == 0)
    lblFindCount->setText(Messages::text("KOV_FindNoMatches"));
  else
    lblFindCount->setText(Messages::text("KOV_FindCount").arg(active).arg(count));
}

// Only Enter and Escape in the edit are handled; every other key and object passes through.
bool FindBar::eventFilter(QObject *watched, QEvent *event) {
  if (watched != edtFind)
    return false;
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
    return false;
  auto *key = static_cast<QKeyEvent *>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  const bool escape = key->key() == Qt::Key_Escape;
  if (!enter && !escape)
    return false;
  // Claimed before the window's own keys see them: Escape here closes the
  // strip rather than stopping the page.
  if (event->type() == QEvent::ShortcutOverride) {
    // Accepting the override makes Qt deliver the key to the edit as a key press instead of firing
    // a window shortcut.
    event->accept();
    return true;
  }
  if (escape)
    Close();
  else if (key->modifiers() & Qt::ShiftModifier)
    emit findPrevious();
  else
    emit findNext();
  // Consuming the key press keeps the line edit from also acting on Enter or Escape.
  return true;
}
