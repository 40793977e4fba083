// The desktop's locale names as the numeric identifiers language files carry,
// and the row the first-run dialog preselects with them.
#include "i18n/LocaleIds.h"

#include <gtest/gtest.h>

TEST(LocaleIds, DesktopLocaleNamesMapToTheirIdentifiers) {
  const struct {
    const char *name;
    int id;
  } cases[] = {
      {"en_US", 0x0409},
      {"en_GB", 0x0809},
      {"de_DE", 0x0407},
      {"de_AT", 0x0C07},
      {"de_CH", 0x0807},
      {"zh_CN", 0x0804},
      {"zh_TW", 0x0404},
      {"zh_HK", 0x0C04},
      {"zh_SG", 0x1004},
      {"fr_FR", 0x040C},
      {"es_ES", 0x0C0A},
      {"it_IT", 0x0410},
      {"ja_JP", 0x0411},
      {"ko_KR", 0x0412},
      {"ru_RU", 0x0419},
      {"pt_BR", 0x0416},
      {"pt_PT", 0x0816},
      {"nl_NL", 0x0413},
      {"pl_PL", 0x0415},
      {"de_DE.UTF-8", 0x0407},
      {"zh-Hans-CN", 0x0804},
      {"zh_Hant", 0x0404},
      {"de", 0x0407},
      {"de_BE", 0x0407},
      {"C", 0},
      {"", 0},
      {"xx_YY", 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(LocaleIdFromName(QString::fromLatin1(c.name)), c.id) << c.name;
}

TEST(LocaleIds, PreselectionPrefersAFullMatchThenTheLastSameLanguageThenTheFirstRow) {
  const LanguageIds english{9, 1}, german{7, 1}, chineseTw{4, 1}, chinesePrc{4, 2}, none{};
  const struct {
    QList<LanguageIds> files;
    int locale;
    int row;
  } cases[] = {
      // Chinese (PRC): the PRC file wins over the Taiwan one listed earlier.
      {{english, chineseTw, chinesePrc}, 0x0804, 2},
      {{english, chinesePrc, chineseTw}, 0x0804, 1},
      // Hong Kong: no full match, the last Chinese file.
      {{english, chinesePrc, chineseTw, german}, 0x0C04, 2},
      {{english, german}, 0x0C07, 1},
      {{english, german}, 0x040C, 0},
      {{none, german}, 0x0407, 1},
      {{}, 0x0409, 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(PreselectLanguage(c.files, c.locale), c.row) << std::hex << c.locale;
}
