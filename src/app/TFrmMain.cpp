#include "app/TFrmMain.h"

#include "app/NewTabActions.h"
#include "app/Startup.h"
#include "chrome/TovStatusBar.h"
#include "folders/GroupFile.h"
#include "platform/SingleInstance.h"
#include "settings/AppPaths.h"
#include "settings/DefaultLists.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "system/HomePage.h"
#include "system/TovSecurity.h"
#include "tabs/PageEventHandlers.h"
#include "tabs/PageEventRules.h"
#include "tabs/TabManager.h"
#include "webview/DownloadActions.h"
#include "webview/InputRouter.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

TFrmMain::TFrmMain(TovOptions &options, SingleInstance *instance, const QStringList &args,
                   QWidget *parent)
    : QMainWindow(parent), m_options(options), m_instance(instance), m_args(args) {
  setObjectName(QStringLiteral("FrmMain"));
  setWindowTitle(QStringLiteral("Kovra Browser"));
  resize(1024, 720);

  pgcWebBrowser = new QTabWidget(this);
  pgcWebBrowser->setObjectName(QStringLiteral("pgcWebBrowser"));
  pgcWebBrowser->setDocumentMode(true);
  pgcWebBrowser->setUsesScrollButtons(true);
  pgcWebBrowser->setElideMode(Qt::ElideNone);
  setCentralWidget(pgcWebBrowser);

  m_tabs = new TabManager(pgcWebBrowser, m_options, this);
  m_newTab = new NewTabActions(*m_tabs, m_options, this);
  m_startup = new Startup(*m_tabs, m_options, this, this);
  TovWebBrowser::setHomePage(GetHomePage());
  // A fresh Browser.ini gets the default proxy and popup lists before
  // anything reads them.
  WriteMissingDefaultLists(IniPath());

  buildActions();
  buildToolBar();
  buildStatusBar();
  buildPageEvents();
  buildWebViewHost();

  connect(m_tabs, &TabManager::captionChanged, this, [this](const QString &caption) {
    setWindowTitle(caption);
    QGuiApplication::setApplicationDisplayName(QString());
  });
  connect(m_tabs, &TabManager::backForwardChanged, this, [this](bool back, bool forward) {
    actGo_Back->setEnabled(back);
    actGo_Forward->setEnabled(forward);
  });
  connect(m_tabs, &TabManager::currentLocationChanged, this, [this](const QString &url) {
    if (!UrlBox->hasFocus() || UrlBox->text().isEmpty())
      UrlBox->setText(url == QLatin1String("about:blank") ? QString()
                                                          : PageEventRules::DisplayAddress(url));
  });

  if (m_instance) {
    connect(m_instance, &SingleInstance::activationRequested, m_startup, &Startup::BringToFront);
    connect(m_instance, &SingleInstance::handOverReceived, m_startup, &Startup::HandOverReceived);
  }

  // The deferred start-up runs once the window exists and the loop turns.
  QTimer::singleShot(0, this, &TFrmMain::DeferredStartup);
}

TFrmMain::~TFrmMain() {
  // Input arriving while the window comes down must not reach a half-gone
  // tab list.
  qApp->removeEventFilter(m_input);
  runCloseSequence();
}

