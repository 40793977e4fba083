/*
 * Edits one group file as an ordered list of title and URL rows. Load reads the file through
 * GroupFile and splits each line at its first '=' into a row. The buttons, the arrow box and drag
 * and drop then insert, replace, delete or reorder rows in the tree, and each change sets
 * m_modified. Ok saves the rows that have both a title and a URL back to m_file, then accepts.
 * Both kinds of move end in rowMoved: the arrows go through moveSelected, and a drop goes through
 * GroupRowList's signal.
 */
#include "app/TFrmOrganizeGroups.h"

#include "i18n/Messages.h"
#include "webview/AvailableOffline.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Arrows only: each click is one step, so the list can be walked as far as
// it goes whichever way.
class GroupUpDown : public QAbstractSpinBox {
  Q_OBJECT
public:
  // The line edit is read-only, so only the arrows act. The fixed width leaves room for little
  // more than the arrows.
  explicit GroupUpDown(QWidget *parent) : QAbstractSpinBox(parent) {
    setButtonSymbols(UpDownArrows);
    lineEdit()->setReadOnly(true);
    setFixedWidth(24);
  }
  // No value is kept or clamped, so every step is passed on as it is. The up arrow gives a
  // positive count.
  void stepBy(int steps) override { emit stepped(steps); }

signals:
  void stepped(int steps);

protected:
  // Both arrows stay enabled at either end of the list; moveSelected does the bounds check.
  StepEnabled stepEnabled() const override {
    return isEnabled() ? (StepUpEnabled | StepDownEnabled) : StepNone;
  }
};

// Rows are only ever dropped onto another row, taking its place.
class GroupRowList : public QTreeWidget {
  Q_OBJECT
public:
  explicit GroupRowList(QWidget *parent) : QTreeWidget(parent) {}

signals:
  void rowMoved(int from, int to);

protected:
  // Only drags from this same list, held over an existing row, are accepted. Blank space and
  // outside drags show no drop.
  void dragMoveEvent(QDragMoveEvent *e) override {
    if (e->source() == this && itemAt(e->position().toPoint()))
      e->acceptProposedAction();
    else
      e->ignore();
  }
  // The base drop handling is never run. The drop reports IgnoreAction, so the view that started
  // the drag does not remove the dragged row itself, and the reorder is left entirely to rowMoved.
  void dropEvent(QDropEvent *e) override {
    QTreeWidgetItem *target = itemAt(e->position().toPoint());
    QTreeWidgetItem *dragged = currentItem();
    e->setDropAction(Qt::IgnoreAction);
    e->accept();
    if (e->source() != this || !target || !dragged)
      return;
    // Both values are top-level indices. Dragging row 0 onto row 3 gives rowMoved(0, 3), and the
    // dragged row ends up at index 3.
    emit rowMoved(indexOfTopLevelItem(dragged), indexOfTopLevelItem(target));
  }
};

