// The window's parts, made and wired to one another in the order the
// constructor calls them.
#include "app/TFrmMain.h"

#include "app/AskBox.h"
#include "app/DesktopController.h"
#include "app/DesktopNotifications.h"
#include "app/DownloadsController.h"
#include "app/EditCommands.h"
#include "app/EncodingMenu.h"
#include "app/FavoritesController.h"
#include "app/FavoritesTransfer.h"
#include "app/FullScreenController.h"
#include "app/GoCommands.h"
#include "app/GroupsController.h"
#include "app/InputDialog.h"
#include "app/LanguageMenu.h"
#include "app/MenuHeight.h"
#include "app/NewTabActions.h"
#include "app/OpenCommands.h"
#include "app/PageQuestions.h"
#include "app/RecoveryOffer.h"
#include "app/TraceCleaner.h"
#include "chrome/FindBar.h"
#include "chrome/NoticeArea.h"
#include "chrome/TovStatusBar.h"
#include "filter/PopupFilter.h"
#include "folders/AddFavoriteDialog.h"
#include "folders/ExternalTools.h"
#include "folders/GroupFile.h"
#include "folders/HistoryFolder.h"
#include "folders/HistoryRecorder.h"
#include "folders/HistoryStore.h"
#include "folders/UrlListCommands.h"
#include "i18n/Messages.h"
#include "navigation/AddressBar.h"
#include "navigation/HistorySuggestions.h"
#include "navigation/TovURLBox.h"
#include "options/OptionsController.h"
#include "settings/TovOptions.h"
#include "system/HomePage.h"
#include "system/PermissionStore.h"
#include "system/TovSecurity.h"
#include "tabs/PageCommands.h"
#include "tabs/PageEventHandlers.h"
#include "tabs/SessionRecovery.h"
#include "tabs/TabCloser.h"
#include "tabs/TabCycler.h"
#include "tabs/TabManager.h"
#include "tabs/TabPopupMenu.h"
#include "tabs/TabSleeper.h"
#include "tabs/TabStripController.h"
#include "tabs/TabsMenu.h"
#include "tabs/TovPageControl.h"
#include "webview/AvailableOffline.h"
#include "webview/DownloadActions.h"
#include "webview/DownloadManager.h"
#include "webview/InputRouter.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The window's Yes/No questions that the user may switch off with the
// "Don't ask me again" box.
bool askYesNo(QWidget *owner, const QString &question, bool &dontAsk) {
  return AskBox(QStringLiteral("Kovra Browser"), question, Messages::text("COV_DontAsk"),
                AskFontStyle::Plain, dontAsk, true, Messages::text("COV_BtnNo"),
                Messages::text("COV_BtnYes"), owner);
}
} // namespace

void TFrmMain::buildTabs() {
  // The window's notices (the restore offer) sit above the pages, so they
  // stay whatever happens to the tabs.
  auto *center = new QWidget(this);
  auto *column = new QVBoxLayout(center);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_notices = new NoticeArea(center);
  column->addWidget(m_notices);
  pgcWebBrowser = new TovPageControl(center);
  pgcWebBrowser->setObjectName(QStringLiteral("pgcWebBrowser"));
  column->addWidget(pgcWebBrowser, 1);
  setCentralWidget(center);

  m_tabs =
      new TabManager(pgcWebBrowser, m_options, this, [this](const QString &message, bool &dontAsk) {
        return askYesNo(this, message, dontAsk);
      });
  m_newTab = new NewTabActions(*m_tabs, m_options, this);
  TabCloser::Hooks closing;
  closing.setMenuMaxHeight = [](QMenu *menu, int height) { SetMenuMaxHeight(menu, height); };
  closing.isAvailableOffline = IsAvailableOffline;
  m_closer = new TabCloser(*m_tabs, m_options, this, std::move(closing));
}

void TFrmMain::buildPageActions() {
  // The address box and the page-event handlers come next; the commands ask
  // them only when run.
  GoCommands::Hooks hooks;
  hooks.showAddress = [this](const QString &text) {
    UrlBox->SetUrl(text);
    UrlBox->update();
  };
  hooks.updateSecurityZone = [this](TovWebBrowser *v) { m_pageEvents->UpdateSecurityZone(v); };
  hooks.limitMenuHeight = [](QMenu *menu, const QPoint &below) { SetMenuMaxHeight(menu, below); };
  m_go = new GoCommands(*m_tabs, this, std::move(hooks), this);
  actView_GoTo_Back = m_go->actView_GoTo_Back;
  actView_GoTo_Forward = m_go->actView_GoTo_Forward;
  m_open = new OpenCommands(*m_tabs, this, this);

  actFile_Close = new QAction(QStringLiteral("&Close"), this);
  actFile_Close->setObjectName(QStringLiteral("actFile_Close"));
  connect(actFile_Close, &QAction::triggered, this, &QWidget::close);
}

