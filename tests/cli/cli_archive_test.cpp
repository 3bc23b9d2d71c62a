// `zelvo archive list|save` and `--archive FILE` on `zelvo rates` and `zelvo calc`.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>

#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "archive/archive_index.h"
#include "archive/archive_paths.h"
#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "rates/rate_file.h"
#include "tests/cli/command_run.h"
#include "tests/support/http_test_server.h"
#include "tests/support/test_folder.h"
#include "tests/update/update_test_data.h"

namespace zelvo {
namespace {

// Each test gets its own folder holding the built-in page as kur.raw, dated 27/08/2004, so archive
// numbers start at 1 and depend on the order of saves within the test. Most tests go through
// run(), which adds the folder to the arguments and returns status, output and error text. The
// last two start the real executable as separate processes, because they need saves that overlap
// or die halfway. What the command reports is then checked against the files and the index in the
// archive folder.
class ArchiveCli : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(writeFileAtomically(folder_ / "kur.raw", withCrLf(defaultPage()))); }
  CommandRun run(std::vector<std::string> args, const std::string& input = "") {
    // The folder goes last, so a case ending in a bare "--archive" is followed by "--workdir"; the
    // message expected there shows that the option is not taken as the file name.
    args.insert(args.end(), {"--workdir", folder_.string()});
    return runCommand(args, input);
  }
  std::filesystem::path archiveDir() const { return folder_ / "Arşiv"; }

  test_support::TestFolder scratch_;
  // A reference into scratch_, so it must stay declared after it: members are initialised in the
  // order of declaration.
  const std::filesystem::path& folder_ = scratch_.path();
};

TEST_F(ArchiveCli, SaveThenListThenComputeWithTheArchivedSet) {
  const CommandRun first = run({"archive", "save"});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "Bilgiler Arşivlendi.\nArşiv\\T27082004-1.ars\n");
  EXPECT_EQ(first.err, "");
  // A second save of the same bulletin does not replace the first; it takes the next number for
  // that date.
  EXPECT_EQ(run({"archive", "save"}).out, "Bilgiler Arşivlendi.\nArşiv\\T27082004-2.ars\n");

  // The second archive's USD banknote buying rate is edited by hand to 1,400,000.
  std::string bytes = *readFileBytes(archiveDir() / "T27082004-2.ars");
  // Nine characters replace nine, so everything after the rate keeps its position in the line.
  bytes.replace(bytes.find("1,496,144"), 9, "1,400,000");
  ASSERT_TRUE(writeFileAtomically(archiveDir() / "T27082004-2.ars", bytes));

  const CommandRun list = run({"archive", "list"});
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out,
            "Tarih       Kaynak   Dosya\n"
            "27/08/2004  T.C.M.B  Arşiv\\T27082004-1.ars\n"
            "27/08/2004  T.C.M.B  Arşiv\\T27082004-2.ars\n");

  const CommandRun rates = run({"rates", "--archive", "T27082004-2.ars"});
  EXPECT_EQ(rates.status, 0) << rates.err;
  EXPECT_TRUE(rates.out.starts_with("Tarih: T.C.M.B 27 AĞUSTOS 2004  Saat: 15:30\n")) << rates.out;
  EXPECT_NE(rates.out.find("1,400,000"), std::string::npos);
  // Every way of naming the file the index or a shell would give.
  for (const char* name : {"T27082004-2.ars", "Arşiv/T27082004-2.ars", "Arşiv\\T27082004-2.ars"})
    EXPECT_EQ(run({"calc", "2USD=", "--archive", name}).out, "2,800,000TRL\n") << name;
  // 2 x 1,496,144 = 2,992,288, against 2 x 1,400,000 = 2,800,000 above: the edit of the second
  // archive does not show in the first. This call also covers the "--archive=NAME" spelling.
  EXPECT_EQ(run({"calc", "2USD=", "--archive=T27082004-1.ars"}).out, "2,992,288TRL\n");
}

// The archive holds the rates the command loaded from kur.raw, whatever happens to
// sonuc.ini: here it cannot be written at all (a folder stands under its name).
TEST_F(ArchiveCli, SaveArchivesTheLoadedRatesNotSonucIni) {
  std::filesystem::create_directory(folder_ / "sonuc.ini");
  const CommandRun save = run({"archive", "save"});
  EXPECT_EQ(save.status, 0) << save.err;
  EXPECT_EQ(save.out, "Bilgiler Arşivlendi.\nArşiv\\T27082004-1.ars\n");
  // The archive is the rate lines with the set's own units, then the title line. The file is in
  // code page 1254 while the command prints UTF-8, hence the conversion.
  EXPECT_EQ(*readFileBytes(archiveDir() / "T27082004-1.ars"),
            formatRateLines(defaultPageRates(), UnitColumn::FromSet) + utf8ToCp1254("T.C.M.B 27 AĞUSTOS 2004 15:30 \r\n"));
}