TFrmOrganizeGroups::TFrmOrganizeGroups(std::function<void(const QString &url)> openUrl,
                                       std::function<QString()> chooseFile, QWidget *parent)
    : QDialog(parent), m_openUrl(std::move(openUrl)), m_chooseFile(std::move(chooseFile)) {
  setObjectName(QStringLiteral("FrmOrganizeGroups"));
  setWindowTitle(QStringLiteral("Organize Groups"));
  setFont(QApplication::font("QMenu"));
  // The bare title is kept so that Load can add the path to it afresh on each load, rather than to
  // a title that already holds a path.
  m_caption = windowTitle();

  // The list is kept under its own type here so its rowMoved signal can be connected; the field
  // stores it as a plain QTreeWidget.
  auto *list = new GroupRowList(this);
  lvOrgShortCut = list;
  lvOrgShortCut->setObjectName(QStringLiteral("lvOrgShortCut"));
  lvOrgShortCut->setHeaderLabels({QStringLiteral("Title"), QStringLiteral("URL")});
  lvOrgShortCut->setColumnWidth(0, 120);
  lvOrgShortCut->setColumnWidth(1, 292);
  lvOrgShortCut->setRootIsDecorated(false);
  lvOrgShortCut->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvOrgShortCut->setSelectionMode(QAbstractItemView::SingleSelection);
  // Rows change only through the edit boxes and the buttons, never in place.
  lvOrgShortCut->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The header cannot be clicked for sorting, so the shown order stays the order that is saved.
  lvOrgShortCut->header()->setSectionsClickable(false);
  lvOrgShortCut->setDragEnabled(true);
  lvOrgShortCut->setAcceptDrops(true);
  lvOrgShortCut->setDragDropMode(QAbstractItemView::DragDrop);
  lvOrgShortCut->setMinimumSize(440, 240);

  lblTitle = new QLabel(QStringLiteral("Title"), this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  lblURL = new QLabel(QStringLiteral("URL"), this);
  lblURL->setObjectName(QStringLiteral("lblURL"));
  EditName = new QLineEdit(this);
  EditName->setObjectName(QStringLiteral("EditName"));
  EditUrl = new QLineEdit(this);
  EditUrl->setObjectName(QStringLiteral("EditUrl"));

  // No button is auto-default, so Enter does not fall to whichever button last had focus;
  // keyPressEvent decides what Enter does.
  const auto button = [this](const char *name, const QString &text) {
    auto *b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
  };
  btnInsert = button("btnInsert", QStringLiteral("Insert"));
  btnDel = button("btnDel", QStringLiteral("Delete"));
  btnUpdate = button("btnUpdate", QStringLiteral("Update"));
  btnOk = button("btnOk", QStringLiteral("Ok"));
  btnCancel = button("btnCancel", QStringLiteral("Cancel"));
  auto *upDown = new GroupUpDown(this);
  updListView = upDown;
  updListView->setObjectName(QStringLiteral("updListView"));
  sbOpenNewFile = new QToolButton(this);
  sbOpenNewFile->setObjectName(QStringLiteral("sbOpenNewFile"));
  sbOpenNewFile->setToolTip(QStringLiteral("Open New Groups"));
  sbOpenNewFile->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));

  auto *edits = new QGridLayout;
  edits->addWidget(lblTitle, 0, 0);
  edits->addWidget(lblURL, 0, 1);
  edits->addWidget(EditName, 1, 0);
  edits->addWidget(EditUrl, 1, 1);
  edits->setColumnStretch(1, 2);
  auto *middle = new QHBoxLayout;
  middle->addWidget(lvOrgShortCut, 1);
  middle->addWidget(updListView);
  auto *buttons = new QHBoxLayout;
  for (QWidget *w : {static_cast<QWidget *>(btnInsert), static_cast<QWidget *>(btnDel),
                     static_cast<QWidget *>(btnUpdate), static_cast<QWidget *>(sbOpenNewFile)})
    buttons->addWidget(w);
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(edits);
  layout->addLayout(middle, 1);
  layout->addLayout(buttons);

  connect(btnInsert, &QPushButton::clicked, this, &TFrmOrganizeGroups::btnInsertClick);
  connect(btnUpdate, &QPushButton::clicked, this, &TFrmOrganizeGroups::btnUpdateClick);
  connect(btnDel, &QPushButton::clicked, this, &TFrmOrganizeGroups::btnDelClick);
  connect(btnOk, &QPushButton::clicked, this, [this] {
    Save();
    accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(sbOpenNewFile, &QToolButton::clicked, this, &TFrmOrganizeGroups::sbOpenNewFileClick);
  // The up arrow yields positive steps and moves the row one place toward the top.
  connect(upDown, &GroupUpDown::stepped, this,
          [this](int steps) { moveSelected(steps > 0 ? -1 : 1); });
  connect(list, &GroupRowList::rowMoved, this, &TFrmOrganizeGroups::rowMoved);
  connect(lvOrgShortCut, &QTreeWidget::itemSelectionChanged, this,
          &TFrmOrganizeGroups::selectionChanged);
  // A double click opens the row's URL column, but only when an opener was supplied.
  connect(lvOrgShortCut, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
    if (m_openUrl && item)
      m_openUrl(item->text(1));
  });
  // Nothing is selected yet, so Delete, Update and the arrows start out disabled.
  selectionChanged();
}

