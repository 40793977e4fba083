// The links bar in the main window: its folder monitors, the rename and
// delete from a button's menu while the folder keeps changing, and
// "Organize Links..." from the bar's menus.
#include "ModalDriver.h"
#include "TestEnv.h"
#include "ViewInput.h"
#include "Wait.h"
#include "app/FavoritesController.h"
#include "app/InputDialog.h"
#include "app/TFrmMain.h"
#include "folders/FolderPaths.h"
#include "folders/GroupFile.h"
#include "folders/InternetShortcut.h"
#include "folders/OrganizeFavoritesDialog.h"
#include "folders/TFavBar.h"
#include "folders/TovFolderMonitor.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
struct Window {
  Window() {
    InitAppPaths(QString());
    LoadSettings(options, IniFile());
  }
  // The window up, and its links bar started by the deferred start-up.
  bool start() {
    window = std::make_unique<TFrmMain>(options, nullptr, QStringList{});
    if (!ShowActive(*window))
      return false;
    bar = window->findChild<TFavBar *>("tlbLinks");
    return bar && WaitUntil([&] { return fav().fmLinks->Active(); }, 10000);
  }
  FavoritesController &fav() { return window->favorites(); }
  void link(const QString &name) {
    ASSERT_TRUE(InternetShortcut::Write(GetLinksPath() + "/" + name + ".url", "http://x.test/"));
  }
  QStringList buttonTexts() const {
    QStringList out;
    for (TSHToolButton *b : bar->buttons())
      out << b->text();
    return out;
  }
  ~Window() {
    if (window)
      window->closeQuietly();
  }

  TestEnv env;
  TovOptions options;
  std::unique_ptr<TFrmMain> window;
  TFavBar *bar = nullptr;
};

// Picks an entry of the next popup menu by its text, with the keyboard as a
// user would, so the menu's exec() reports it.
void WhenPopup(const QString &text, std::function<void(QMenu *)> check = {}) {
  auto *poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, text, check] {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible())
      return;
    poll->stop();
    poll->deleteLater();
    if (check)
      check(menu);
    for (QAction *a : menu->actions())
      if (a->text() == text) {
        menu->setActiveAction(a);
        QTest::keyClick(menu, Qt::Key_Return);
        return;
      }
    ADD_FAILURE() << "no menu entry " << text.toStdString();
    menu->close();
  });
  poll->start();
}

// A right click as the window delivers it (the menu then runs its own loop).
void RightClick(QWidget *w, QPoint at) {
  QContextMenuEvent e(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
  QApplication::sendEvent(w, &e);
}
} // namespace

TEST(LinksBarWiring, FolderMonitorsWatchNamesAndABurstRebuildsTheBarOnce) {
  Window w;
  w.link("first");
  ASSERT_TRUE(w.start());
  FavoritesController &fav = w.fav();
  const auto names = TovFolderMonitor::fnFileName | TovFolderMonitor::fnDirName;
  const struct {
    TovFolderMonitor *monitor;
    QString folder;
    unsigned delay;
  } monitors[] = {{fav.fmLinks, GetLinksPath(), 50},
                  {fav.fmFavorites, GetFavoritesPath(), 0},
                  {fav.fmGroups, QDir::cleanPath(GroupFile::GroupsFolder()), 0}};
  for (const auto &m : monitors) {
    SCOPED_TRACE(m.monitor->objectName().toStdString());
    EXPECT_TRUE(m.monitor->Active());
    EXPECT_EQ(m.monitor->FolderName(), m.folder);
    EXPECT_EQ(m.monitor->Filter(), names);
    EXPECT_EQ(m.monitor->DelayTime(), m.delay);
    EXPECT_TRUE(m.monitor->MonitorSubtree());
  }
  ASSERT_TRUE(WaitUntil([&] { return w.bar->buttons().size() == 1; }, 5000));

  // Twenty links copied in within the delay: one rebuild; a second batch
  // after it: one more.
  QSignalSpy built(w.bar, &TFavBar::built);
  for (int batch = 1; batch <= 2; ++batch) {
    const QString staging = w.env.path(QString("staging%1").arg(batch));
    for (int i = 0; i < 20; ++i)
      TestEnv::writeFile(staging + QString("/b%1-%2.url").arg(batch).arg(i, 2, 10, QChar('0')),
                         "[InternetShortcut]\nURL=http://x.test/\n");
    QElapsedTimer clock;
    clock.start();
    for (const QString &name : QDir(staging).entryList(QDir::Files))
      ASSERT_TRUE(QFile::rename(staging + "/" + name, GetLinksPath() + "/" + name));
    ASSERT_LT(clock.elapsed(), 50);
    ASSERT_TRUE(WaitUntil([&] { return w.bar->buttons().size() == 1 + 20 * batch; }, 5000));
    WaitFor(300);
    EXPECT_EQ(built.count(), batch);
  }

  // A link rewritten in place changes no name: no rebuild.
  TestEnv::writeFile(GetLinksPath() + "/first.url", "[InternetShortcut]\nURL=http://y.test/\n");
  WaitFor(300);
  EXPECT_EQ(built.count(), 2);

  // The groups folder marks the groups menu for rebuilding.
  fav.GroupsMenuStale = false;
  TestEnv::writeFile(GroupFile::GroupsFolder() + "/Work", "[Group]\n1=http://x.test/\n");
  EXPECT_TRUE(WaitUntil([&] { return fav.GroupsMenuStale; }, 5000));
}

