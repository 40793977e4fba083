#pragma once
// The page-event fixture with the popup filter wired as the main window wires
// it, and the input router recording the user's clicks in the active view.
#include "ViewInput.h"
#include "filter/PopupFilter.h"
#include "tabs/PageEventsFixture.h"
#include "webview/InputRouter.h"

#include <QApplication>

#include <memory>

class PopupFilterFixture : public PageEventsFixture {
protected:
  void SetUp() override {
    PageEventsFixture::SetUp();
    options.SmartPopupFilter_Enable = true;
    popups = std::make_unique<PopupFilter>(*tabs, options, &window);
    handlers->hooks().popupListTest = [this](TovWebBrowser *v, const QString &u) {
      return popups->PopupListTest(v, u);
    };
    InputRouter::Hooks hooks;
    hooks.currentView = [this] { return tabs->CurrentView(); };
    router = std::make_unique<InputRouter>(&window, options, std::move(hooks));
    qApp->installEventFilter(router.get());
    ASSERT_TRUE(WaitUntil([&] {
      window.activateWindow();
      return QApplication::activeWindow() == &window;
    }));
  }
  void TearDown() override { qApp->removeEventFilter(router.get()); }

  int tabCount() const { return tabs->PageList().size(); }

  // Opens a page in a new tab and waits until it takes input.
  TovWebBrowser *openForInput(const QString &address, bool activate = true) {
    TovWebBrowser *v = open(address, activate);
    EXPECT_TRUE(WaitUntil([&] {
      return PageInputWidget(*v) != v && !PageInputWidget(*v)->inherits("QWebEngineView");
    }));
    return v;
  }

  std::unique_ptr<PopupFilter> popups;
  std::unique_ptr<InputRouter> router;
};
