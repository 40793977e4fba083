/*
 * Draws the status bar's panels side by side in one child strip: status text with a note,
 * progress, tab count, offline, privacy, security lock and zone, plus two tab buttons placed in
 * the last slot. TovStatusBar holds each panel's width and content. Its setters store a value and
 * repaint that panel's rectangle or the whole strip. panelRect and panelAt both find positions by
 * summing widths from the strip's left edge. Double-clicks and right-clicks on the strip map to a
 * panel index and become signals, and screen readers see the panels as named static-text parts.
 */
#include "chrome/TovStatusBar.h"

#include "chrome/AccessibleParts.h"
#include "chrome/IconOnFirstUse.h"
#include "chrome/StatusImages.h"
#include "i18n/Messages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <qdrawutil.h>

// The strip that draws the panels and takes the mouse; the status bar around
// it keeps the size grip and the toolkit's own look.
class StatusPanels : public QWidget {
public:
  explicit StatusPanels(TovStatusBar *bar) : QWidget(bar), m_bar(bar) {}

  QSize sizeHint() const override {
    int w = 0;
    for (int i = 0; i < TovStatusBar::PanelCount; ++i)
      w += m_bar->panelWidth(i);
    // Width is the sum of every panel, the button slot included; height is the font's height plus
    // 6, but never under 22 pixels.
    return QSize(w, qMax(fontMetrics().height() + 6, 22));
  }

protected:
  void paintEvent(QPaintEvent *) override;
  void resizeEvent(QResizeEvent *) override { m_bar->placeButtons(); }
  void mouseDoubleClickEvent(QMouseEvent *e) override {
    // The event's x is local to the strip, while panelAt works in the bar's coordinates, so the
    // strip's own x is added.
    m_bar->panelDoubleClicked(m_bar->panelAt(x() + e->position().toPoint().x()));
  }
  void mouseReleaseEvent(QMouseEvent *e) override {
    if (e->button() == Qt::RightButton)
      m_bar->panelRightClicked(m_bar->panelAt(x() + e->position().toPoint().x()),
                               e->globalPosition().toPoint());
  }

private:
  void drawImage(QPainter &p, int x, const QRect &r, const QPixmap &pm) {
    // Centred by the pixmap's size in device-independent pixels, so a high-density pixmap is not
    // offset by its larger device size.
    const int height = qRound(pm.deviceIndependentSize().height());
    p.drawPixmap(x, r.top() + (r.height() - height) / 2, pm);
  }
  void drawText(QPainter &p, int x, const QRect &r, const QString &text) {
    // Drawn as is: a painter shows "&" as itself, nothing is underlined.
    p.drawText(QRect(x, r.top(), r.right() - x, r.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  }

  TovStatusBar *m_bar;
};

void StatusPanels::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  // Stops before PanelTabButtons: that slot holds the two tool buttons, which draw themselves. A
  // panel of width 0, such as panel 0 before the first resize, is skipped.
  for (int i = 0; i < TovStatusBar::PanelTabButtons; ++i) {
    // panelRect is in bar coordinates; subtracting the strip's position gives the strip's own.
    const QRect r = m_bar->panelRect(i).translated(-pos());
    if (r.width() <= 0)
      continue;
    qDrawShadePanel(&p, r, palette(), true, 1);
    const QRect in = r.adjusted(2, 1, -2, -1);
    p.save();
    p.setClipRect(in);
    switch (i) {
    case TovStatusBar::PanelText: {
      // Panel 0 would be bold grey for an address that needs the network and
      // is not in the cache; the engine offers no cache query, so the text
      // is always drawn plain.
      drawImage(p, in.left(), in, StatusImages::page());
      // The note keeps its place; the status text gives way to it.
      QRect text = in;
      if (const QString note = m_bar->noteText(); !note.isEmpty()) {
        // The note is drawn right-aligned across the whole panel, and the status text ends the
        // note's width plus 8 before the right edge: a 60-pixel note with an inner right of 500
        // leaves the text up to 432.
        const int width = fontMetrics().horizontalAdvance(note) + 8;
        p.drawText(in, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, note);
        text.setRight(in.right() - width);
      }
      // Starts 20 pixels in, past the page image.
      drawText(p, in.left() + 20, text, m_bar->panelText(i));
      break;
    }
    case TovStatusBar::PanelProgress:
    case TovStatusBar::PanelTabCount:
      drawText(p, in.left() + 1, in, m_bar->panelText(i));
      break;
    case TovStatusBar::PanelOffline:
      drawImage(
          p, in.left(), in,
          StatusImages::privacy(m_bar->offline() ? StatusImages::Offline : StatusImages::Online));
      break;
    case TovStatusBar::PanelPrivacy:
      drawImage(p, in.left(), in,
                StatusImages::privacy(m_bar->privacyImpacted() ? StatusImages::PrivacyImpacted
                                                               : StatusImages::PrivacyClear));
      break;
    case TovStatusBar::PanelSecurity:
      // State 0 leaves the panel empty; any other state shows the lock and its strength text.
      if (m_bar->secureLockIcon() != 0) {
        drawImage(p, in.left(), in, StatusImages::privacy(StatusImages::Lock));
        drawText(p, in.left() + 17, in, m_bar->panelText(i));
      }
      break;
    case TovStatusBar::PanelZone:
      drawImage(p, in.left(), in, StatusImages::zone(m_bar->zone()));
      drawText(p, in.left() + 20, in, m_bar->panelText(i));
      break;
    }
    p.restore();
  }
}

namespace {
// The panels as a screen reader meets them: each by its name, with what it
// shows as its value.
void describePanels() {
  // Each bar calls this, but the static flag registers the description only once per process.
  static bool described = false;
  if (described)
    return;
  described = true;
  AccessibleParts::Kind kind;
  kind.role = QAccessible::StatusBar;
  kind.partRole = QAccessible::StaticText;
  kind.name = [](const QWidget *) { return Messages::text("COV_AccStatusBar"); };
  kind.parts = [](const QWidget *w) {
    // The matched widget is the strip, whose parent is the bar, as the match below requires.
    const auto *bar = static_cast<const TovStatusBar *>(w->parentWidget());
    const auto yesNo = [](bool on) { return Messages::text(on ? "COV_BtnYes" : "COV_BtnNo"); };
    static const char *const names[] = {
        "COV_AccPanelStatus",  "COV_AccPanelProgress", "COV_AccPanelTabs", "COV_AccPanelOffline",
        "COV_AccPanelPrivacy", "COV_AccPanelSecurity", "COV_AccPanelZone"};
    QList<AccessibleParts::Part> parts;
    // names is indexed by panel number, so it must name every panel below PanelTabButtons.
    for (int i = 0; i < TovStatusBar::PanelTabButtons; ++i) {
      QString value = bar->panelText(i);
      // These two panels show only an image, so a reader gets yes or no as their value instead.
      if (i == TovStatusBar::PanelOffline)
        value = yesNo(bar->offline());
      else if (i == TovStatusBar::PanelPrivacy)
        value = yesNo(bar->privacyImpacted());
      parts.append(
          {Messages::text(names[i]), value, bar->panelRect(i).translated(-w->pos()), false});
    }
    return parts;
  };
  AccessibleParts::add(
      [](const QObject *o) {
        return o->objectName() == QLatin1String("StatusPanels") &&
               qobject_cast<const TovStatusBar *>(o->parent());
      },
      std::move(kind));
}
} // namespace

TovStatusBar::TovStatusBar(QWidget *parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("StatusBar1"));
  // One width in pixels per panel, in panel order; panel 0 starts at 0 and gets its width on the
  // first resize.
  m_widths = {0, 40, 90, 22, 22, 67, 120, 30};
  m_panels = new StatusPanels(this);
  m_panels->setObjectName(QStringLiteral("StatusPanels"));
  describePanels();
  addWidget(m_panels, 1);

