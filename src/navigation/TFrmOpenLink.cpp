/*
 * Builds the Open dialog: an address box, three checkboxes and Ok, Cancel and Browse buttons, laid
 * out at a fixed size. The checkboxes are read from section kSection of the ini file at IniPath()
 * when the dialog is made, and written back in done(), which every close passes through, accepted
 * or rejected. Enter reaches pressEnter() two ways, through the address box's OnKeyDown hook and
 * through the dialog's own keyPressEvent, so Ok is clicked only while the box holds text. Browse
 * fills the box from a file dialog, with shortcut files resolved to what they point to.
 */
#include "navigation/TFrmOpenLink.h"

#include "i18n/TovTrans.h"
#include "navigation/TovURLBox.h"
#include "platform/CommandLine.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Each key is also the object name of its checkbox (see check below).
const QString kSection = QStringLiteral("FrmOpenLink");
const QString kOnNewTab = QStringLiteral("cbOnNewTab");
const QString kNewTabForeground = QStringLiteral("cbNewTabForeground");
const QString kLockTheTab = QStringLiteral("cbLockTheTab");

// Both the main Return key and the keypad Enter count.
bool isEnter(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

TFrmOpenLink::TFrmOpenLink(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("FrmOpenLink"));
  setWindowTitle(QStringLiteral("Open"));
  setFont(QApplication::font("QMenu"));

  imgIcon = new QLabel(this);
  imgIcon->setObjectName(QStringLiteral("imgIcon"));
  imgIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
  imgIcon->setAlignment(Qt::AlignTop);

  memInfo = new QLabel(
      QStringLiteral("Type the internet address of a document or folder, and Kovra Browser "
                     "will open it for you."),
      this);
  memInfo->setObjectName(QStringLiteral("memInfo"));
  memInfo->setWordWrap(true);
  memInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);

  ovURLBox1 = new TovURLBox(this);
  ovURLBox1->setObjectName(QStringLiteral("ovURLBox1"));
  // With RegistryUpdate off, a keyboard commit in this box does not store the typed addresses; a
  // mouse pick in its list still does.
  ovURLBox1->RegistryUpdate = false;
  // Enter belongs to the dialog: it presses Ok, and only with an address.
  // An entry picked from the open list is taken first.
  ovURLBox1->OnKeyDown = [this](TovURLBox *box, int key, Qt::KeyboardModifiers) {
    // With the list open, returning false leaves Enter to the box, which takes the selected entry;
    // the next Enter, with the list closed, reaches pressEnter.
    if (!isEnter(key) || box->isListOpen())
      return false;
    pressEnter();
    // Returning true keeps the box from committing the text itself, so this Enter raises no
    // urlSelected.
    return true;
  };
  lblOpen = new QLabel(QStringLiteral("&Open:"), this);
  lblOpen->setObjectName(QStringLiteral("lblOpen"));
  lblOpen->setBuddy(ovURLBox1);

  // Read once here; the lambda holds `ini` by reference and is only called inside this
  // constructor.
  const IniFile ini(IniPath());
  const auto check = [this, &ini](const QString &key, const QString &text, bool def) {
    auto *box = new QCheckBox(text, this);
    box->setObjectName(key);
    // Without a stored value, both new-tab choices start checked and the lock starts unchecked.
    box->setChecked(ini.readBool(kSection, key, def));
    return box;
  };
  cbOnNewTab = check(kOnNewTab, QStringLiteral("Open on &new tab"), true);
  cbNewTabForeground =
      check(kNewTabForeground, QStringLiteral("Open new tab in &foreground"), true);
  cbLockTheTab = check(kLockTheTab, QStringLiteral("&Lock the tab"), false);
  // Foreground only matters for a new tab, so its enabled state follows cbOnNewTab at start and on
  // every toggle; disabling keeps its check mark, and done() still saves it.
  cbNewTabForeground->setEnabled(cbOnNewTab->isChecked());
  connect(cbOnNewTab, &QCheckBox::toggled, cbNewTabForeground, &QWidget::setEnabled);

  const auto button = [this](const char *name, const QString &text) {
    auto *b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  btnOk = button("btnOk", QStringLiteral("Ok"));
  btnCancel = button("btnCancel", QStringLiteral("Cancel"));
  btnBrowse = button("btnBrowse", QStringLiteral("B&rowse..."));
  // Enter never presses Ok behind the dialog's back (see keyPressEvent).
  btnOk->setAutoDefault(false);
  // accept and reject both end in done(), so both save the checkboxes.
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnBrowse, &QPushButton::clicked, this, &TFrmOpenLink::Browse);

  auto *grid = new QGridLayout;
  // The icon spans two rows of column 0, the text spans columns 1 and 2, and column 2 stretches so
  // the address box takes the extra width.
  grid->addWidget(imgIcon, 0, 0, 2, 1);
  grid->addWidget(memInfo, 0, 1, 1, 2);
  grid->addWidget(lblOpen, 1, 1);
  grid->addWidget(ovURLBox1, 1, 2);
  grid->setColumnStretch(2, 1);
  auto *checks = new QVBoxLayout;
  checks->addWidget(cbOnNewTab);
  checks->addWidget(cbNewTabForeground);
  checks->addWidget(cbLockTheTab);
  grid->addLayout(checks, 2, 2);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnBrowse);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  // A fixed-size constraint pins the dialog to its layout's size hint; the box's 300-pixel minimum
  // width widens that hint.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ovURLBox1->setMinimumWidth(300);

  // Runs once every child has been created and given its object name.
  TranslateOnCreate(this);
  // Empties both the text and the remembered address.
  ovURLBox1->SetUrl(QString());
  ovURLBox1->setFocus();
}

