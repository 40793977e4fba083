/*
 * Builds a three-tab Internet options dialog whose values come from System.ini. Zone sites go
 * straight through TovSecurity, and the list is refilled after each edit. Every other value stays
 * in the widgets until save() writes them into a freshly read System.ini. The privacy tab has no
 * actions of its own: it shows the window's clearing actions as buttons. The tab order must match
 * the Page enum, because showPage uses the enum value as the tab index.
 */
#include "app/TFrmInternetOptions.h"

#include "i18n/Messages.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "system/DesktopApps.h"
#include "system/InternetSettings.h"
#include "system/TovSecurity.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kMain = QStringLiteral("Main");
const QString kStartPage = QStringLiteral("Start Page");
const QString kEditor = QStringLiteral("Default HTML Editor");
// What pages download by default, as the download options read it.
const struct {
  // The entry order matters: index i is paired with chkImages, chkVideos and chkSounds, in that
  // order, both in buildGeneral and in save.
  const char *key;
  const char *name;
  const char *caption;
} kDownloadDefaults[] = {
    {"Display Inline Images", "chkImages", "Show &pictures"},
    {"Display Inline Videos", "chkVideos", "Play &videos"},
    {"Play_Background_Sounds", "chkSounds", "Play background &sounds"},
};

// Sets the object name and returns the same widget, so a widget can be created, named and stored
// in one expression.
template <class W> W *named(W *w, const char *name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

QPushButton *button(QWidget *owner, const char *name, const char *caption) {
  return named(new QPushButton(QString::fromLatin1(caption), owner), name);
}
} // namespace

