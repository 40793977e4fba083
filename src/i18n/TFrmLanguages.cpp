/*
 * Shows the first-run language choice as a frameless dialog whose size is set by its painted
 * background. fillList turns each language file into an action of the menu pmiLanguages, with the
 * file's path as its status tip, and into a list row at the same index; rowPath depends on that
 * shared index. Selecting a row translates the dialog itself with that row's file, so the dialog
 * speaks the highlighted language. Ok stores the row's path as the current language, makes it
 * active and writes FirstRun to the ini file. AskLanguageOnFirstRun shows the dialog only while
 * that key is not true.
 */
#include "i18n/TFrmLanguages.h"

#include "i18n/LanguageFolders.h"
#include "i18n/LocaleIds.h"
#include "i18n/Messages.h"
#include "i18n/TovTrans.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>
#include <QScreen>
#include <QTreeWidget>

namespace {
// Serves both as the window's fill colour and as the middle stop of the background gradient.
const QColor kFormColor(0x63, 0x8A, 0xB5);

// A sunken rule two pixels high from x 24 to 473: the same left edge and width as the prompt and
// the list, and the same right edge as Ok (398 + 75).
QFrame *bevel(QWidget *parent, const char *name, int y) {
  auto *line = new QFrame(parent);
  line->setObjectName(QString::fromLatin1(name));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(24, y, 449, 2);
  return line;
}
} // namespace

// Painted into a 501 by 310 pixmap; the constructor fixes the dialog to this size, so changing it
// resizes the whole form.
QPixmap TFrmLanguages::BackgroundPicture() {
  QPixmap picture(501, 310);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 310);
  sky.setColorAt(0.0, QColor(0x1E, 0x3A, 0x66));
  sky.setColorAt(0.55, kFormColor);
  sky.setColorAt(1.0, QColor(0x2B, 0x4F, 0x7E));
  p.fillRect(picture.rect(), sky);
  // Soft circles, lighter towards the upper right.
  const struct {
    int x, y, r, alpha;
  } circles[] = {{430, 40, 120, 70}, {360, 120, 60, 45}, {470, 200, 80, 35}, {60, 280, 90, 30}};
  // Each circle fades from its own alpha in white to fully transparent at its radius; with the pen
  // off no outline is drawn, and the pen stays off for the band below.
  for (const auto &c : circles) {
    QRadialGradient glow(c.x, c.y, c.r);
    glow.setColorAt(0.0, QColor(255, 255, 255, c.alpha));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPoint(c.x, c.y), c.r, c.r);
  }
  // A band of light sweeping across the lower third.
  QPainterPath band;
  band.moveTo(0, 250);
  // The upper edge runs from (0,250) to (501,230) and the lower edge back from (501,250) to
  // (0,270), so the band is twenty pixels thick at both sides.
  band.cubicTo(150, 200, 330, 300, 501, 230);
  band.lineTo(501, 250);
  band.cubicTo(330, 320, 150, 220, 0, 270);
  band.closeSubpath();
  p.setBrush(QColor(255, 255, 255, 40));
  p.drawPath(band);
  return picture;
}