void TFrmMain::buildActions() {
  QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("pmFile"));
  file->addMenu(m_newTab->menu());
  actFile_CloseCurrent = file->addAction(QStringLiteral("&Close"));
  actFile_CloseCurrent->setObjectName(QStringLiteral("actFile_CloseCurrent"));
  actFile_CloseCurrent->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  connect(actFile_CloseCurrent, &QAction::triggered, this,
          [this] { m_tabs->ClosePage(pgcWebBrowser->currentIndex()); });
  file->addSeparator();
  actFile_Exit = file->addAction(QStringLiteral("E&xit"));
  actFile_Exit->setObjectName(QStringLiteral("actFile_Exit"));
  connect(actFile_Exit, &QAction::triggered, this, &QWidget::close);
  addAction(m_newTab->actOther_TabHome);

  auto make = [this](const char *name, const QString &text, QStyle::StandardPixmap icon,
                     const QKeySequence &key, auto slot) {
    auto *a = new QAction(style()->standardIcon(icon), text, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    connect(a, &QAction::triggered, this, [this, slot] {
      if (TovWebBrowser *v = m_tabs->CurrentView())
        slot(v);
    });
    return a;
  };
  actGo_Back = make("actGo_Back", QStringLiteral("&Back"), QStyle::SP_ArrowBack,
                    QKeySequence(Qt::ALT | Qt::Key_Left), [](TovWebBrowser *v) { v->GoBack(); });
  actGo_Forward =
      make("actGo_Forward", QStringLiteral("&Forward"), QStyle::SP_ArrowForward,
           QKeySequence(Qt::ALT | Qt::Key_Right), [](TovWebBrowser *v) { v->GoForward(); });
  actGo_Stop = make("actGo_Stop", QStringLiteral("&Stop"), QStyle::SP_BrowserStop,
                    QKeySequence(Qt::Key_Escape), [](TovWebBrowser *v) { v->Stop(); });
  actGo_Refresh = make("actGo_Refresh", QStringLiteral("&Refresh"), QStyle::SP_BrowserReload,
                       QKeySequence(Qt::Key_F5), [](TovWebBrowser *v) { v->Refresh(); });
  actGo_Home = make("actGo_Home", QStringLiteral("&Home"), QStyle::SP_DirHomeIcon,
                    QKeySequence(Qt::ALT | Qt::Key_Home),
                    [this](TovWebBrowser *v) { m_tabs->NavigatePage(v, GetHomePage()); });
  actGo_Back->setEnabled(false);
  actGo_Forward->setEnabled(false);
}

void TFrmMain::buildToolBar() {
  QToolBar *bar = addToolBar(QStringLiteral("Standard"));
  bar->setObjectName(QStringLiteral("tlbStandard"));
  bar->setMovable(false);
  bar->addAction(actGo_Back);
  bar->addAction(actGo_Forward);
  bar->addAction(actGo_Stop);
  bar->addAction(actGo_Refresh);
  bar->addAction(actGo_Home);
  UrlBox = new QLineEdit(bar);
  UrlBox->setObjectName(QStringLiteral("UrlBox"));
  UrlBox->setPlaceholderText(QStringLiteral("Address"));
  UrlBox->setClearButtonEnabled(true);
  bar->addWidget(UrlBox);
  QAction *go = bar->addAction(QStringLiteral("Go"));
  go->setObjectName(QStringLiteral("actGo_Go"));
  connect(go, &QAction::triggered, this, &TFrmMain::UrlBoxEntered);
  connect(UrlBox, &QLineEdit::returnPressed, this, &TFrmMain::UrlBoxEntered);
}

void TFrmMain::buildStatusBar() {
  StatusBar1 = new TovStatusBar(this);
  setStatusBar(StatusBar1);
}

