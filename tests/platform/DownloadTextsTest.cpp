#include "platform/DownloadTexts.h"
#include "platform/SpeedMeter.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

TEST(DownloadTexts, Sizes) {
  const struct {
    qint64 bytes;
    const char *expected;
  } cases[] = {
      {0, "0 B"},
      {1023, "1023 B"},
      {1024, "1.0 KB"},
      {1260, "1.2 KB"},
      {1024 * 1024 - 1, "1.0 MB"}, // never "1024.0 KB"
      {1258291, "1.2 MB"},
      {5LL * 1024 * 1024 * 1024, "5.0 GB"},
      {3LL * 1024 * 1024 * 1024 * 1024 * 1024, "3072.0 TB"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(DownloadTexts::size(c.bytes), QString::fromUtf8(c.expected)) << c.bytes;
}

TEST(DownloadTexts, ColumnsFollowTheState) {
  DownloadRecord r;
  r.receivedBytes = 512 * 1024;
  r.totalBytes = 2 * 1024 * 1024;
  r.bytesPerSecond = 300 * 1024;
  EXPECT_EQ(DownloadTexts::sizeColumn(r), "512.0 KB of 2.0 MB");
  EXPECT_EQ(DownloadTexts::percent(r), 25);
  EXPECT_EQ(DownloadTexts::speed(r), "300.0 KB/s");
  EXPECT_EQ(DownloadTexts::state(r), "Downloading");

  r.totalBytes = -1; // the server did not say
  EXPECT_EQ(DownloadTexts::sizeColumn(r), "512.0 KB");
  EXPECT_EQ(DownloadTexts::percent(r), -1);

  r.totalBytes = 0; // an empty file, once done
  r.receivedBytes = 0;
  r.state = DownloadState::Completed;
  EXPECT_EQ(DownloadTexts::percent(r), 100);
  EXPECT_EQ(DownloadTexts::sizeColumn(r), "0 B");
  EXPECT_EQ(DownloadTexts::speed(r), "");

  r.state = DownloadState::Failed;
  r.error = "Network error";
  EXPECT_EQ(DownloadTexts::state(r), "Failed: Network error");
  r.state = DownloadState::Cancelled;
  EXPECT_EQ(DownloadTexts::state(r), "Cancelled");

  EXPECT_EQ(DownloadTexts::activeCount(0), "");
  EXPECT_EQ(DownloadTexts::activeCount(2), "Downloads: 2");
}

TEST(SpeedMeter, AveragesOverItsWindowAndFallsWhenStalled) {
  SpeedMeter m(3000);
  EXPECT_EQ(m.bytesPerSecond(), 0);
  m.addSample(0, 0);
  EXPECT_EQ(m.bytesPerSecond(), 0); // one sample says nothing yet
  m.addSample(500, 100000);
  m.addSample(1000, 100000); // a burst, then a pause: the average, not the last step
  EXPECT_EQ(m.bytesPerSecond(), 100000);
  m.addSample(2000, 400000);
  EXPECT_EQ(m.bytesPerSecond(), 200000);
  // Stalled: the window slides past the last bytes and the rate drops to 0.
  m.addSample(4000, 400000);
  EXPECT_EQ(m.bytesPerSecond(), 100000); // 300000 bytes in the last 3 s
  m.addSample(8000, 400000);
  EXPECT_EQ(m.bytesPerSecond(), 0);
  // A restart counts from its new start.
  m.addSample(8500, 1000);
  m.addSample(9500, 3000);
  EXPECT_EQ(m.bytesPerSecond(), 2000);
}
