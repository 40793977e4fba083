#pragma once

// The real window with pages from a local server, for the File menu's page
// commands; HOME points into the test's folder, so the documents folder is
// the test's own.
#include "ModalDriver.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "app/PageFileCommands.h"
#include "app/TFrmMain.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

class PageFileFixture : public testing::Test {
protected:
  void SetUp() override {
    m_home = qgetenv("HOME");
    qputenv("HOME", env.path("home").toLocal8Bit());
    QDir().mkpath(env.path("home"));
    InitAppPaths(QString());
    ASSERT_TRUE(server.start());
    LoadSettings(options, IniFile());
    options.ConfirmCloseApp = false;
    options.ConfirmAfterQuickSave = false;
    window = std::make_unique<TFrmMain>(options, nullptr, QStringList{});
    ASSERT_TRUE(ShowActive(*window));
    ASSERT_TRUE(WaitUntil([&] { return window->startupDone(); }));
    commands = window->findChild<PageFileCommands *>("PageFileCommands");
    ASSERT_NE(commands, nullptr);
  }
  void TearDown() override {
    if (window)
      window->closeQuietly();
    window.reset();
    qputenv("HOME", m_home);
  }

  QAction *action(const char *name) const { return window->findChild<QAction *>(name); }

  // The page in the active tab (the first call) or in a new one.
  TovWebBrowser *open(const QString &path, const QByteArray &html, bool newTab = true) {
    server.setPage(path, html);
    return openUrl(server.url(path).toString(), newTab);
  }
  TovWebBrowser *openUrl(const QString &url, bool newTab = true) {
    TabManager &tabs = window->tabs();
    TovWebBrowser *v = tabs.CurrentView();
    if (newTab)
      v = tabs.OpenUrl(url, true, false);
    else
      tabs.NavigatePage(v, url);
    EXPECT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(v) && v->LocationURL() == url; }))
        << url.toStdString();
    return v;
  }
  // The page process of `v` dies: the tab keeps its place, but no document.
  static void crash(TovWebBrowser *v) {
    ASSERT_GT(v->RenderProcessPid(), 0);
    ASSERT_EQ(::kill(pid_t(v->RenderProcessPid()), SIGKILL), 0);
    ASSERT_TRUE(WaitUntil([&] { return v->ProcessGone(); }));
  }
  // The folder chooser that opens next picks `folder`.
  static void chooseFolder(const QString &folder) {
    WhenModal<QFileDialog>([folder](QFileDialog *d) {
      d->selectFile(folder);
      QMetaObject::invokeMethod(d, "accept");
    });
  }
  // The information box that opens next is read and closed.
  static void readMessage(QString &text) {
    WhenModal<QMessageBox>([&text](QMessageBox *box) {
      EXPECT_EQ(box->windowTitle(), "Kovra Browser");
      EXPECT_EQ(box->icon(), QMessageBox::Information);
      text = box->text();
      box->accept();
    });
  }
  static QStringList files(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  std::unique_ptr<TFrmMain> window;
  PageFileCommands *commands = nullptr;

private:
  QByteArray m_home;
};