// The rows shown are discarded and replaced by the new file's rows, whatever m_modified says.
void TFrmOrganizeGroups::setFile(const QString &path) {
  m_file = path;
  Load();
}

// Both columns show the URL as their tooltip. The item has no parent and the caller inserts it.
QTreeWidgetItem *TFrmOrganizeGroups::newRow(const QString &title, const QString &url) const {
  auto *item = new QTreeWidgetItem({title, url});
  item->setToolTip(0, url);
  item->setToolTip(1, url);
  // Rows that IsAvailableOffline rejects are drawn in the palette's disabled button-text colour.
  if (!IsAvailableOffline(url))
    for (int c = 0; c < 2; ++c)
      item->setForeground(c, palette().color(QPalette::Disabled, QPalette::ButtonText));
  return item;
}

// The title becomes the caption, three spaces and the path.
void TFrmOrganizeGroups::Load() {
  setWindowTitle(m_caption + QStringLiteral("   ") + m_file);
  lvOrgShortCut->clear();
  QList<QTreeWidgetItem *> items;
  for (const QString &line : GroupFile::ReadLines(m_file)) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq > 0)
      items << newRow(line.left(eq), line.mid(eq + 1));
  }
  // The items are added in one batch after parsing.
  lvOrgShortCut->addTopLevelItems(items);
  // A freshly loaded list counts as unchanged.
  m_modified = false;
  selectionChanged();
}

// The entries come back in the list's current order.
QList<GroupFile::Entry> TFrmOrganizeGroups::rows() const {
  QList<GroupFile::Entry> out;
  for (int i = 0; i < lvOrgShortCut->topLevelItemCount(); ++i) {
    const QTreeWidgetItem *item = lvOrgShortCut->topLevelItem(i);
    out.append({item->text(0), item->text(1)});
  }
  return out;
}

// Rows with an empty title or an empty URL are left out of the file. A row inserted with only a
// name still shows in the list but is not written.
void TFrmOrganizeGroups::Save() {
  QList<GroupFile::Entry> kept;
  for (const GroupFile::Entry &e : rows())
    if (!e.title.isEmpty() && !e.url.isEmpty())
      kept.append(e);
  GroupFile::SaveGroup(m_file, kept);
}

// A current item that is not selected, such as after clearSelection, counts as no selection.
void TFrmOrganizeGroups::selectionChanged() {
  const bool any = lvOrgShortCut->currentItem() && lvOrgShortCut->currentItem()->isSelected();
  // The selected row is copied into the boxes for Update to edit. With no selection the boxes keep
  // what they held.
  if (any) {
    EditName->setText(lvOrgShortCut->currentItem()->text(0));
    EditUrl->setText(lvOrgShortCut->currentItem()->text(1));
  }
  btnDel->setEnabled(any);
  btnUpdate->setEnabled(any);
  updListView->setEnabled(any);
}

// Insert is refused only when both boxes are empty, so a half-filled row can be added.
void TFrmOrganizeGroups::btnInsertClick() {
  if (EditName->text().isEmpty() && EditUrl->text().isEmpty())
    return;
  // The new row goes before the selected row, or at the end when none is selected. With row 2
  // selected, the new row becomes index 2 and the old row moves to index 3.
  QTreeWidgetItem *selected = lvOrgShortCut->selectedItems().value(0);
  const int at =
      selected ? lvOrgShortCut->indexOfTopLevelItem(selected) : lvOrgShortCut->topLevelItemCount();
  lvOrgShortCut->insertTopLevelItem(at, newRow(EditName->text(), EditUrl->text()));
  EditName->clear();
  EditUrl->clear();
  m_modified = true;
}

