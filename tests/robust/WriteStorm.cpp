// Saves every kind of file the browser keeps, as fast as it can, until it is
// killed: the settings, a group and the last-visited group, the recovery
// file, a favorite, an address list, and history visits. The profile is the
// one KOVRA_HOME names; the first generation follows the one already there.
#include "StormFiles.h"
#include "folders/GroupFile.h"
#include "folders/HistoryStore.h"
#include "folders/InternetShortcut.h"
#include "folders/UrlListFile.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/RecoveryFile.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  InitAppPaths(QString());
  const QString home = AppPath();
  TovOptions options;
  LoadSettings(options, IniFile(IniPath()));
  qint64 g = IniFile(IniPath()).readInt64("Storm", "Generation");
  HistoryStore history(HistoryStore::DefaultPath());
  std::printf("STORM-READY %lld\n", g);
  std::fflush(stdout);

  for (;;) {
    ++g;
    IniFile ini(IniPath());
    options.TabsMaxWidth = StormFiles::tabsMaxWidth(g);
    SaveSettings(options, ini);
    ini.writeInt64("Storm", "Generation", g);
    ini.save();

    QList<GroupFile::Entry> group;
    for (int i = 1; i <= StormFiles::groupCount(g); ++i)
      group << GroupFile::Entry{QStringLiteral("g%1-%2").arg(g).arg(i), StormFiles::url(g, i)};
    GroupFile::SaveGroup(GroupFile::GroupsFolder() + QStringLiteral("Storm"), group);

    QStringList urls;
    for (int i = 1; i <= StormFiles::lastVisitedCount(g); ++i)
      urls << StormFiles::url(g, i);
    GroupFile::SaveLastVisited(urls);

    TRecoveredSession session;
    for (int i = 1; i <= StormFiles::recoveryCount(g); ++i) {
      session.urls << StormFiles::url(g, i);
      session.locked << (i % 7 == 0);
    }
    session.active = int(g % session.urls.size());
    RecoveryFile::write(home + QStringLiteral("Recovery.ini"), session);

    InternetShortcut::Write(InternetShortcut::FavoritesFolder() + QStringLiteral("Storm.url"),
                            StormFiles::url(g, 0));

    QStringList lines;
    for (int i = 1; i <= StormFiles::urlListCount(g); ++i)
      lines << StormFiles::url(g, i);
    UrlListFile::Write(home + QStringLiteral("Storm.txt"), lines);

    history.recordVisit(StormFiles::url(g, 1));
    history.setTitle(StormFiles::url(g, 1), QStringLiteral("generation %1").arg(g));
  }
}
