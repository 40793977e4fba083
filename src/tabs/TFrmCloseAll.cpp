/*
 * Lists every tab as a checked row and, after a confirmation, closes the pages whose rows are
 * still checked. Each row keeps a guarded pointer to its view, so closing finds the tab's index at
 * that moment. The sort column and direction live in file-level variables for the whole process,
 * so the next dialog opens sorted the same way. Column widths are read from the INI file when the
 * dialog is built and written back in done(), whichever button ended it.
 */
#include "tabs/TFrmCloseAll.h"

#include "i18n/Messages.h"
#include "i18n/TovTrans.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "tabs/TabIcons.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("CloseAll");
const QString kTitleWidth = QStringLiteral("Columns0");
const QString kUrlWidth = QStringLiteral("Columns1");

// For the life of the process, as the user left them.
int g_sortColumn = -1;
bool g_sortAscending = true;

// One tab. Compares by the locale's case-sensitive order of the column the
// list is sorted by, and keeps its page: the row closes that page wherever
// its tab is by then.
class PageItem : public QTreeWidgetItem {
public:
  using QTreeWidgetItem::QTreeWidgetItem;
  QPointer<TovWebBrowser> view;

  bool operator<(const QTreeWidgetItem &other) const override {
    // Outside a tree the comparison falls back to column 0.
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return QString::localeAwareCompare(text(column), other.text(column)) < 0;
  }
};

int widthFrom(const IniFile &ini, const QString &key, int def) {
  const int w = ini.readInteger(kSection, key, def);
  // A zero or negative stored width falls back to the default.
  return w > 0 ? w : def; // a column no one could see is no choice
}
} // namespace