  const auto button = [this](const char *name, const QString &hint, QStyle::StandardPixmap icon) {
    // Children of the strip, so they move with it; placeButtons sets their geometry.
    auto *b = new QToolButton(m_panels);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setIcon(StandardIconOnFirstUse(icon));
    b->setAutoRaise(true);
    return b;
  };
  m_first =
      button("sbFirstTab", QStringLiteral("Activate First Tab"), QStyle::SP_MediaSkipBackward);
  m_last = button("sbLastTab", QStringLiteral("Activate Last Tab"), QStyle::SP_MediaSkipForward);
  connect(m_first, &QToolButton::clicked, this, &TovStatusBar::firstTabRequested);
  connect(m_last, &QToolButton::clicked, this, &TovStatusBar::lastTabRequested);
}

void TovStatusBar::setStatusText(const QString &text) {
  // Unchanged text does no repaint; otherwise only this panel's rectangle is redrawn.
  if (text == m_status)
    return;
  m_status = text;
  m_panels->update(panelRect(PanelText).translated(-m_panels->pos()));
}

void TovStatusBar::setProgressText(const QString &text) {
  if (text == m_progress)
    return;
  m_progress = text;
  m_panels->update(panelRect(PanelProgress).translated(-m_panels->pos()));
}

void TovStatusBar::setTabCountText(const QString &text) {
  if (text == m_tabCount)
    return;
  m_tabCount = text;
  m_panels->update(panelRect(PanelTabCount).translated(-m_panels->pos()));
}