// Bad input: the links folder changes a thousand times a second for ten
// seconds while the rename dialog, opened from a button's menu, is up. The
// bar rebuilds once per delay meanwhile, freeing the button the dialog came
// from; the rename still goes to the right file.
TEST(LinksBarWiring, RenameFromTheButtonMenuWhileTheFolderChurns) {
  Window w;
  w.link("old");
  ASSERT_TRUE(w.start());
  ASSERT_TRUE(WaitUntil([&] { return w.buttonTexts() == QStringList{"old"}; }, 5000));

  std::atomic<bool> done{false};
  QElapsedTimer clock;
  clock.start();
  std::thread churn([&done, churnFile = QFile::encodeName(GetLinksPath() + "/churn.url")] {
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < 10000; ++i) {
      if (i % 2 == 0) {
        if (FILE *f = std::fopen(churnFile.constData(), "w"))
          std::fclose(f);
      } else {
        std::remove(churnFile.constData());
      }
      next += std::chrono::milliseconds(1);
      std::this_thread::sleep_until(next);
    }
    std::remove(churnFile.constData());
    done = true;
  });
  QSignalSpy built(w.bar, &TFavBar::built);

  QPointer<TSHToolButton> button = w.bar->buttonFor(GetLinksPath() + "/old.url");
  ASSERT_TRUE(button);
  WhenPopup("Rena&me", [](QMenu *menu) {
    QStringList texts;
    for (QAction *a : menu->actions())
      texts << a->text();
    EXPECT_EQ(texts, QStringList({"&Open", "Rena&me", "&Delete"}));
  });
  int rebuildsUnderTheDialog = 0;
  WhenModal<InputDialogWindow>([&](InputDialogWindow *d) {
    EXPECT_EQ(d->windowTitle(), "Rename");
    EXPECT_EQ(d->promptLabel()->text(), "NewName:");
    EXPECT_EQ(d->edit()->text(), "old");
    const int before = built.count();
    while (!done)
      QTest::qWait(20);
    rebuildsUnderTheDialog = built.count() - before;
    d->edit()->setText("renamed");
    d->okButton()->click();
  });
  RightClick(button, QPoint(2, 2));
  churn.join();
  const qint64 elapsed = clock.elapsed();

  EXPECT_TRUE(button.isNull()); // rebuilt away while the dialog was open
  EXPECT_GE(rebuildsUnderTheDialog, 10);
  // Never more than one rebuild per delay of 50 ms.
  EXPECT_LE(built.count(), elapsed / 50 + 2);
  EXPECT_FALSE(QFileInfo::exists(GetLinksPath() + "/old.url"));
  EXPECT_TRUE(QFileInfo::exists(GetLinksPath() + "/renamed.url"));
  EXPECT_TRUE(WaitUntil([&] { return w.buttonTexts() == QStringList{"renamed"}; }, 5000));
}

TEST(LinksBarWiring, DeleteFromTheButtonMenuAsksAndMovesToTheTrash) {
  Window w;
  w.link("gone");
  ASSERT_TRUE(w.start());
  ASSERT_TRUE(WaitUntil([&] { return w.bar->buttons().size() == 1; }, 5000));
  WhenPopup("&Delete");
  WhenModal<QMessageBox>([](QMessageBox *box) {
    EXPECT_EQ(box->text(), "Move \"gone\" to the trash?");
    box->button(QMessageBox::Yes)->click();
  });
  RightClick(w.bar->buttons().at(0), QPoint(2, 2));
  EXPECT_FALSE(QFileInfo::exists(GetLinksPath() + "/gone.url"));
  EXPECT_TRUE(QFileInfo::exists(w.env.path("data/Trash/files/gone.url")));
  EXPECT_TRUE(QFileInfo::exists(w.env.path("data/Trash/info/gone.url.trashinfo")));
  EXPECT_TRUE(WaitUntil([&] { return w.bar->buttons().isEmpty(); }, 5000));
}

TEST(LinksBarWiring, OrganizeLinksFromTheBarsMenusOpensTheDialogOnTheLinksFolder) {
  Window w;
  w.link("one");
  ASSERT_TRUE(w.start());
  ASSERT_TRUE(WaitUntil([&] { return w.bar->buttons().size() == 1; }, 5000));

  int opened = 0;
  const auto expectLinksFolder = [&](OrganizeFavoritesDialog *d) {
    EXPECT_EQ(d->root(), GetLinksPath());
    ++opened;
    d->reject();
  };
  // A right click on the bar itself, past its buttons.
  WhenPopup("&Organize Links...");
  WhenModal<OrganizeFavoritesDialog>(expectLinksFolder);
  RightClick(w.bar, QPoint(w.bar->width() - 5, w.bar->height() / 2));
  EXPECT_EQ(opened, 1);

  // The last entry of the bar's overflow menu.
  QMenu *overflow = w.bar->LinksPopup();
  ASSERT_TRUE(overflow && !overflow->actions().isEmpty());
  QAction *organize = overflow->actions().last();
  EXPECT_EQ(organize->text(), "&Organize Links...");
  WhenModal<OrganizeFavoritesDialog>(expectLinksFolder);
  organize->trigger();
  EXPECT_EQ(opened, 2);
}