void TFrmMain::buildPageEvents() {
  // Both switches sit in the Options menu, which another part may have made.
  QMenu *options = findChild<QMenu *>(QStringLiteral("pmOptions"));
  if (!options) {
    options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("pmOptions"));
  }
  const IniFile ini(IniPath());
  const auto check = [&](const char *name, const QString &text, const char *key, bool def) {
    QAction *a = options->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(true);
    a->setChecked(ini.readBool(QStringLiteral("Option"), QLatin1String(key), def));
    return a;
  };
  actOptions_NoScriptMsg =
      check("actOptions_NoScriptMsg", QStringLiteral("Disable &Script Error Messages"),
            "NoScriptMsg", true);
  actOptions_DisableStatusBarTextEffect =
      check("actOptions_DisableStatusBarTextEffect",
            QStringLiteral("Disable Status Bar &Text Effect"), "DisableStatusBarTextEffect", false);

  ovSecurity1 = std::make_unique<TovSecurity>();
  m_pageEvents = std::make_unique<PageEventHandlers>(*m_tabs, StatusBar1, *ovSecurity1, m_options);
  PageEventHandlers::Hooks &hooks = m_pageEvents->hooks();
  hooks.addressBoxFocused = [this] { return UrlBox->hasFocus(); };
  hooks.noScriptMsg = [this] { return actOptions_NoScriptMsg->isChecked(); };
  hooks.disableStatusBarTextEffect = [this] {
    return actOptions_DisableStatusBarTextEffect->isChecked();
  };
  connect(m_pageEvents.get(), &PageEventHandlers::addressShown, UrlBox, &QLineEdit::setText);
  connect(m_pageEvents.get(), &PageEventHandlers::addressBoxFocusRequested, this, [this] {
    UrlBox->setFocus(Qt::OtherFocusReason);
    UrlBox->selectAll();
  });
}

void TFrmMain::saveOptionSwitches() {
  IniFile ini(IniPath());
  ini.writeBool(QStringLiteral("Option"), QStringLiteral("NoScriptMsg"),
                actOptions_NoScriptMsg->isChecked());
  ini.writeBool(QStringLiteral("Option"), QStringLiteral("DisableStatusBarTextEffect"),
                actOptions_DisableStatusBarTextEffect->isChecked());
  ini.save();
}

void TFrmMain::buildWebViewHost() {
  // The Options menu may already exist when another part put its items in
  // first; the download submenu joins it then.
  QMenu *options = findChild<QMenu *>(QStringLiteral("pmOptions"));
  if (!options) {
    options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("pmOptions"));
  }
  m_download = new DownloadActions([this] { return m_tabs->CurrentView(); }, this);
  options->addMenu(m_download->menu());
  connect(options, &QMenu::aboutToShow, this,
          [this] { m_download->updateChecks(m_tabs->CurrentView()); });

  InputRouter::Hooks hooks;
  hooks.currentView = [this] { return m_tabs->CurrentView(); };
  hooks.toggleFullScreen = [this] { isFullScreen() ? showNormal() : showFullScreen(); };
  m_input = new InputRouter(this, m_options, std::move(hooks), this);
  qApp->installEventFilter(m_input);
}

void TFrmMain::DeferredStartup() {
  m_startup->DeferredStartup(m_args);
  m_startupDone = true;
  emit startupFinished();
}

void TFrmMain::UrlBoxEntered() {
  const QString text = UrlBox->text().trimmed();
  if (text.isEmpty())
    return;
  TovWebBrowser *current = m_tabs->CurrentView();
  if (!m_options.NewTab_AddressBar || (current && TabManager::IsBlankPage(current))) {
    if (current) {
      current->AddressTyped = true;
      m_tabs->NavigatePage(current, text);
      current->FocusView();
      return;
    }
  }
  const int index = m_tabs->NewPage(0);
  if (TovWebBrowser *v = m_tabs->viewAt(index)) {
    v->AddressTyped = true;
    m_tabs->NavigatePage(v, text);
  }
}

void TFrmMain::closeEvent(QCloseEvent *event) {
  runCloseSequence();
  event->accept();
}

void TFrmMain::closeQuietly() {
  runCloseSequence();
  close();
}

void TFrmMain::runCloseSequence() {
  if (m_closed)
    return;
  m_closed = true;
  m_tabs->StopOpeningList();
  hide();
  // A start from now on becomes a new running instance.
  if (m_instance)
    m_instance->close();
  if (m_options.StartUpMode == 4)
    GroupFile::SaveLastVisited(m_tabs->urls());
  SaveSettings(m_options);
  saveOptionSwitches();
  m_tabs->CloseAllQuietly();
  emit closed();
}
