// The navigation bar's place in the window: built from the favorites and
// history the window already has, in the View menu, and in the layout.
#include "app/TFrmMain.h"

#include "app/FavoritesController.h"
#include "app/MainWindowLayout.h"
#include "app/MenuHeight.h"
#include "folders/HistoryRecorder.h"
#include "folders/ShellOpen.h"
#include "folders/TovFolderMonitor.h"
#include "navbar/NavBarController.h"

#include <QMenu>

void TFrmMain::buildNavBar() {
  NavBarController::Hooks hooks;
  // The favorite opens through the favorites controller's menu handler with no menu sender, so it
  // behaves as if picked from the Favorites menu.
  hooks.openFavorite = [this](const TSHItem &item) {
    m_favorites->FavMenu1FileSelected(nullptr, item);
  };
  // History entries likewise open through the History menu's handler.
  hooks.openHistory = [this](const TSHItem &item) {
    m_favorites->shmHistoryFileSelected(nullptr, item);
  };
  hooks.setMenuMaxHeight = [](QMenu *menu, int height) { SetMenuMaxHeight(menu, height); };
  hooks.openFolder = ShellOpen;
  hooks.favoritesActions = {m_favorites->actFavorites_Add, m_favorites->actFavorites_Organize};
  // Needs the history store from buildHistory and the favorites from buildFavorites, so it runs
  // after both.
  m_navBar = new NavBarController(this, *m_tabs, m_options, m_history->store(), StatusBar1,
                                  std::move(hooks), this);
  // The bar reloads when the favorites folder or the recorded history changes.
  connect(m_favorites->fmFavorites, &TovFolderMonitor::changed, m_navBar,
          &NavBarController::FavoritesChanged);
  connect(m_history, &HistoryRecorder::changed, m_navBar, &NavBarController::HistoryChanged);

  m_viewMenu->addSeparator();
  m_viewMenu->addMenu(m_navBar->menu());

  // The saved visibility, position and width are applied once here, after the layout has been
  // loaded.
  const WindowLayout &read = m_layout->layout();
  m_navBar->ApplyLayout(read.NavigateBarVisible, read.NavigateBarIdx, read.NavigateBarWidth);
  // When the layout is saved, this hook copies the bar's current visibility, position and width
  // back into it.
  m_layout->collectNavigateBar = [this](WindowLayout &layout) {
    layout.NavigateBarVisible = m_navBar->layoutVisible();
    layout.NavigateBarIdx = m_navBar->layoutIndex();
    layout.NavigateBarWidth = m_navBar->layoutWidth();
  };
}