QString TFrmOpenLink::url() const {
  return ovURLBox1->text();
}

// Groups are separated by ";;"; the first, web pages, is the one the file dialog starts with.
QString TFrmOpenLink::fileFilter() {
  return QStringLiteral("Web pages (*.htm *.html *.shtml *.mht);;Internet shortcuts (*.url);;"
                        "All Files (*)");
}

void TFrmOpenLink::Browse() {
  // Shortcut files are read by us, not followed by the dialog: a link to a
  // page gives the page's address.
  const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), fileFilter(),
                                                    nullptr, QFileDialog::DontResolveSymlinks);
  // A cancelled file dialog returns an empty path and leaves the box as it was.
  if (!path.isEmpty())
    setChosenFile(path);
}

void TFrmOpenLink::setChosenFile(const QString &path) {
  // The path is resolved as a one-element list; value(0) gives an empty text should the list come
  // back empty.
  QStringList names{path};
  ResolveShortcutFiles(names);
  ovURLBox1->SetUrl(names.value(0));
}

void TFrmOpenLink::done(int result) {
  // Every close ends here, including Escape and the window's close button, which reject.
  IniFile ini(IniPath());
  ini.writeBool(kSection, kOnNewTab, cbOnNewTab->isChecked());
  ini.writeBool(kSection, kNewTabForeground, cbNewTabForeground->isChecked());
  ini.writeBool(kSection, kLockTheTab, cbLockTheTab->isChecked());
  ini.save();
  // The choices are saved before the base class sets the result and hides the dialog.
  QDialog::done(result);
}

void TFrmOpenLink::keyPressEvent(QKeyEvent *event) {
  // Enter is consumed even when pressEnter does nothing, so it never falls through to QDialog's
  // default-button handling, for instance with focus on a checkbox.
  if (isEnter(event->key())) {
    pressEnter();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFrmOpenLink::pressEnter() {
  // Empty text ignores Enter; text of only spaces is not empty and still clicks Ok.
  if (!url().isEmpty())
    btnOk->click();
}