void TFrmMain::buildAddressBar() {
  // The address bar controller keeps the box on the active page and opens
  // what is committed in it; the box joins the address band with the tool
  // bars.
  UrlBox = new TovURLBox(this);
  UrlBox->setObjectName(QStringLiteral("UrlBox"));
  AddressBar::Hooks hooks;
  hooks.limitMenuHeight = [](QMenu *menu, const QPoint &below) { SetMenuMaxHeight(menu, below); };
  m_addressBar = new AddressBar(UrlBox, *m_tabs, m_options, this, std::move(hooks), this);
}

void TFrmMain::buildStatusBar() {
  StatusBar1 = new TovStatusBar(this);
  setStatusBar(StatusBar1);
}

void TFrmMain::buildPageEvents() {
  // Both switches sit in the Options menu; their checked states come with
  // the window's layout.
  const auto check = [this](const char *name, const QString &text) {
    auto *a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(true);
    return a;
  };
  actOptions_NoScriptMsg =
      check("actOptions_NoScriptMsg", QStringLiteral("Disable &Script Error Messages"));
  actOptions_DisableStatusBarTextEffect = check("actOptions_DisableStatusBarTextEffect",
                                                QStringLiteral("Disable Status Bar &Text Effect"));

  ovSecurity1 = std::make_unique<TovSecurity>();
  PageEventHandlers::Hooks hooks;
  hooks.addressBoxFocused = [this] { return UrlBox->isEditing(); };
  hooks.noScriptMsg = [this] { return actOptions_NoScriptMsg->isChecked(); };
  hooks.disableStatusBarTextEffect = [this] {
    return actOptions_DisableStatusBarTextEffect->isChecked();
  };
  // The popup filter and the favorites are built next; no page exists
  // before they are.
  hooks.popupListTest = [this](TovWebBrowser *view, const QString &url) {
    return m_popups->PopupListTest(view, url);
  };
  // The page's external object opens the organize dialog of the menus.
  hooks.organizeFavorites = [this](QWidget *) { m_favorites->OrganizeFavorites(); };
  hooks.languageDialog = [this](QWidget *owner) { m_language->ShowLanguageDialog(owner); };
  hooks.importExportFavorites = [this](QWidget *owner, bool import, const QString &path) {
    m_desktop->favoritesTransfer().ImportExportFavorites(import, path, owner);
  };
  m_pageEvents =
      std::make_unique<PageEventHandlers>(*m_tabs, StatusBar1, *ovSecurity1, m_options,
                                          &AddFavoriteDialog::AddFavorite, std::move(hooks));
  connect(m_pageEvents.get(), &PageEventHandlers::addressShown, UrlBox, &TovURLBox::SetUrl);
  connect(m_pageEvents.get(), &PageEventHandlers::addressBoxFocusRequested, m_addressBar,
          &AddressBar::SetFocusToUrlBox);
}

void TFrmMain::buildWebViewHost() {
  m_download = new DownloadActions([this] { return m_tabs->CurrentView(); }, this);

  InputRouter::Hooks hooks;
  hooks.currentView = [this] { return m_tabs->CurrentView(); };
  hooks.toggleFullScreen = [this] { m_fullScreen->actView_FullScreen->trigger(); };
  m_input = new InputRouter(this, m_options, std::move(hooks), this);
  qApp->installEventFilter(m_input);
}

void TFrmMain::buildPopupFilter() {
  PopupFilter::Hooks hooks;
  hooks.confirmBlock = askYesNo;
  hooks.editEntry = [](QWidget *owner, QString &address) {
    return InputDialog(Messages::text("COV_FilterInputCaption"), Messages::text("COV_FilterAdd"),
                       address, Messages::text("COV_BtnCancel"), Messages::text("COV_BtnOk"),
                       owner);
  };
  hooks.inheritDownloadOptions = [this] {
    return m_download->actOptions_Down_UseCurDLOption->isChecked();
  };
  hooks.zoneOf = [this](TovWebBrowser *v) { return ovSecurity1->MapUrlToZone(v->LocationURL()); };
  m_popups = new PopupFilter(*m_tabs, m_options, this, std::move(hooks));
  m_popups->LoadPopupFilterList();
}

