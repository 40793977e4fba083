/*
 * Builds the downloads window: a QTreeWidget with one row per download id, a delegate that draws
 * the progress column, and four actions that appear both in the list's context menu and as buttons
 * under it. showDownload creates or updates a row and keeps the latest record per id in m_records.
 * updateActions reads the selected row's id and that record's state to enable the commands.
 * Triggering an action emits its signal with the selected id, and does nothing when no row is
 * selected.
 */
#include "chrome/DownloadsWindow.h"

#include "i18n/Messages.h"
#include "i18n/TovTrans.h"
#include "platform/DownloadTexts.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The download id is kept on the name column, and the percentage is kept on the progress column
// for the delegate.
constexpr int IdRole = Qt::UserRole;
constexpr int PercentRole = Qt::UserRole + 1;

// The progress column as a bar; an unknown total leaves it empty.
class ProgressDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The base paint gets an empty index, so it draws the cell's background and selection but no
  // text of its own. The bar is drawn on top, 2 pixels inside the cell.
  void paint(QPainter *p, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override {
    QStyledItemDelegate::paint(p, option, QModelIndex());
    const int percent = index.data(PercentRole).toInt();
    // A negative percentage means the total is unknown, so no bar is drawn.
    if (percent < 0)
      return;
    QStyleOptionProgressBar bar;
    bar.rect = option.rect.adjusted(2, 2, -2, -2);
    bar.minimum = 0;
    bar.maximum = 100;
    bar.progress = percent;
    bar.text = QStringLiteral("%1%").arg(percent);
    bar.textVisible = true;
    bar.state = option.state | QStyle::State_Horizontal;
    // The view's own style is used when there is one, so the bar matches the list.
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ProgressBar, &bar, p, option.widget);
  }
};
} // namespace

// The Qt::Window flag makes it a top-level window even though it has a parent.
DownloadsWindow::DownloadsWindow(QWidget *parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FrmDownloads"));
  setWindowTitle(QStringLiteral("Downloads"));
  resize(640, 320);
  // A companion of the main window: it never keeps the program running once
  // the main window has closed.
  setAttribute(Qt::WA_QuitOnClose, false);

  lvDownloads = new QTreeWidget(this);
  lvDownloads->setObjectName(QStringLiteral("lvDownloads"));
  lvDownloads->setColumnCount(ColumnCount);
  lvDownloads->setHeaderLabels(
      {Messages::text("KOV_DownloadColName"), Messages::text("KOV_DownloadColSize"),
       Messages::text("KOV_DownloadColProgress"), Messages::text("KOV_DownloadColSpeed"),
       Messages::text("KOV_DownloadColState")});
  lvDownloads->setRootIsDecorated(false);
  // Rows all share one height, which lets the view skip measuring each row.
  lvDownloads->setUniformRowHeights(true);
  // The delegate is parented to the list, so it is deleted with it.
  lvDownloads->setItemDelegateForColumn(ColProgress, new ProgressDelegate(lvDownloads));
  lvDownloads->header()->resizeSection(ColName, 220);
  lvDownloads->header()->resizeSection(ColSize, 130);
  // With this policy the actions added to the list make up its right-click menu.
  lvDownloads->setContextMenuPolicy(Qt::ActionsContextMenu);

  // signal is a pointer to one of this class's signals, emitted through this->*signal. Because
  // selectedId returns 0 for no selection, an id of 0 counts as nothing selected.
  const auto action = [this](const char *name, const QString &text, auto signal) {
    auto *a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, [this, signal] {
      if (const int id = selectedId())
        emit(this->*signal)(id);
    });
    lvDownloads->addAction(a);
    return a;
  };
  actDownloads_Cancel =
      action("actDownloads_Cancel", QStringLiteral("&Cancel"), &DownloadsWindow::cancelRequested);
  actDownloads_Retry =
      action("actDownloads_Retry", QStringLiteral("&Retry"), &DownloadsWindow::retryRequested);
  actDownloads_Open =
      action("actDownloads_Open", QStringLiteral("&Open"), &DownloadsWindow::openRequested);
  actDownloads_OpenFolder = action("actDownloads_OpenFolder", QStringLiteral("Open &Folder"),
                                   &DownloadsWindow::openFolderRequested);

  // Each button shows an action, so enabling or disabling the action does the same to its button.
  auto *buttons = new QHBoxLayout;
  for (QAction *a :
       {actDownloads_Cancel, actDownloads_Retry, actDownloads_Open, actDownloads_OpenFolder}) {
    auto *b = new QToolButton(this);
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(lvDownloads);
  layout->addLayout(buttons);

  // The commands follow the selection: a new row may be in another state.
  connect(lvDownloads, &QTreeWidget::itemSelectionChanged, this, &DownloadsWindow::updateActions);
  // A double click opens what is done; anything else has nothing to open.
  connect(lvDownloads, &QTreeWidget::itemActivated, this, [this] {
    if (actDownloads_Open->isEnabled())
      actDownloads_Open->trigger();
  });
  // With nothing selected yet, every command starts disabled.
  updateActions();
  TranslateOnCreate(this);
}

// A row is created only the first time an id is seen; its id and column alignments are set then.
// Later calls replace the record and the row's texts.
void DownloadsWindow::showDownload(const DownloadRecord &r) {
  QTreeWidgetItem *row = m_rows.value(r.id);
  if (!row) {
    row = new QTreeWidgetItem(lvDownloads);
    row->setData(ColName, IdRole, r.id);
    row->setTextAlignment(ColSize, Qt::AlignRight | Qt::AlignVCenter);
    row->setTextAlignment(ColSpeed, Qt::AlignRight | Qt::AlignVCenter);
    m_rows.insert(r.id, row);
  }
  m_records.insert(r.id, r);
  row->setText(ColName, r.fileName);
  row->setToolTip(ColName, r.path);
  row->setText(ColSize, DownloadTexts::sizeColumn(r));
  // The percentage is stored as data, not text, for the progress delegate to draw.
  row->setData(ColProgress, PercentRole, DownloadTexts::percent(r));
  row->setText(ColSpeed, DownloadTexts::speed(r));
  row->setText(ColState, DownloadTexts::state(r));
  // Only a change to the selected row can change which commands apply.
  if (selectedId() == r.id)
    updateActions();
}

// Only the first selected row counts; a row with no id data also gives 0.
int DownloadsWindow::selectedId() const {
  const QList<QTreeWidgetItem *> rows = lvDownloads->selectedItems();
  return rows.isEmpty() ? 0 : rows.first()->data(ColName, IdRole).toInt();
}

void DownloadsWindow::select(int id) {
  if (QTreeWidgetItem *row = m_rows.value(id))
    lvDownloads->setCurrentItem(row);
}

// With no row selected, the lookup returns a default record, and the id check keeps every command
// but Open Folder off. Open Folder applies in any state.
void DownloadsWindow::updateActions() {
  const int id = selectedId();
  const DownloadState s = m_records.value(id).state;
  actDownloads_Cancel->setEnabled(id && s == DownloadState::Running);
  actDownloads_Retry->setEnabled(id &&
                                 (s == DownloadState::Cancelled || s == DownloadState::Failed));
  actDownloads_Open->setEnabled(id && s == DownloadState::Completed);
  actDownloads_OpenFolder->setEnabled(id != 0);
}