TEST_F(ArchiveCli, ManualSaveArchivesElsonuc) {
  std::tm at{};
  // tm_mon counts from 0 and tm_year from 1900, so 9 and 105 mean October 2005 and the file name
  // carries 14102005.
  at.tm_mday = 14, at.tm_mon = 9, at.tm_year = 105, at.tm_hour = 9, at.tm_min = 5;
  ASSERT_TRUE(writeManualRateFile(folder_ / "elsonuc.ini", defaultPageRates(), at));
  const CommandRun save = run({"archive", "save", "--source", "manual"});
  EXPECT_EQ(save.status, 0) << save.err;
  EXPECT_EQ(save.out, "Bilgiler Arşivlendi.\nArşiv\\E14102005-1.ars\n");
  // A manual archive is a byte for byte copy of elsonuc.ini, and its name starts with E where a
  // bank archive has T.
  EXPECT_EQ(*readFileBytes(archiveDir() / "E14102005-1.ars"), *readFileBytes(folder_ / "elsonuc.ini"));
  EXPECT_EQ(run({"archive", "list"}).out, "Tarih       Kaynak   Dosya\n14/10/2005  El ile   Arşiv\\E14102005-1.ars\n");
}

TEST_F(ArchiveCli, FailuresExitWithOneAndAMessage) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* err;  // the start of standard error
  };
  const Case cases[] = {
      {"list_without_index", {"archive", "list"}, 1, "zelvo: Hata:index.dat dosyası bulunamadı.\n"},
      {"archive_outside_the_folder", {"rates", "--archive", "../kur.raw"}, 1,
       "Uyarı: \"../kur.raw\" Arşiv klasöründe bir arşiv dosyası adı değil; dosyaya dokunulmadı.\n"},
      {"archive_absolute", {"calc", "1USD=", "--archive", "/etc/passwd"}, 1,
       "Uyarı: \"/etc/passwd\" Arşiv klasöründe bir arşiv dosyası adı değil"},
      {"archive_missing", {"rates", "--archive", "T27082004-7.ars"}, 1,
       "zelvo: Hata:Dosya ya yazılamıyor.Dizin izin ayarlarını kontrol ediniz.\n"},
      {"archive_too_large", {"rates", "--archive", "T27082004-8.ars"}, 1,
       "zelvo: Arşiv\\T27082004-8.ars okunamıyor: dosya çok büyük (en çok 1024 KB).\n"},
      {"manual_save_without_elsonuc", {"archive", "save", "--source", "manual"}, 1, "Hata: elsonuc.ini bulunamadı"},
      {"unknown_subcommand", {"archive", "show"}, 2, "Beklenmeyen argüman\nKullanım: zelvo archive"},
      {"archive_and_manual", {"rates", "--archive", "T27082004-1.ars", "--source", "manual"}, 2,
       "--archive ile --source manual birlikte kullanılamaz"},
      {"archive_without_name", {"calc", "1USD=", "--archive"}, 2, "--archive bir arşiv dosyası adı bekliyor"},
  };
  std::filesystem::create_directories(archiveDir());
  // 2 << 20 is 2,097,152 bytes, or 2048 KB, twice the 1024 KB the message gives as the limit.
  ASSERT_TRUE(writeFileAtomically(archiveDir() / "T27082004-8.ars", std::string(2 << 20, ' ')));
  for (const Case& c : cases) {
    const CommandRun result = run(c.args);
    EXPECT_EQ(result.status, c.status) << c.name;
    // Only the start is compared, since usage errors go on with further text after the part given
    // in the table.
    EXPECT_TRUE(result.err.starts_with(c.err)) << c.name << ": " << result.err;
    EXPECT_EQ(result.out, "") << c.name;
  }
  // Naming a file with --archive must not create it, even when the command is refused.
  EXPECT_FALSE(std::filesystem::exists(archiveDir() / "T27082004-1.ars"));
}

// index.dat is a text file anyone can edit: its escape sequences (clear the screen,
// retitle the terminal) reach the terminal as "?".
TEST_F(ArchiveCli, ListReplacesControlCharactersOfTheIndex) {
  std::filesystem::create_directories(archiveDir());
  // The first line still has a readable date and file, so it fills the three columns, with its odd
  // source word shown as it stands. The second cannot be split and is printed whole after a
  // marker; its three control characters become three "?".
  ASSERT_TRUE(writeFileAtomically(archiveDir() / "index.dat",
                                  "T\x1b[2J 27/08/2004 Ar\xFEiv\\T27082004-1.ars\r\n"
                                  "\x1b]0;evil\x07\x1b[H\r\n"));
  const CommandRun list = run({"archive", "list"});
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out,
            "Tarih       Kaynak   Dosya\n"
            "27/08/2004  T?[2J    Arşiv\\T27082004-1.ars\n"
            "(okunamayan satır) ?]0;evil??[H\n");
}

