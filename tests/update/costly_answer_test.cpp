// A whole update against a real HTTP server on 127.0.0.1 whose today.xml is a document
// that would cost the XML reader seconds to minutes of CPU: the update refuses it at
// once with the reason and leaves the stored files byte for byte as they were.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTest>

#include <ctime>
#include <optional>
#include <string>

#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "rates/startup_load.h"
#include "tests/support/http_test_server.h"
#include "tests/support/test_folder.h"
#include "tests/update/update_test_data.h"
#include "update/qt/rate_update.h"

namespace zelvo {
namespace {

using test_support::HttpAnswer;

TEST(CostlyAnswer, IsRefusedAtOnceAndChangesNothing) {
  test_support::TestFolder scratch;
  const std::filesystem::path& folder = scratch.path();
  ASSERT_TRUE(writeFileAtomically(folder / kStoredPageFile, withCrLf(defaultPage())));
  ASSERT_TRUE(writeFileAtomically(folder / kBulletinFile, "<Tarih_Date Tarih=\"27.08.2004\"/>"));
  test_support::HttpTestServer server;

  // 94,000 attributes on the first Currency of a real bulletin, under the 1 MiB cap.
  QByteArray bomb = test_support::updateTestData("today-2020-10-08.xml");
  QByteArray attributes;
  for (int i = 0; i < 94'000; ++i) attributes += " a" + QByteArray::number(i) + "=''";
  bomb.insert(bomb.indexOf("<Currency ") + 9, attributes);
  ASSERT_LT(bomb.size(), 1 << 20);
  server.serve("/kurlar/today.xml", HttpAnswer{200, bomb, {}, HttpAnswer::Delivery::Whole});

  const auto before = test_support::storedUpdateFiles(folder);
  RateUpdate update(folder, systemClock());
  std::optional<UpdateResult> result;
  const std::clock_t start = std::clock();
  ASSERT_TRUE(update.start({server.base(), Feed::Xml, std::nullopt, kUpdateDeadline},
                           [&](const UpdateResult& r) { result = r; }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
  EXPECT_LT(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC, 1.0);
  ASSERT_FALSE(result->succeeded());
  const std::string text = cp1254ToUtf8(result->failure->text);
  EXPECT_NE(text.find("adresinden gelen yanıt bir kur bülteni değil: bir öğede 16'dan çok öznitelik var"),
            std::string::npos)
      << text;
  EXPECT_EQ(test_support::storedUpdateFiles(folder), before);
}

}  // namespace
}  // namespace zelvo