TFrmLanguages::TFrmLanguages(TovOptions &options, int localeId, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_options(options) {
  setObjectName(QStringLiteral("FrmLanguages"));
  setFont(QApplication::font("QMenu"));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kFormColor);
  setPalette(pal);
  setAutoFillBackground(true);

  const QPixmap picture = BackgroundPicture();
  // Made before the other children so it lies beneath them, since later siblings are stacked on
  // top.
  imgBack = new QLabel(this);
  imgBack->setObjectName(QStringLiteral("imgBack"));
  imgBack->setPixmap(picture);
  imgBack->setGeometry(picture.rect());
  setFixedSize(picture.size());

  Bevel1 = bevel(this, "Bevel1", 88);
  Bevel2 = bevel(this, "Bevel2", 240);

  QPalette white = pal;
  white.setColor(QPalette::WindowText, Qt::white);
  lblApp = new QLabel(QStringLiteral("Kovra Browser"), this);
  lblApp->setObjectName(QStringLiteral("lblApp"));
  QFont display = font();
  display.setPixelSize(27);
  display.setBold(true);
  display.setItalic(true);
  lblApp->setFont(display);
  lblApp->setPalette(white);
  lblApp->adjustSize();
  lblApp->setGeometry(24, 40, lblApp->width() + 10, lblApp->height());

  lblSelectLanguage =
      new QLabel(QStringLiteral("Please select the language you want to use."), this);
  lblSelectLanguage->setObjectName(QStringLiteral("lblSelectLanguage"));
  lblSelectLanguage->setPalette(white);
  lblSelectLanguage->setGeometry(24, 98, 449, 18);

  lvLanguages = new QTreeWidget(this);
  lvLanguages->setObjectName(QStringLiteral("lvLanguages"));
  lvLanguages->setColumnCount(1);
  lvLanguages->setHeaderHidden(true);
  lvLanguages->setRootIsDecorated(false);
  lvLanguages->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvLanguages->setSelectionMode(QAbstractItemView::SingleSelection);
  lvLanguages->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvLanguages->setGeometry(24, 120, 449, 112);

  btnOk = new QPushButton(QStringLiteral("Ok"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setGeometry(398, 258, 75, 25);
  btnOk->setDefault(true);
  // Hidden, but named btnCancel so okCancel still sets its text; its click rejects the dialog.
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setVisible(false);
  connect(btnOk, &QPushButton::clicked, this, &TFrmLanguages::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  // Not shown by this file; it only holds one action per row, whose status tip is the row's file
  // path.
  pmiLanguages = new QMenu(this);
  pmiLanguages->setObjectName(QStringLiteral("pmiLanguages"));

  setWindowIcon(QApplication::windowIcon());
  // Filled before itemSelectionChanged is connected, so the preselection made here does not
  // translate the form; the explicit rowSelected call below does that once.
  fillList(localeId);
  connect(lvLanguages, &QTreeWidget::itemSelectionChanged, this, &TFrmLanguages::rowSelected);
  connect(lvLanguages, &QTreeWidget::itemDoubleClicked, btnOk, &QPushButton::click);
  // Enables Ok only when fillList preselected a row, and switches the texts to that row's
  // language.
  rowSelected();
  lvLanguages->setColumnWidth(0, lvLanguages->viewport()->width() - 18);
  // Centres the dialog on the primary screen's available area; without a primary screen it keeps
  // its position.
  if (QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

// Menu actions and ids are appended in the same order, so ids[i] belongs to row i; a file without
// the Info keys gives -1 for each id. With no language files, one disabled placeholder action is
// added and no ids, and its row is shown as English with an empty path.
void TFrmLanguages::fillList(int localeId) {
  QList<LanguageIds> ids;
  for (const LanguageEntry &e : LanguageList()) {
    QAction *item = pmiLanguages->addAction(e.caption);
    item->setStatusTip(e.path);
    const LanguageFile file(e.path);
    ids.push_back(
        {file.readInteger(QStringLiteral("Info"), QStringLiteral("PrimaryLanguageID"), -1),
         file.readInteger(QStringLiteral("Info"), QStringLiteral("SublanguageID"), -1)});
  }
  if (pmiLanguages->actions().isEmpty())
    pmiLanguages->addAction(Messages::text("COV_EmptyMenuCaption"))->setEnabled(false);
  for (QAction *item : pmiLanguages->actions()) {
    QString caption = item->text();
    // The one row of an empty folder stands for the built-in texts.
    if (caption == Messages::text("COV_EmptyMenuCaption"))
      caption = QStringLiteral("English");
    new QTreeWidgetItem(lvLanguages, {caption});
  }
  const int row = PreselectLanguage(ids, localeId);
  // topLevelItem gives null for a row outside the list, so such a result from PreselectLanguage
  // leaves nothing selected and Ok disabled.
  if (QTreeWidgetItem *item = lvLanguages->topLevelItem(row)) {
    lvLanguages->setCurrentItem(item);
    item->setSelected(true);
  }
}

// Row i of the list is action i of the menu. An out-of-range row gives an empty path, and so does
// the English placeholder, whose action has no status tip.
QString TFrmLanguages::rowPath(int row) const {
  const QList<QAction *> items = pmiLanguages->actions();
  return row >= 0 && row < items.size() ? items[row]->statusTip() : QString();
}

void TFrmLanguages::rowSelected() {
  const QList<QTreeWidgetItem *> selected = lvLanguages->selectedItems();
  btnOk->setEnabled(!selected.isEmpty());
  if (selected.isEmpty())
    return;
  const QString path = rowPath(lvLanguages->indexOfTopLevelItem(selected.first()));
  // Translate loads the file's messages into the global table and then translates this form, where
  // okCancel sets Ok's text from COV_BtnOk.
  if (!path.isEmpty() && QFileInfo(path).isFile())
    TovTrans(path).Translate(this);
}

// With the placeholder row selected the stored path is empty, which stands for the built-in
// English; with nothing selected CurrentLanguage stays as it was. FirstRun is written in either
// case before accepting.
void TFrmLanguages::btnOkClick() {
  const QList<QTreeWidgetItem *> selected = lvLanguages->selectedItems();
  if (!selected.isEmpty()) {
    m_options.CurrentLanguage = rowPath(lvLanguages->indexOfTopLevelItem(selected.first()));
    SetActiveLanguage(m_options.CurrentLanguage);
  }
  IniFile ini(IniPath());
  ini.writeBool(QStringLiteral("FirstRun"), QStringLiteral("FirstRun"), true);
  ini.save();
  accept();
}

// The dialog only runs while Browser.ini lacks a true FirstRun. Closing it with Escape rejects it
// without writing FirstRun, so it is asked again at the next start; the result of exec is not
// checked and true is returned either way.
bool AskLanguageOnFirstRun(TovOptions &options) {
  if (IniFile(IniPath()).readBool(QStringLiteral("FirstRun"), QStringLiteral("FirstRun"), false))
    return false;
  {
    TFrmLanguages dialog(options, SystemLocaleId());
    dialog.exec();
  }
  // The rows spoke their languages; the main window applies the chosen one
  // from the built-in texts, as at every start.
  Messages::reset();
  return true;
}
