#include "system/DefaultBrowser.h"

#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(DefaultBrowser, ListLivesInTheConfigFolder) {
  TestEnv env;
  EXPECT_EQ(DefaultBrowser::MimeAppsListPath(), env.path("config/mimeapps.list"));
  EXPECT_EQ(DefaultBrowser::DesktopFileName(), "kovra-browser.desktop");
}

TEST(DefaultBrowser, DetectsWhenHttpAndHttpsNameUsFirst) {
  TestEnv env;
  const struct {
    const char *name;
    QByteArray list;
    bool expected;
  } cases[] = {
      {"Both",
       "[Default Applications]\nx-scheme-handler/http=kovra-browser.desktop\n"
       "x-scheme-handler/https=kovra-browser.desktop\n",
       true},
      {"ListsWithUsFirst",
       "[Default Applications]\r\n"
       "x-scheme-handler/http = kovra-browser.desktop;other.desktop;\r\n"
       "x-scheme-handler/https=kovra-browser.desktop;\r\n",
       true},
      {"OnlyHttp", "[Default Applications]\nx-scheme-handler/http=kovra-browser.desktop\n", false},
      {"UsSecond",
       "[Default Applications]\nx-scheme-handler/http=other.desktop;kovra-browser.desktop\n"
       "x-scheme-handler/https=kovra-browser.desktop\n",
       false},
      {"OtherGroup",
       "[Added Associations]\nx-scheme-handler/http=kovra-browser.desktop\n"
       "x-scheme-handler/https=kovra-browser.desktop\n",
       false},
      {"KeysCompareWithCase",
       "[Default Applications]\nX-Scheme-Handler/http=kovra-browser.desktop\n"
       "x-scheme-handler/https=kovra-browser.desktop\n",
       false},
      {"FirstKeyCounts",
       "[Default Applications]\nx-scheme-handler/http=other.desktop\n"
       "x-scheme-handler/https=kovra-browser.desktop\n"
       "x-scheme-handler/http=kovra-browser.desktop\n",
       false},
      {"SimilarName",
       "[Default Applications]\nx-scheme-handler/http=kovra-browser.desktop.old\n"
       "x-scheme-handler/https=kovra-browser.desktop\n",
       false},
      {"Empty", "", false},
  };
  for (const auto &c : cases) {
    TestEnv::writeFile(DefaultBrowser::MimeAppsListPath(), c.list);
    EXPECT_EQ(DefaultBrowser::IsDefaultBrowser(), c.expected) << c.name;
  }
  QFile::remove(DefaultBrowser::MimeAppsListPath());
  EXPECT_FALSE(DefaultBrowser::IsDefaultBrowser());
}

TEST(DefaultBrowser, UnregisterRemovesOnlyUs) {
  TestEnv env;
  const QByteArray before = "# kept as it is\n"
                            "[Added Associations]\n"
                            "x-scheme-handler/http=kovra-browser.desktop;other.desktop;\n"
                            "\n"
                            "[Default Applications]\r\n"
                            "x-scheme-handler/http=kovra-browser.desktop\r\n"
                            "x-scheme-handler/https = other.desktop ; kovra-browser.desktop;\r\n"
                            "text/html=kovra-browser.desktop;kovra-browser.desktop\n"
                            "image/png=viewer.desktop;\n"
                            "application/pdf  =  reader.desktop\n"
                            "  [Default Applications]  \n"
                            "application/xhtml+xml=kovra-browser.desktop;other.desktop";
  const QByteArray after = "# kept as it is\n"
                           "[Added Associations]\n"
                           "x-scheme-handler/http=kovra-browser.desktop;other.desktop;\n"
                           "\n"
                           "[Default Applications]\r\n"
                           "x-scheme-handler/https =other.desktop;\r\n"
                           "image/png=viewer.desktop;\n"
                           "application/pdf  =  reader.desktop\n"
                           "  [Default Applications]  \n"
                           "application/xhtml+xml=other.desktop";
  TestEnv::writeFile(DefaultBrowser::MimeAppsListPath(), before);
  ASSERT_TRUE(DefaultBrowser::UnregisterAsDefaultBrowser());
  EXPECT_EQ(TestEnv::readFile(DefaultBrowser::MimeAppsListPath()), after);
  EXPECT_FALSE(DefaultBrowser::IsDefaultBrowser());

  // Once we are gone there is nothing more to change.
  ASSERT_TRUE(DefaultBrowser::UnregisterAsDefaultBrowser());
  EXPECT_EQ(TestEnv::readFile(DefaultBrowser::MimeAppsListPath()), after);
}

TEST(DefaultBrowser, UnregisterAfterRegistrationClearsDetection) {
  TestEnv env;
  TestEnv::writeFile(DefaultBrowser::MimeAppsListPath(),
                     "[Default Applications]\nx-scheme-handler/http=kovra-browser.desktop\n"
                     "x-scheme-handler/https=kovra-browser.desktop\n");
  ASSERT_TRUE(DefaultBrowser::IsDefaultBrowser());
  ASSERT_TRUE(DefaultBrowser::UnregisterAsDefaultBrowser());
  EXPECT_FALSE(DefaultBrowser::IsDefaultBrowser());
  EXPECT_EQ(TestEnv::readFile(DefaultBrowser::MimeAppsListPath()), "[Default Applications]\n");
}

TEST(DefaultBrowser, UnregisterWithoutListDoesNothing) {
  TestEnv env;
  EXPECT_TRUE(DefaultBrowser::UnregisterAsDefaultBrowser());
  EXPECT_FALSE(QFile::exists(DefaultBrowser::MimeAppsListPath()));
}

} // namespace