TFrmInternetOptions::TFrmInternetOptions(TovSecurity &security, const QString &currentPage,
                                         const QList<QAction *> &clearing, QWidget *parent)
    : QDialog(parent), m_security(security) {
  setObjectName(QStringLiteral("FrmInternetOptions"));
  setWindowTitle(QStringLiteral("Internet Options"));
  pgcInternetOptions = named(new QTabWidget(this), "pgcInternetOptions");
  // Added in the order of Page (PageGeneral = 0, PagePrivacy = 1, PageSecurity = 2), which is the
  // order showPage relies on.
  pgcInternetOptions->addTab(buildGeneral(currentPage), QStringLiteral("General"));
  pgcInternetOptions->addTab(buildPrivacy(clearing), QStringLiteral("Privacy"));
  pgcInternetOptions->addTab(buildSecurity(), QStringLiteral("Security"));

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  named(buttons->button(QDialogButtonBox::Ok), "btnOk");
  named(buttons->button(QDialogButtonBox::Cancel), "btnCancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto *column = new QVBoxLayout(this);
  column->addWidget(pgcInternetOptions);
  column->addWidget(buttons);
  resize(520, 440);
}

void TFrmInternetOptions::showPage(Page page) {
  pgcInternetOptions->setCurrentIndex(page);
}

QWidget *TFrmInternetOptions::buildGeneral(const QString &currentPage) {
  // One read of System.ini supplies the home page, the download defaults, the languages and the
  // HTML editor for this tab.
  const IniFile ini(SystemIniPath());
  auto *page = named(new QWidget, "tsGeneral");
  auto *column = new QVBoxLayout(page);

  auto *home = named(new QGroupBox(QStringLiteral("Home page"), page), "gbHomePage");
  auto *homeRows = new QVBoxLayout(home);
  edtHomePage =
      named(new QLineEdit(ini.readString(kMain, kStartPage, QString()), home), "edtHomePage");
  homeRows->addWidget(edtHomePage);
  auto *homeButtons = new QHBoxLayout;
  QPushButton *useCurrent = button(home, "btnUseCurrent", "Use &Current");
  QPushButton *useBlank = button(home, "btnUseBlank", "Use &Blank");
  // With no current page, "Use Current" stays disabled, so it can never clear the field.
  useCurrent->setEnabled(!currentPage.isEmpty());
  connect(useCurrent, &QPushButton::clicked, this,
          [this, currentPage] { edtHomePage->setText(currentPage); });
  connect(useBlank, &QPushButton::clicked, this,
          [this] { edtHomePage->setText(QStringLiteral("about:blank")); });
  homeButtons->addWidget(useCurrent);
  homeButtons->addWidget(useBlank);
  homeButtons->addStretch();
  homeRows->addLayout(homeButtons);
  column->addWidget(home);

  auto *downloads =
      named(new QGroupBox(QStringLiteral("Pages download by default"), page), "gbDownloads");
  auto *downloadRows = new QVBoxLayout(downloads);
  QCheckBox **boxes[] = {&chkImages, &chkVideos, &chkSounds};
  for (int i = 0; i < 3; ++i) {
    const auto &d = kDownloadDefaults[i];
    auto *box = named(new QCheckBox(QString::fromLatin1(d.caption), downloads), d.name);
    const QString value = ini.readString(kMain, QString::fromLatin1(d.key), QString());
    // A missing or empty value counts as checked, and so does any case of "yes". For example,
    // "YES" is checked, while "no" or "0" is unchecked.
    box->setChecked(value.isEmpty() ||
                    value.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0);
    downloadRows->addWidget(box);
    *boxes[i] = box;
  }
  column->addWidget(downloads);

  auto *languages =
      named(new QGroupBox(QStringLiteral("Languages pages are asked in, most wanted first"), page),
            "gbLanguages");
  auto *langRows = new QHBoxLayout(languages);
  lstLanguages = named(new QListWidget(languages), "lstLanguages");
  lstLanguages->addItems(InternetSettings::AcceptLanguages(ini));
  langRows->addWidget(lstLanguages, 1);
  auto *langButtons = new QVBoxLayout;
  edtLanguage = named(new QLineEdit(languages), "edtLanguage");
  edtLanguage->setPlaceholderText(QStringLiteral("en-US"));
  QPushButton *add = button(languages, "btnLanguageAdd", "&Add");
  QPushButton *remove = button(languages, "btnLanguageRemove", "&Remove");
  QPushButton *up = button(languages, "btnLanguageUp", "Move &Up");
  connect(add, &QPushButton::clicked, this, [this] {
    const QString tag = InternetSettings::NormalLanguageTag(edtLanguage->text());
    // The tag is first normalised. An empty result, or a tag already listed, adds nothing.
    // MatchFixedString compares without case, so "en-us" counts as a duplicate of "en-US". The
    // typed text is cleared only when a tag was added.
    if (tag.isEmpty() || !lstLanguages->findItems(tag, Qt::MatchFixedString).isEmpty())
      return;
    lstLanguages->addItem(tag);
    edtLanguage->clear();
  });
  // Deleting the item removes it from the list; with no current item this deletes a null pointer
  // and does nothing.
  connect(remove, &QPushButton::clicked, this, [this] { delete lstLanguages->currentItem(); });
  connect(up, &QPushButton::clicked, this, [this] {
    const int row = lstLanguages->currentRow();
    // Row 0 cannot move up, and -1 means nothing is selected. For example, row 2 is taken out and
    // inserted at 1, and the selection follows it so repeated clicks keep moving the same entry.
    if (row <= 0)
      return;
    lstLanguages->insertItem(row - 1, lstLanguages->takeItem(row));
    lstLanguages->setCurrentRow(row - 1);
  });
  for (QWidget *w : {static_cast<QWidget *>(edtLanguage), static_cast<QWidget *>(add),
                     static_cast<QWidget *>(remove), static_cast<QWidget *>(up)})
    langButtons->addWidget(w);
  langButtons->addStretch();
  langRows->addLayout(langButtons);
  column->addWidget(languages, 1);

  // The desktop's applications for web pages, browsers left out.
  auto *programs = named(new QGroupBox(QStringLiteral("HTML editor"), page), "gbHtmlEditor");
  auto *programRows = new QVBoxLayout(programs);
  cbHtmlEditor = named(new QComboBox(programs), "cbHtmlEditor");
  // The first entry stands for no editor and carries empty data; save treats empty data as
  // removing both editor keys.
  cbHtmlEditor->addItem(Messages::text("COV_NoHtmlEditor"), QString());
  const QString current = ini.readString(kEditor, QStringLiteral("Command"), QString()).trimmed();
  for (const auto &app :
       DesktopApps::AppsFor(QStringLiteral("text/html"), QStringLiteral("WebBrowser")))
    cbHtmlEditor->addItem(app.name, app.exec);
  // An editor set by hand that the desktop does not list stays on offer.
  if (!current.isEmpty() && cbHtmlEditor->findData(current) < 0)
    cbHtmlEditor->addItem(ini.readString(kEditor, QStringLiteral("Description"), current), current);
  // When the stored command matches no entry, findData returns -1, and qMax turns that into 0, the
  // no-editor entry.
  cbHtmlEditor->setCurrentIndex(qMax(0, cbHtmlEditor->findData(current)));
  programRows->addWidget(cbHtmlEditor);
  column->addWidget(programs);
  return page;
}

QWidget *TFrmInternetOptions::buildPrivacy(const QList<QAction *> &clearing) {
  auto *page = named(new QWidget, "tsPrivacy");
  auto *column = new QVBoxLayout(page);
  chkBlockThirdParty = named(new QCheckBox(QStringLiteral("Refuse &third-party cookies"), page),
                             "chkBlockThirdParty");
  // This tab opens System.ini again on its own; its setting is written back by save together with
  // the rest.
  chkBlockThirdParty->setChecked(
      InternetSettings::BlockThirdPartyCookies(IniFile(SystemIniPath())));
  column->addWidget(chkBlockThirdParty);

  auto *clear = named(new QGroupBox(QStringLiteral("Browsing traces"), page), "gbClearing");
  auto *clearRows = new QVBoxLayout(clear);
  for (QAction *a : clearing) {
    // The window's own clearing commands, with their questions and messages.
    auto *b = new QToolButton(clear);
    // Each button gets "btn" plus the action's name. Because the button uses the action as its
    // default action, its text, enabled state and click all come from the window's action.
    b->setObjectName(QStringLiteral("btn") + a->objectName());
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    clearRows->addWidget(b);
  }
  column->addWidget(clear);
  column->addStretch();
  return page;
}

QWidget *TFrmInternetOptions::buildSecurity() {
  auto *page = named(new QWidget, "tsSecurity");
  auto *column = new QVBoxLayout(page);
  column->addWidget(named(new QLabel(QStringLiteral("Sites of the zone:"), page), "lblZoneSites"));
  cbZone = named(new QComboBox(page), "cbZone");
  for (const int zone :
       {int(TovSecurity::Intranet), int(TovSecurity::Trusted), int(TovSecurity::Restricted)})
    cbZone->addItem(TovSecurity::ZoneName(zone), zone);
  column->addWidget(cbZone);
  lstZoneSites = named(new QListWidget(page), "lstZoneSites");
  column->addWidget(lstZoneSites, 1);
  auto *row = new QHBoxLayout;
  edtZoneSite = named(new QLineEdit(page), "edtZoneSite");
  edtZoneSite->setPlaceholderText(QStringLiteral("www.example.com"));
  QPushButton *add = button(page, "btnZoneAdd", "A&dd");
  QPushButton *remove = button(page, "btnZoneRemove", "R&emove");
  row->addWidget(edtZoneSite, 1);
  row->addWidget(add);
  row->addWidget(remove);
  column->addLayout(row);

  // The connection is made only after the list exists. The first addItem above already emitted
  // currentIndexChanged, and refilling at that point would have reached a null list.
  connect(cbZone, &QComboBox::currentIndexChanged, this, &TFrmInternetOptions::fillZoneSites);
  // Zone changes take effect at once, as those of the status bar's menu do.
  connect(add, &QPushButton::clicked, this, [this] {
    const QString site = edtZoneSite->text().trimmed();
    // A trimmed empty site is ignored. When TovSecurity refuses the mapping, the text stays in the
    // field so it can be corrected.
    if (site.isEmpty() || !m_security.SetZoneMapping(site, cbZone->currentData().toInt(), false))
      return;
    edtZoneSite->clear();
    fillZoneSites();
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    if (const QListWidgetItem *item = lstZoneSites->currentItem()) {
      // Removal goes to the zone now shown in the combo box, and the list is reloaded from
      // TovSecurity rather than edited in place.
      m_security.SetZoneMapping(item->text(), cbZone->currentData().toInt(), true);
      fillZoneSites();
    }
  });
  // Fills the list once for the zone selected at start, the first of the three.
  fillZoneSites();
  return page;
}

void TFrmInternetOptions::fillZoneSites() {
  lstZoneSites->clear();
  // The list always shows what TovSecurity reports for the chosen zone, never a local copy.
  lstZoneSites->addItems(m_security.Sites(cbZone->currentData().toInt()));
}

bool TFrmInternetOptions::save() const {
  // Read now: the zone sites were written while the dialog was open.
  IniFile ini(SystemIniPath());
  // An empty or all-blank home page removes the key instead of storing an empty value.
  const QString home = edtHomePage->text().trimmed();
  if (home.isEmpty())
    ini.deleteKey(kMain, kStartPage);
  else
    ini.writeString(kMain, kStartPage, home);
  const QCheckBox *boxes[] = {chkImages, chkVideos, chkSounds};
  // Each box is stored as "yes" or "no", the two values buildGeneral reads back.
  for (int i = 0; i < 3; ++i)
    ini.writeString(kMain, QString::fromLatin1(kDownloadDefaults[i].key),
                    boxes[i]->isChecked() ? QStringLiteral("yes") : QStringLiteral("no"));
  QStringList languages;
  for (int i = 0; i < lstLanguages->count(); ++i)
    languages << lstLanguages->item(i)->text();
  // Languages are written in the list's current order, which the move-up button sets.
  InternetSettings::setAcceptLanguages(ini, languages);
  InternetSettings::setBlockThirdPartyCookies(ini, chkBlockThirdParty->isChecked());
  const QString editor = cbHtmlEditor->currentData().toString();
  // Empty item data means the no-editor entry, so both keys are removed. Otherwise the shown name
  // goes into Description and the item data into Command.
  if (editor.isEmpty()) {
    ini.deleteKey(kEditor, QStringLiteral("Description"));
    ini.deleteKey(kEditor, QStringLiteral("Command"));
  } else {
    ini.writeString(kEditor, QStringLiteral("Description"), cbHtmlEditor->currentText());
    ini.writeString(kEditor, QStringLiteral("Command"), editor);
  }
  // Only this call writes the file; its result is what save reports to the caller.
  return ini.save();
}
