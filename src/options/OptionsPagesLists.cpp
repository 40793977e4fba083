// The two list pages: the web proxy and translation menu ([WebProxy]) and
// the popup filter ([PopupFilterList]). Their rows live in the controls
// until OK writes them.
#include "options/TFrmOptions.h"

#include "filter/PopupFilterList.h"
#include "i18n/Messages.h"
#include "navigation/WebProxyList.h"
#include "options/OptionsRules.h"
#include "options/OptionsWidgets.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace OptionsWidgets;

namespace {
// Settings section for the web proxy rows; writeLists rewrites it with the title as key and the
// address template as value.
const QString kWebProxySection = QStringLiteral("WebProxy");

// Shows an information box with the dialog's caption and the text Messages gives for `key`.
void inform(QWidget *owner, const char *key) {
  QMessageBox::information(owner, QStringLiteral("Kovra Browser"), Messages::text(key));
}

QToolButton *arrow(QWidget *parent, const char *name, Qt::ArrowType type) {
  auto *b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setArrowType(type);
  return b;
}
} // namespace

QWidget *TFrmOptions::buildWebProxyPage() {
  QBoxLayout *column = nullptr;
  // page() sets `column` to the layout that everything below is added to; it is used at once, so
  // it must come back set.
  QWidget *p = page("tbsWebProxy", "tvNode_WebProxy", &column);
  column->addWidget(
      label(p, "lblWebProxy_Mark", QStringLiteral("The mark '%s' denotes the target URL")));
  auto *grid = new QGridLayout;
  edtWebProxyTitle = edit(p, "edtWebProxyTitle");
  edtWebProxyUrl = edit(p, "edtWebProxyUrl");
  btnWebProxyInsert = button(p, "btnWebProxyInsert", QStringLiteral("Insert"));
  btnWebProxyDelete = button(p, "btnWebProxyDelete", QStringLiteral("Delete"));
  btnWebProxyUpdate = button(p, "btnWebProxyUpdate", QStringLiteral("Update"));
  grid->addWidget(label(p, "lblWebProxy_Title", QStringLiteral("Enter Title")), 0, 0);
  grid->addWidget(edtWebProxyTitle, 0, 1);
  grid->addWidget(label(p, "lblWebProxy_URL", QStringLiteral("Enter URL (must include '%s')")), 1,
                  0);
  grid->addWidget(edtWebProxyUrl, 1, 1);
  column->addLayout(grid);
  auto *buttons = new QHBoxLayout;
  updWebProxyUp = arrow(p, "updWebProxyUp", Qt::UpArrow);
  updWebProxyDown = arrow(p, "updWebProxyDown", Qt::DownArrow);
  for (QWidget *w : std::initializer_list<QWidget *>{
           btnWebProxyInsert, btnWebProxyDelete, btnWebProxyUpdate, updWebProxyUp, updWebProxyDown})
    buttons->addWidget(w);
  buttons->addStretch(1);
  column->addLayout(buttons);

  // A flat list: column 0 holds the title and column 1 the address template, the columns that the
  // handlers and writeLists read.
  lvWebProxy = new QTreeWidget(p);
  lvWebProxy->setObjectName(QStringLiteral("lvWebProxy"));
  lvWebProxy->setRootIsDecorated(false);
  lvWebProxy->setHeaderLabels({QStringLiteral("Title"), QStringLiteral("URL")});
  lvWebProxy->setColumnWidth(0, 140);
  column->addWidget(lvWebProxy, 1);

  for (QWidget *w : std::initializer_list<QWidget *>{btnWebProxyDelete, btnWebProxyUpdate,
                                                     updWebProxyUp, updWebProxyDown})
    w->setEnabled(false);
  // When a row becomes current, its title and template are copied into the fields, so Update edits
  // that row's values; when no row is left current, the fields keep whatever they held.
  connect(lvWebProxy, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *row) {
    for (QWidget *w : std::initializer_list<QWidget *>{btnWebProxyDelete, btnWebProxyUpdate,
                                                       updWebProxyUp, updWebProxyDown})
      w->setEnabled(row != nullptr);
    if (row) {
      edtWebProxyTitle->setText(row->text(0));
      edtWebProxyUrl->setText(row->text(1));
    }
  });
  connect(btnWebProxyInsert, &QPushButton::clicked, this, &TFrmOptions::btnWebProxyInsertClick);
  connect(btnWebProxyUpdate, &QPushButton::clicked, this, &TFrmOptions::btnWebProxyUpdateClick);
  connect(btnWebProxyDelete, &QPushButton::clicked, this, &TFrmOptions::btnWebProxyDeleteClick);
  connect(updWebProxyUp, &QToolButton::clicked, this, [this] { moveWebProxy(-1); });
  connect(updWebProxyDown, &QToolButton::clicked, this, [this] { moveWebProxy(1); });
  return p;
}

