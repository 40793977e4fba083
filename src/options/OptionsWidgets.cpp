/*
 * Builders for the option pages' controls, plus the two painted widgets of the Tab Colors page.
 * Each builder gives the new widget its parent and an object name made from a Latin-1 string.
 * ColorField keeps one TColor, paints it through TabColors::ToQColor and emits clicked on a left
 * release. TabSample paints three tabs from the captions and colours the dialog pushes into it,
 * and repaints after each change.
 */
#include "options/OptionsWidgets.h"

#include "tabs/TabColors.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace OptionsWidgets {

QCheckBox *check(QWidget *parent, const char *name, const QString &text) {
  auto *c = new QCheckBox(text, parent);
  c->setObjectName(QString::fromLatin1(name));
  return c;
}

QRadioButton *radio(QWidget *parent, const char *name, const QString &text, int tag) {
  auto *r = new QRadioButton(text, parent);
  r->setObjectName(QString::fromLatin1(name));
  r->setProperty("tag", tag);
  // The groups are kept by the dialog, which can leave them all unchecked.
  r->setAutoExclusive(false);
  return r;
}

QLineEdit *edit(QWidget *parent, const char *name) {
  auto *e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text) {
  auto *b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  // Enter on a focused button presses it; nothing else is the default.
  b->setAutoDefault(true);
  return b;
}

QLabel *label(QWidget *parent, const char *name, const QString &text) {
  auto *l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

QLabel *note(QWidget *parent, const char *name, const QString &text) {
  QLabel *l = label(parent, name, text);
  l->setWordWrap(true);
  return l;
}

QGroupBox *group(QBoxLayout *into, const char *name, const QString &title) {
  // The box is created without a parent; adding it to `into` gives it the parent of that layout's
  // widget. Its vertical layout is installed on it, so callers reach it through layout().
  auto *g = new QGroupBox(title);
  g->setObjectName(QString::fromLatin1(name));
  new QVBoxLayout(g);
  into->addWidget(g);
  return g;
}

// `column` must point to a writable pointer, which receives the page's vertical layout. The page
// has no parent until the stacked widget takes it. Its window title carries the page identifier
// that showPage and currentPageId match on.
QWidget *page(const char *name, const char *pageId, QBoxLayout **column) {
  auto *p = new QWidget;
  p->setObjectName(QString::fromLatin1(name));
  p->setWindowTitle(QString::fromLatin1(pageId));
  *column = new QVBoxLayout(p);
  return p;
}

} // namespace OptionsWidgets

ColorField::ColorField(QWidget *parent, const char *name) : QFrame(parent) {
  setObjectName(QString::fromLatin1(name));
  setFrameShape(QFrame::Box);
  setFixedSize(40, 20);
  setCursor(Qt::PointingHandCursor);
}

void ColorField::setColor(TColor color) {
  m_color = color;
  update();
}

// Only a left release that ends inside the field counts, so pressing and then dragging off it
// cancels the click.
void ColorField::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
}

void ColorField::paintEvent(QPaintEvent *event) {
  QPainter p(this);
  // The colour fills only the contents rectangle, and the frame then paints its box over it so the
  // border stays visible.
  p.fillRect(contentsRect(), TabColors::ToQColor(m_color, palette()));
  QFrame::paintEvent(event);
}

TabSample::TabSample(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pbTabSample"));
  setMinimumHeight(28);
}

void TabSample::setCaptions(const QString &active, const QString &inactive) {
  m_active = active;
  m_inactive = inactive;
  update();
}

void TabSample::setColors(bool windowsDefault, TColor activeTab, TColor activeFont,
                          TColor inactiveTab, TColor inactiveFont) {
  m_default = windowsDefault;
  m_activeTab = activeTab;
  m_activeFont = activeFont;
  m_inactiveTab = inactiveTab;
  m_inactiveFont = inactiveFont;
  update();
}

void TabSample::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QPalette &pal = palette();
  // Three tabs share the width less 8 pixels, with each at least 60 wide. At the 300-pixel hint, w
  // = 97: tabs start at x = 2, 99 and 196 and are 95 wide, and at height 28 they are 22 high. The
  // third tab ends at 3w, so a widget narrower than 180 pixels cuts it off.
  const int w = qMax(60, (width() - 8) / 3);
  const int h = height() - 4;
  for (int i = 0; i < 3; ++i) {
    const bool active = i == 0;
    QRect tab(2 + i * w, 2, w - 2, h - 2);
    QColor fill, ink;
    if (m_default) {
      fill = active ? pal.color(QPalette::Window) : pal.color(QPalette::Button);
      ink = pal.color(QPalette::WindowText);
    } else {
      fill = TabColors::ToQColor(active ? m_activeTab : m_inactiveTab, pal);
      ink = TabColors::ToQColor(active ? m_activeFont : m_inactiveFont, pal);
    }
    // Inactive tabs reach 2 pixels below their rectangle, as on the strip.
    p.fillRect(active ? tab : tab.adjusted(0, 0, 0, 2), fill);
    p.setPen(pal.color(QPalette::Mid));
    p.drawRect(tab);
    p.setPen(ink);
    const QRect text = tab.adjusted(active ? 8 : 4, 3, -2, 0);
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop, active ? m_active : m_inactive);
  }
}