TFrmCloseAll::TFrmCloseAll(TabManager &tabs, std::function<bool(const QString &)> availableOffline,
                           QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_tabs(tabs) {
  setObjectName(QStringLiteral("FrmCloseAll"));
  setWindowTitle(QStringLiteral("Select the tabs you want to close"));
  // Takes the font that menus use.
  setFont(QApplication::font("QMenu"));
  setFixedSize(492, 282);

  lvAllPage = new QTreeWidget(this);
  lvAllPage->setObjectName(QStringLiteral("lvAllPage"));
  lvAllPage->setColumnCount(2);
  lvAllPage->setHeaderLabels({QStringLiteral("Title"), QStringLiteral("URL")});
  lvAllPage->setRootIsDecorated(false);
  lvAllPage->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvAllPage->setSelectionMode(QAbstractItemView::SingleSelection);
  lvAllPage->setUniformRowHeights(true);
  lvAllPage->setIconSize(QSize(16, 16));
  lvAllPage->header()->setSectionsClickable(true);
  lvAllPage->header()->setStretchLastSection(false);
  // Sorting goes only through header clicks handled here; applySort() shows the indicator once a
  // column has been chosen.
  connect(lvAllPage->header(), &QHeaderView::sectionClicked, this, &TFrmCloseAll::sortByColumn);

  const IniFile ini(IniPath());
  lvAllPage->setColumnWidth(0, widthFrom(ini, kTitleWidth, DefaultTitleWidth));
  lvAllPage->setColumnWidth(1, widthFrom(ini, kUrlWidth, DefaultUrlWidth));

  btnOk = new QPushButton(Messages::text("COV_BtnOk"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnCancel = new QPushButton(Messages::text("COV_BtnCancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  connect(btnOk, &QPushButton::clicked, this, &TFrmCloseAll::closeChecked);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(lvAllPage);
  layout->addLayout(buttons);

  pmList = new QMenu(this);
  pmList->setObjectName(QStringLiteral("pmList"));
  // Adds an action with an object name and connects it to the given member slot, returning the
  // action so it can be enabled later.
  const auto item = [this](const char *name, const QString &text, void (TFrmCloseAll::*slot)()) {
    QAction *a = pmList->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  item("pmiSelectAll", Messages::text("COV_SelectAll"), &TFrmCloseAll::selectAll);
  item("pmiDeSelectAll", Messages::text("COV_DeSelectAll"), &TFrmCloseAll::deselectAll);
  item("pmiInvertSelection", Messages::text("COV_InvertSelection"), &TFrmCloseAll::invertSelection);
  pmList->addSeparator();
  QAction *copyUrlItem =
      item("pmiCopyUrl", Messages::text("COV_CopyURLToClipboard"), &TFrmCloseAll::copyUrl);
  QAction *copyTitleItem =
      item("pmiCopyCaption", Messages::text("COV_CopyTitleToClipboard"), &TFrmCloseAll::copyTitle);
  // The copy items are enabled again on every showing, and only while a row is selected.
  connect(pmList, &QMenu::aboutToShow, this, [this, copyUrlItem, copyTitleItem] {
    const bool selected = !lvAllPage->selectedItems().isEmpty();
    copyUrlItem->setEnabled(selected);
    copyTitleItem->setEnabled(selected);
  });
  lvAllPage->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(lvAllPage, &QWidget::customContextMenuRequested, this,
          [this](const QPoint &pos) { pmList->popup(lvAllPage->viewport()->mapToGlobal(pos)); });

  // Rows are filled before the remembered sort is applied, so new rows take that order.
  fill(availableOffline);
  applySort();
  TranslateOnCreate(this);

  // Centres the dialog on the primary screen's available area; with no screen it stays where it
  // was placed.
  if (QScreen *screen = QGuiApplication::primaryScreen()) {
    QRect r(QPoint(0, 0), size());
    r.moveCenter(screen->availableGeometry().center());
    move(r.topLeft());
  }
}

void TFrmCloseAll::fill(const std::function<bool(const QString &)> &availableOffline) {
  const QColor grey = palette().color(QPalette::Dark);
  for (const TWBList *page : m_tabs.PageList()) {
    auto *row = new PageItem(lvAllPage);
    row->view = page->WebView;
    const QString url = page->WebView->LocationURL();
    row->setText(0, page->WebView->Title());
    row->setText(1, url);
    row->setToolTip(0, page->WebView->Title());
    row->setToolTip(1, url);
    row->setIcon(0, TabIcons::icon(page->ImageIndex));
    // Every row starts checked, so OK with no changes closes every tab.
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, Qt::Checked);
    // With no offline test given, no row is greyed. Otherwise pages the test refuses are shown in
    // the palette's Dark colour.
    if (availableOffline && !availableOffline(url)) {
      row->setForeground(0, grey);
      row->setForeground(1, grey);
    }
  }
}

int TFrmCloseAll::sortColumn() {
  return g_sortColumn;
}
bool TFrmCloseAll::sortAscending() {
  return g_sortAscending;
}
void TFrmCloseAll::resetSortOrder() {
  g_sortColumn = -1;
  g_sortAscending = true;
}

void TFrmCloseAll::sortByColumn(int column) {
  // Only the two columns count; any other index is ignored.
  if (column < 0 || column > 1)
    return;
  // Clicking the sorted column flips its direction, and clicking another column starts it
  // ascending. For example, URL clicked twice gives ascending and then descending order.
  if (column == g_sortColumn) {
    g_sortAscending = !g_sortAscending;
  } else {
    g_sortColumn = column;
    g_sortAscending = true;
  }
  applySort();
}

void TFrmCloseAll::applySort() {
  if (g_sortColumn < 0)
    return;
  const Qt::SortOrder order = g_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
  lvAllPage->header()->setSortIndicatorShown(true);
  lvAllPage->sortItems(g_sortColumn, order);
}

void TFrmCloseAll::setAllChecks(int mode) {
  for (int i = 0; i < lvAllPage->topLevelItemCount(); ++i) {
    QTreeWidgetItem *row = lvAllPage->topLevelItem(i);
    // Mode 2 inverts each row, mode 1 checks every row and mode 0 unchecks every row. An unchecked
    // row under mode 2 becomes checked.
    const bool checked = mode == 2 ? row->checkState(0) != Qt::Checked : mode == 1;
    row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  }
}

void TFrmCloseAll::selectAll() {
  setAllChecks(1);
}
void TFrmCloseAll::deselectAll() {
  setAllChecks(0);
}
void TFrmCloseAll::invertSelection() {
  setAllChecks(2);
}

void TFrmCloseAll::copyUrl() {
  const QList<QTreeWidgetItem *> rows = lvAllPage->selectedItems();
  // With single selection, the first selected row is the only one.
  if (!rows.isEmpty())
    QGuiApplication::clipboard()->setText(rows.first()->text(1));
}

void TFrmCloseAll::copyTitle() {
  const QList<QTreeWidgetItem *> rows = lvAllPage->selectedItems();
  if (!rows.isEmpty())
    QGuiApplication::clipboard()->setText(rows.first()->text(0));
}

void TFrmCloseAll::closeChecked() {
  // Any answer but Yes leaves every tab open and the dialog still showing.
  if (QMessageBox::question(this, QStringLiteral("Kovra Browser"),
                            Messages::text("COV_CloseAllSelectedPage"),
                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return;
  QList<QPointer<TovWebBrowser>> views;
  for (int i = 0; i < lvAllPage->topLevelItemCount(); ++i) {
    // Every row that fill() adds is a PageItem.
    auto *row = static_cast<PageItem *>(lvAllPage->topLevelItem(i));
    if (row->checkState(0) == Qt::Checked)
      views << row->view;
  }
  // Each page is looked up as it closes: closing one moves the others, and a
  // page may have closed itself while the list was open.
  for (const QPointer<TovWebBrowser> &view : std::as_const(views))
    if (view)
      m_tabs.ClosePage(m_tabs.indexOf(view), false);
  // The dialog ends only after the closing loop has run.
  accept();
}

void TFrmCloseAll::done(int result) {
  // Runs for OK, Cancel and the window's close alike, so column widths are saved however the
  // dialog ends.
  IniFile ini(IniPath());
  ini.writeInteger(kSection, kTitleWidth, lvAllPage->columnWidth(0));
  ini.writeInteger(kSection, kUrlWidth, lvAllPage->columnWidth(1));
  ini.save();
  QDialog::done(result);
}