QWidget *TFrmOptions::buildPopupFilterPage() {
  QBoxLayout *column = nullptr;
  QWidget *p = page("tbsPopupFilter", "tvNode_PopupFilter", &column);
  cbSmartPopupFilter =
      check(p, "cbSmartPopupFilter",
            QStringLiteral("Enable Smart Popup Filter (Block Popups automatically)"));
  cbPopupFilter_DisPopWhenClose = check(p, "cbPopupFilter_DisPopWhenClose",
                                        QStringLiteral("Disable Popups when browser tabs closing"));
  cbPopupFilter_Enable = check(p, "cbPopupFilter_Enable",
                               QStringLiteral("Enable Popup Filter (Based on the blacklist)"));
  for (QCheckBox *c : {cbSmartPopupFilter, cbPopupFilter_DisPopWhenClose, cbPopupFilter_Enable})
    column->addWidget(c);
  column->addWidget(
      label(p, "lblPopupFilter_Enter", QStringLiteral("Enter the URL of popup windows to block")));
  edtPopupFilter = edit(p, "edtPopupFilter");
  column->addWidget(edtPopupFilter);
  auto *buttons = new QHBoxLayout;
  btnPopupFilterInsert = button(p, "btnPopupFilterInsert", QStringLiteral("Insert"));
  btnPopupFilterDelete = button(p, "btnPopupFilterDelete", QStringLiteral("Delete"));
  btnPopupFilterEdit = button(p, "btnPopupFilterEdit", QStringLiteral("Edit"));
  for (QPushButton *b : {btnPopupFilterInsert, btnPopupFilterDelete, btnPopupFilterEdit})
    buttons->addWidget(b);
  buttons->addStretch(1);
  column->addLayout(buttons);

  // Sorting is on, so inserted and loaded rows take their place by text; each row's check box
  // marks the entry as enabled.
  lvPopupFilter = new QListWidget(p);
  lvPopupFilter->setObjectName(QStringLiteral("lvPopupFilter"));
  lvPopupFilter->setSortingEnabled(true);
  // Only "Edit" starts an edit in place.
  lvPopupFilter->setEditTriggers(QAbstractItemView::NoEditTriggers);
  column->addWidget(lvPopupFilter, 1);

  btnPopupFilterDelete->setEnabled(false);
  btnPopupFilterEdit->setEnabled(false);
  connect(lvPopupFilter, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *row) {
    btnPopupFilterDelete->setEnabled(row != nullptr);
    btnPopupFilterEdit->setEnabled(row != nullptr);
  });
  connect(btnPopupFilterInsert, &QPushButton::clicked, this,
          &TFrmOptions::btnPopupFilterInsertClick);
  connect(btnPopupFilterDelete, &QPushButton::clicked, this,
          &TFrmOptions::btnPopupFilterDeleteClick);
  connect(btnPopupFilterEdit, &QPushButton::clicked, this, &TFrmOptions::btnPopupFilterEditClick);
  return p;
}

// Fills both list pages: the three check boxes from m_options, the popup rows from the host's
// entries, and the web proxy rows from the settings file, read afresh.
void TFrmOptions::loadLists() {
  cbSmartPopupFilter->setChecked(m_options.SmartPopupFilter_Enable);
  cbPopupFilter_DisPopWhenClose->setChecked(m_options.PopupFilter_DisPopWhenClose);
  cbPopupFilter_Enable->setChecked(m_options.PopupFilter_Enable);

  // Each entry becomes one row through PopupRowFor: "#ads" gives an unchecked row "ads" and "ads"
  // a checked one; with sorting on, rows show in text order, not entry order.
  for (const QString &entry : m_host.popupEntries) {
    const OptionsRules::PopupRow row = OptionsRules::PopupRowFor(entry);
    auto *item = new QListWidgetItem(row.text);
    // Checkable for the enabled mark; editable so that editItem from the Edit button can open an
    // editor, since the list sets no edit trigger.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    item->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
    item->setToolTip(row.text);
    lvPopupFilter->addItem(item);
  }
  for (const WebProxyItem &proxy : WebProxyList::Read(IniFile(IniPath()))) {
    auto *row = new QTreeWidgetItem(lvWebProxy, {proxy.caption, proxy.urlTemplate});
    row->setToolTip(0, proxy.caption);
    row->setToolTip(1, proxy.urlTemplate);
  }
}

// Each section is erased before it is written, so rows deleted in the dialog leave no keys behind.
// Popup rows are keyed "0", "1", … in the list's sorted order: an unchecked row "ads" at row 0 is
// written as key "0" with value "#ads".
void TFrmOptions::writeLists(IniFile &ini) const {
  const QString popupSection = PopupFilterList::DefaultSection();
  ini.eraseSection(popupSection);
  for (int i = 0; i < lvPopupFilter->count(); ++i) {
    const QListWidgetItem *item = lvPopupFilter->item(i);
    ini.writeString(popupSection, QString::number(i),
                    OptionsRules::PopupEntryFor({item->text(), item->checkState() == Qt::Checked}));
  }
  ini.eraseSection(kWebProxySection);
  for (int i = 0; i < lvWebProxy->topLevelItemCount(); ++i) {
    const QTreeWidgetItem *row = lvWebProxy->topLevelItem(i);
    ini.writeString(kWebProxySection, row->text(0), row->text(1));
  }
}