void TFrmMain::buildTabCommands() {
  m_cycler = new TabCycler(*m_tabs, m_options, this);
  connect(m_cycler, &TabCycler::throbberChanged, m_tabs, &TabManager::throbberChanged);
  // A slide show or timed reload visits every tab: none may sleep meanwhile.
  m_sleeper = new TabSleeper(
      *m_tabs, m_options, [this] { return m_cycler->visitsEveryTab(); }, this);
  m_encoding = new EncodingMenu(*m_tabs, this);

  // The actions the tab pop-up offers, from the controllers that own them.
  m_pageCommands = new PageCommands(*m_tabs, this);
  m_groups = new GroupsController(
      *m_tabs, this, [this] { return std::exchange(m_favorites->GroupsMenuStale, false); });
  m_urlLists = new UrlListCommands(*m_tabs, this);
  m_extTools =
      new ExternalTools(this, [](QMenu *menu, int height) { SetMenuMaxHeight(menu, height); });
  TabPopupMenu::Actions items;
  items.closeCurPage = m_closer->actFile_CloseCurPage;
  items.lockCurrentTab = m_closer->actOther_LockCurrentTab;
  items.closeAll = m_closer->actFile_CloseAll;
  items.closeAllVariants = m_closer->closeAllMenu()->actions();
  items.viewSource = m_pageCommands->actView_ViewSource;
  items.tabHome = m_newTab->actOther_TabHome;
  items.addTo = {m_popups->actTools_AddToFilter, m_favorites->actFavorites_Add,
                 m_groups->actGroups_AddCurToGroups};
  items.urlList = m_urlLists->actFile_URLList;
  items.urlListItems = {m_urlLists->actFile_URLList_AddTo, m_urlLists->actFile_URLList_DelFrom};
  m_tabPopup = new TabPopupMenu(*m_tabs, m_options, items, this);

  m_tabsMenu = new TabsMenu(*m_tabs, this, IsAvailableOffline);
  // The tab count in the status bar leads to the tabs themselves.
  connect(StatusBar1, &TovStatusBar::tabListMenuRequested, m_tabsMenu,
          [this](const QPoint &at) { m_tabsMenu->pmTabs()->popup(at); });
}

void TFrmMain::buildPageQuestions() {
  m_permissions = std::make_unique<PermissionStore>();
  m_questions = new PageQuestions(*m_tabs, *m_permissions, this);
  // What pages were allowed to show goes to the desktop's notifications.
  new DesktopNotifications(this, this);
}

void TFrmMain::buildRecovery() {
  if (m_recovery->Start())
    OfferRecovery(*m_recovery, *m_notices);
}

void TFrmMain::buildFavorites() {
  FavoritesController::Hooks hooks;
  // The history is built after the menus; the History menu fills at its
  // first opening.
  hooks.historyRoot = [this]() -> std::shared_ptr<const ShellFolder> {
    if (!m_history)
      return nullptr;
    return std::make_shared<HistoryFolder>(m_history->store());
  };
  m_favorites = new FavoritesController(*m_tabs, m_options, this, std::move(hooks), this);
}

void TFrmMain::buildHistory() {
  m_history =
      new HistoryRecorder(std::make_unique<HistoryStore>(HistoryStore::DefaultPath()), this);
  connect(m_tabs, &TabManager::pageCreated, m_history, &HistoryRecorder::watch);
  m_historySuggestions = std::make_unique<HistorySuggestions>(m_history->store());
  UrlBox->addSuggestionSource(m_historySuggestions.get());
  // The history menu shows today's visits: a new one rebuilds it at its next
  // opening (its first level is a few dozen rows, the rest builds lazily).
  connect(m_history, &HistoryRecorder::changed, m_favorites->actOther_RefreshHisMenu,
          &QAction::trigger);
}

void TFrmMain::buildTabStrip() {
  m_tabStrip = new TabStripController(pgcWebBrowser, *m_tabs, m_options, StatusBar1, this);
  connect(m_tabStrip, &TabStripController::tabMenuRequested, m_tabPopup,
          &TabPopupMenu::popupTabMenu);
}

void TFrmMain::buildEditCommands() {
  m_edit = new EditCommands(*m_tabs, UrlBox, this);
  // Under the pages, in the column the constructor made.
  static_cast<QVBoxLayout *>(centralWidget()->layout())->addWidget(m_edit->findBar());
}

void TFrmMain::buildDesktop() {
  m_traces = std::make_unique<TraceCleaner>(m_history->store(), *m_addressBar);
  m_desktop = new DesktopController({*m_tabs, m_options, *ovSecurity1, *m_traces, StatusBar1,
                                     [this] { m_favorites->actOther_RefreshHisMenu->trigger(); },
                                     [this] { m_favorites->actOther_RefreshFavMenu->trigger(); },
                                     m_pageCommands->actView_ViewSource},
                                    this, this);
}