void TovStatusBar::setOffline(bool offline) {
  // These setters repaint the whole strip without checking for a change.
  m_offline = offline;
  refresh();
}
void TovStatusBar::setPrivacyImpacted(bool impacted) {
  m_privacy = impacted;
  refresh();
}
void TovStatusBar::setSecureLockIcon(int state) {
  m_secure = state;
  refresh();
}

void TovStatusBar::setZone(int zone, const QString &name) {
  m_zone = zone;
  m_zoneName = name;
  refresh();
}

void TovStatusBar::setNoteText(const QString &text) {
  if (text == m_note)
    return;
  m_note = text;
  // The note shares panel 0 with the status text, so that panel is redrawn.
  m_panels->update(panelRect(PanelText).translated(-m_panels->pos()));
}

QString TovStatusBar::panelText(int panel) const {
  switch (panel) {
  case PanelText:
    return m_status;
  case PanelProgress:
    return m_progress;
  case PanelTabCount:
    return m_tabCount;
  case PanelSecurity:
    // Derived from the stored state rather than stored itself.
    return SecureLockText(m_secure);
  case PanelZone:
    return m_zoneName;
  }
  return QString();
}

int TovStatusBar::panelWidth(int panel) const {
  // An out-of-range panel gets width 0, which also gives it an empty panelRect.
  return (panel >= 0 && panel < PanelCount) ? m_widths[panel] : 0;
}

void TovStatusBar::setPanelWidth(int panel, int width) {
  // Clamped to 0 or more; an unchanged width returns early, so repeated resizes to the same size
  // do no layout work. A new width shifts every later panel, which is why the size hint, the
  // buttons and the whole strip are all updated.
  if (panel < 0 || panel >= PanelCount || m_widths[panel] == qMax(0, width))
    return;
  m_widths[panel] = qMax(0, width);
  m_panels->updateGeometry();
  placeButtons();
  m_panels->update();
}

void TovStatusBar::placeButtons() {
  // Square, as high as the panel, side by side from its left edge.
  const QRect r = panelRect(PanelTabButtons).translated(-m_panels->pos());
  // Each button is a square as high as the panel; the second sits just right of the first.
  const int side = qMax(0, r.height());
  m_first->setGeometry(r.left(), r.top(), side, side);
  m_last->setGeometry(r.left() + side, r.top(), side, side);
}

int TovStatusBar::panelAt(int x) const {
  // x is in bar coordinates, and anything left of the strip gives -1. With widths 580 and 40,
  // strip x plus 600 lies in panel 1 because 580 <= 600 < 620. Past the last panel also gives -1.
  int left = m_panels->x();
  if (x < left)
    return -1;
  for (int i = 0; i < PanelCount; ++i) {
    left += m_widths[i];
    if (x < left)
      return i;
  }
  return -1;
}

QRect TovStatusBar::panelRect(int panel) const {
  int left = 0;
  // The left edge is the sum of the widths before the panel; the rectangle spans the strip's full
  // height.
  for (int i = 0; i < panel && i < PanelCount; ++i)
    left += m_widths[i];
  return QRect(m_panels->x() + left, m_panels->y(), panelWidth(panel), m_panels->height());
}

QString TovStatusBar::SecureLockText(int state) {
  static const char *const kTexts[] = {"",       "Mixed",    "Unknown", "40 Bit",
                                       "56 Bit", "Fortezza", "128 Bit"};
  // State 0 and any state outside 0..6 both give an empty string.
  return (state >= 0 && state <= 6) ? QString::fromLatin1(kTexts[state]) : QString();
}

void TovStatusBar::refresh() {
  m_panels->update();
}

void TovStatusBar::resizeEvent(QResizeEvent *event) {
  // The base class lays out the bar first. A 1000-pixel window then gives panel 0 a width of 580,
  // and a window under 420 pixels gives 0 through the clamp in setPanelWidth.
  QStatusBar::resizeEvent(event);
  // Panel 0 takes what the others leave of the window, as described for the
  // window's own resize.
  setPanelWidth(PanelText, window()->width() - 420);
}

void TovStatusBar::panelDoubleClicked(int panel) {
  // Only the offline, privacy and zone panels react; any other panel, or -1 for no panel, is
  // ignored.
  if (panel == PanelOffline)
    emit offlineToggleRequested();
  else if (panel == PanelPrivacy)
    emit privacyReportRequested();
  else if (panel == PanelZone)
    emit securitySettingsRequested();
}

void TovStatusBar::panelRightClicked(int panel, const QPoint &globalPos) {
  // Only the tab count and zone panels open a menu, at the pointer's screen position.
  if (panel == PanelTabCount)
    emit tabListMenuRequested(globalPos);
  else if (panel == PanelZone)
    emit securityMenuRequested(globalPos);
}