// Rejects a template without "%s" (either case) with a message; the title is not checked. The row
// goes in at the current row's index, pushing that row down, or at the top when none is current:
// with row 2 current, the new row becomes row 2 and the old one row 3.
void TFrmOptions::btnWebProxyInsertClick() {
  if (!OptionsRules::ProxyTemplateAccepted(edtWebProxyUrl->text())) {
    inform(this, "COV_UrlMustInclude");
    return;
  }
  QTreeWidgetItem *selected = lvWebProxy->currentItem();
  const int at = selected ? lvWebProxy->indexOfTopLevelItem(selected) : 0;
  auto *row = new QTreeWidgetItem({edtWebProxyTitle->text(), edtWebProxyUrl->text()});
  row->setToolTip(0, row->text(0));
  row->setToolTip(1, row->text(1));
  lvWebProxy->insertTopLevelItem(at, row);
  edtWebProxyTitle->clear();
  edtWebProxyUrl->clear();
}

void TFrmOptions::btnWebProxyUpdateClick() {
  QTreeWidgetItem *row = lvWebProxy->currentItem();
  if (!row)
    return;
  // No "%s" check here: an entry may be turned into a separator ("-").
  row->setText(0, edtWebProxyTitle->text());
  row->setText(1, edtWebProxyUrl->text());
  row->setToolTip(0, row->text(0));
  row->setToolTip(1, row->text(1));
  edtWebProxyTitle->clear();
  edtWebProxyUrl->clear();
  // Update stays off until the current row changes, since only the selection handler turns it back
  // on.
  btnWebProxyUpdate->setEnabled(false);
}

// Deletes the current row and makes current the row that moves into its index, so repeated clicks
// walk down the list. After the last row, topLevelItem returns null, no row is current and the
// selection handler turns the row buttons off.
void TFrmOptions::btnWebProxyDeleteClick() {
  QTreeWidgetItem *row = lvWebProxy->currentItem();
  if (!row)
    return;
  const int at = lvWebProxy->indexOfTopLevelItem(row);
  delete row;
  lvWebProxy->setCurrentItem(lvWebProxy->topLevelItem(at));
}

// Moves the current row one place by `step`; a move past either end is ignored. For example, with
// three rows, Down on row 2 gives to = 3, which is not below the count 3.
void TFrmOptions::moveWebProxy(int step) {
  QTreeWidgetItem *row = lvWebProxy->currentItem();
  if (!row)
    return;
  const int from = lvWebProxy->indexOfTopLevelItem(row);
  const int to = from + step;
  if (to < 0 || to >= lvWebProxy->topLevelItemCount())
    return;
  // The same item is taken out and put back, then made current again and scrolled into view.
  lvWebProxy->takeTopLevelItem(from);
  lvWebProxy->insertTopLevelItem(to, row);
  lvWebProxy->setCurrentItem(row);
  lvWebProxy->scrollToItem(row);
  lvWebProxy->setFocus();
}

// Adds the field's text as a new, checked popup row. Empty text does nothing, and text equal to an
// existing row without regard to case, such as "ADS" against "ads", is refused with a message.
void TFrmOptions::btnPopupFilterInsertClick() {
  const QString text = edtPopupFilter->text();
  if (text.isEmpty())
    return;
  QStringList existing;
  for (int i = 0; i < lvPopupFilter->count(); ++i)
    existing << lvPopupFilter->item(i)->text();
  if (OptionsRules::PopupPatternDuplicate(existing, text)) {
    inform(this, "COV_UrlDuplicate");
    return;
  }
  auto *item = new QListWidgetItem(text);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
  item->setCheckState(Qt::Checked);
  item->setToolTip(text);
  // Sorted: the row finds its own place.
  lvPopupFilter->addItem(item);
  edtPopupFilter->clear();
}

// Deletes the current row and makes current the row now at the same index, or none when the last
// row went. With three rows, deleting row 2 leaves a count of 2, so the index falls back to -1 and
// Delete and Edit turn off.
void TFrmOptions::btnPopupFilterDeleteClick() {
  QListWidgetItem *item = lvPopupFilter->currentItem();
  if (!item)
    return;
  const int at = lvPopupFilter->row(item);
  delete item;
  lvPopupFilter->setCurrentRow(at < lvPopupFilter->count() ? at : -1);
}

// Does nothing without a current row; writeLists saves whatever text the row holds once editing
// ends.
void TFrmOptions::btnPopupFilterEditClick() {
  if (QListWidgetItem *item = lvPopupFilter->currentItem())
    lvPopupFilter->editItem(item);
}