// Update replaces the row rather than editing it, so newRow recomputes the tooltips and the
// offline colour.
void TFrmOrganizeGroups::btnUpdateClick() {
  QTreeWidgetItem *selected = lvOrgShortCut->selectedItems().value(0);
  if (!selected)
    return;
  const int at = lvOrgShortCut->indexOfTopLevelItem(selected);
  // Removing the item drops the selection, so the new row is made current again below.
  delete lvOrgShortCut->takeTopLevelItem(at);
  QTreeWidgetItem *row = newRow(EditName->text(), EditUrl->text());
  lvOrgShortCut->insertTopLevelItem(at, row);
  {
    // With signals blocked, selectionChanged does not run for the new row.
    const QSignalBlocker quiet(lvOrgShortCut);
    lvOrgShortCut->setCurrentItem(row);
  }
  EditName->clear();
  EditUrl->clear();
  m_modified = true;
  // The boxes are now empty, so Update stays off until the selection changes again.
  btnUpdate->setEnabled(false);
}

// After a delete, the row that slid into the same index becomes current.
void TFrmOrganizeGroups::btnDelClick() {
  QTreeWidgetItem *selected = lvOrgShortCut->selectedItems().value(0);
  if (!selected)
    return;
  const int at = lvOrgShortCut->indexOfTopLevelItem(selected);
  delete lvOrgShortCut->takeTopLevelItem(at);
  // The selection is cleared first, so that if the last row was deleted nothing stays selected.
  lvOrgShortCut->clearSelection();
  // Deleting index 1 of three rows makes the old index 2 current. Deleting the last row leaves no
  // row current, because topLevelItem returns null when the index equals the count.
  if (QTreeWidgetItem *next = lvOrgShortCut->topLevelItem(at))
    lvOrgShortCut->setCurrentItem(next);
  lvOrgShortCut->setFocus();
  m_modified = true;
  // This runs directly, so the boxes and buttons follow the final state.
  selectionChanged();
}

// The top row moving up or the bottom row moving down is ignored by the range check.
void TFrmOrganizeGroups::moveSelected(int delta) {
  QTreeWidgetItem *selected = lvOrgShortCut->selectedItems().value(0);
  if (!selected)
    return;
  const int from = lvOrgShortCut->indexOfTopLevelItem(selected);
  const int to = from + delta;
  if (to < 0 || to >= lvOrgShortCut->topLevelItemCount())
    return;
  rowMoved(from, to);
}

// Negative and equal indices are refused here; moveSelected checks the upper bound before it
// calls.
void TFrmOrganizeGroups::rowMoved(int from, int to) {
  if (from < 0 || to < 0 || from == to)
    return;
  // After the take the list is one shorter, so `to` is the row's final index. With A,B,C,D,
  // rowMoved(0,2) takes A to leave B,C,D, then inserts it to give B,C,A,D.
  QTreeWidgetItem *row = lvOrgShortCut->takeTopLevelItem(from);
  lvOrgShortCut->insertTopLevelItem(to, row);
  lvOrgShortCut->setCurrentItem(row);
  lvOrgShortCut->scrollToItem(row);
  m_modified = true;
}

// Switching files first settles any unsaved changes.
void TFrmOrganizeGroups::sbOpenNewFileClick() {
  if (m_modified) {
    // Cancel keeps everything as it is. Yes saves to the current file. No discards the changes.
    const int answer = QMessageBox::question(
        this, QStringLiteral("Kovra Browser"), Messages::text("COV_GroupHasChanged"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
      return;
    if (answer == QMessageBox::Yes)
      Save();
    // The flag is cleared before the chooser opens. If the chooser is then cancelled, the old rows
    // stay shown but marked unchanged.
    m_modified = false;
  }
  // An empty path, whether from a cancelled chooser or no chooser at all, keeps the current file.
  const QString path = m_chooseFile ? m_chooseFile() : QString();
  if (path.isEmpty())
    return;
  EditName->clear();
  EditUrl->clear();
  setFile(path);
}

// Enter and Return are handled here and never reach QDialog.
void TFrmOrganizeGroups::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    QWidget *focus = focusWidget();
    // Enter inside an edit box does nothing.
    if (qobject_cast<QLineEdit *>(focus))
      return;
    // Enter on a focused button presses that button.
    if (auto *b = qobject_cast<QAbstractButton *>(focus)) {
      b->click();
      return;
    }
    // Anywhere else, such as in the list, Enter saves and closes through Ok.
    btnOk->click();
    return;
  }
  QDialog::keyPressEvent(e);
}

#include "TFrmOrganizeGroups.moc"