// Eight `zelvo archive save` at once on one folder, with `zelvo update` beside them
// replacing kur.raw and sonuc.ini: each save gets its own number, file and index line,
// and each says so.
TEST_F(ArchiveCli, ConcurrentSavesEachGetTheirOwnArchive) {
  test_support::HttpTestServer server;
  // The served bulletin has another date than kur.raw. A save may load either page, depending on
  // when the update replaces it, so the pattern below accepts both dates.
  server.serve("/kurlar/today.xml", test_support::HttpAnswer{200, test_support::updateTestData("today-2020-10-08.xml"),
                                                            {}, test_support::HttpAnswer::Delivery::Whole});
  const QString workdir = QString::fromStdString(folder_.string());
  const auto start = [&](const QStringList& args) {
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral(ZELVO_EXECUTABLE), args + QStringList{"--workdir", workdir});
    return process;
  };
  std::vector<std::unique_ptr<QProcess>> saves;
  for (int i = 0; i < 8; ++i) saves.push_back(start({"archive", "save"}));
  const std::unique_ptr<QProcess> update = start({"update", "--host", QString::fromStdString(server.base())});
  const auto ended = [](const std::unique_ptr<QProcess>& p) { return p->state() == QProcess::NotRunning; };
  // qWaitFor keeps handling events while it waits, which lets QProcess notice that its children
  // have ended. The limit is two minutes.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return ended(update) && std::all_of(saves.begin(), saves.end(), ended); }, 120000));
  EXPECT_EQ(update->exitCode(), 0) << update->readAllStandardError().toStdString();

  const std::regex said("Bilgiler Arşivlendi\\.\n(Arşiv\\\\T(27082004|08102020)-[1-8]\\.ars)\n");
  std::set<std::string> reported;
  for (const auto& save : saves) {
    const std::string out = save->readAllStandardOutput().toStdString();
    EXPECT_EQ(save->exitCode(), 0) << save->readAllStandardError().toStdString();
    std::smatch match;
    ASSERT_TRUE(std::regex_match(out, match, said)) << out;
    // The command prints UTF-8 but the index holds code page 1254, so the name is converted before
    // the sets are compared.
    reported.insert(utf8ToCp1254(match[1].str()));
  }
  EXPECT_EQ(reported.size(), 8u);

  std::set<std::string> indexed, onDisk;
  for (const archive::IndexEntry& entry : archive::loadIndex(folder_).entries) {
    // insert() reports false for a name already present, which catches two index lines for one
    // file.
    EXPECT_TRUE(indexed.insert(entry.file).second) << "twice: " << entry.line;
  }
  for (const auto& entry : std::filesystem::directory_iterator(archiveDir()))
    if (entry.path().extension() == ".ars") onDisk.insert(archive::indexPathOf(entry.path().filename().string()));
  EXPECT_EQ(indexed, reported);
  EXPECT_EQ(onDisk, reported);
  for (const std::string& file : reported) {
    // The reported path has a backslash, which is no separator on every platform, so the bare name
    // is cut out after it.
    const std::string name = file.substr(file.find('\\') + 1);
    const std::string bytes = *readFileBytes(archiveDir() / name);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 19) << name;  // whole: 18 lines and the last
  }
}

// Saves killed at any point (kill -9) leave no trace the next save does not mend: every
// archive file is indexed once, every line names a file, no temporary file remains.
TEST_F(ArchiveCli, KilledSavesLeaveNothingTheNextSaveDoesNotMend) {
  const QString workdir = QString::fromStdString(folder_.string());
  ASSERT_EQ(run({"rates"}).status, 0);
  std::vector<std::unique_ptr<QProcess>> saves;
  for (int i = 0; i < 8; ++i) {
    saves.push_back(std::make_unique<QProcess>());
    saves.back()->start(QStringLiteral(ZELVO_EXECUTABLE), {"archive", "save", "--workdir", workdir});
  }
  for (int i = 1; i < 8; i += 2) {
    // The waits add up to about 7, 28, 63 and 112 ms, so the kills land at different stages; a
    // save may already have finished by then.
    QTest::qWait(7 * i);
    saves[static_cast<std::size_t>(i)]->kill();
  }
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return std::all_of(saves.begin(), saves.end(), [](const auto& p) { return p->state() == QProcess::NotRunning; }); },
      120000));
  const CommandRun last = run({"archive", "save"});
  ASSERT_EQ(last.status, 0) << last.err;

  // Multisets, because a file indexed twice would go unnoticed in a plain set.
  std::multiset<std::string> indexed;
  for (const archive::IndexEntry& entry : archive::loadIndex(folder_).entries) indexed.insert(entry.file);
  std::multiset<std::string> onDisk;
  for (const auto& entry : std::filesystem::directory_iterator(archiveDir())) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.starts_with(".kaydediliyor-")) << name;
    if (entry.path().extension() == ".ars") onDisk.insert(archive::indexPathOf(name));
  }
  EXPECT_EQ(indexed, onDisk);
  // At least, not exactly: a killed save may have completed its archive first, so up to nine can
  // exist.
  EXPECT_GE(onDisk.size(), 5u);  // the four saves left alone and the last
}

}  // namespace
}  // namespace zelvo
