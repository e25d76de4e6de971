// The Qt program's statistics: the file in place, kept aside and never written over, an unwritable
// folder, the file whole after the writer is killed mid-write, the chart's pixels on a real
// QPainter, and the window's figures, accessible text and reset that asks first.
#include "game_statistics.hpp"
#include "qt_draw_context.hpp"
#include "qt_fixtures.hpp"
#include "statistics_dialog.hpp"
#include "statistics_store.hpp"

#include "session/commands.hpp"
#include "session/statistics_texts.hpp"
#include "session/texts.hpp"
#include "view/solve_chart.hpp"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <vector>

// Failures show the text.
[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using kintrel::qt::statistics_keeper;
using kintrel::session::game_result;
using kintrel::session::language;
using kintrel::session::read_record;
using kintrel::session::statistics;
namespace texts = kintrel::session::texts;

// The mark for a file that cannot be opened keeps it apart from an empty one and shows up in the
// failure message.
QByteArray contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

// A failed assertion here leaves only this helper; the calling test is marked as failed but runs
// on. The file is closed on return, so its bytes are on disk for the next reader.
void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The record in the file, read by the core's reader.
kintrel::session::record_reading on_disk(const QString& path) {
    // The view only points into these bytes, so they need a name that lives through the call.
    // Passing the size keeps zero bytes within the text.
    const QByteArray bytes = contents(path);
    return read_record(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Builds the expected line from the same pattern the program uses. A pattern with one place is
// filled with the second text left empty.
QString line(const char* pattern, const QString& first, const QString& second = {}) {
    return QString::fromStdString(
        texts::fill_in(pattern, {first.toStdString(), second.toStdString()}));
}

// A keeper whose lines for the player are collected.
struct kept {
    explicit kept(const QString& path, language lang = language::en)
        : keeper(path, lang, [this](const QString& l) { told.push_back(l); }) {}
    // Must stay declared before the keeper: the keeper can report a line from within its
    // constructor, and the vector has to exist by then. The callback holds this object's address,
    // so a kept must not be copied or moved.
    std::vector<QString> told;
    statistics_keeper keeper;
};

// A game solved without hints and not a daily one: the fourth value is the number of hints, the
// last the day of a daily puzzle.
game_result solved_in(std::int32_t level, std::int32_t seconds) {
    return {level, true, seconds, 0, std::nullopt};
}

TEST(statistics_store, a_missing_file_starts_empty_and_each_game_writes_it) {
    QTemporaryDir dir;
    // The data folder does not exist yet, so the first save has to make it. Opening alone must
    // leave nothing on disk.
    const QString path = dir.filePath(QStringLiteral("data/statistics.txt"));
    kept k(path);
    EXPECT_TRUE(k.told.empty());
    EXPECT_TRUE(k.keeper.figures() == statistics{});
    EXPECT_FALSE(QFile::exists(path));
    k.keeper.record(solved_in(1, 42));
    // The expected record is built beside the keeper from the same games, so the file can be
    // compared byte for byte with what the core would write.
    statistics expected;
    expected.record(solved_in(1, 42));
    EXPECT_EQ(contents(path).toStdString(), kintrel::session::write_record(expected));
    k.keeper.record({2, false, 5, 0, std::nullopt});
    expected.record({2, false, 5, 0, std::nullopt});
    EXPECT_TRUE(on_disk(path).figures == expected);
    // The next run reads what this one kept.
    kept next(path);
    EXPECT_TRUE(next.told.empty());
    EXPECT_TRUE(next.keeper.figures() == expected);
}

TEST(statistics_store, the_default_file_is_in_the_application_data_folder) {
    const QString path = kintrel::qt::default_statistics_path();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/statistics.txt"))) << path.toStdString();
    EXPECT_TRUE(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
}

// One damaged or foreign file and the pattern of the line the player should get for it.
struct unusable_case {
    const char* name; // the test's name
    QByteArray bytes;
    const char* pattern;
};

// The first line decides the message. Version 1 with a bad rest is corrupt, also when 40000 bytes
// follow it; version 2 is newer; anything else, an empty file included, is not ours.
const unusable_case unusable_cases[] = {
    {"corrupt", "kintrel statistics 1\nlevel 0 played 1 solved 5", texts::record_kept_corrupt},
    {"cut_short", "kintrel statistics 1\n", texts::record_kept_corrupt},
    {"too_large", "kintrel statistics 1\n" + QByteArray(40000, 'x'), texts::record_kept_corrupt},
    {"newer_version", "kintrel statistics 2\nlevel 0 everything new\nend\n",
     texts::record_kept_newer},
    {"not_ours", "[Configure]\nLevel=2\n", texts::record_kept_not_ours},
    {"empty", "", texts::record_kept_not_ours},
    {"binary", QByteArray(70000, '\x9c'), texts::record_kept_not_ours},
};

class statistics_unusable_file : public ::testing::TestWithParam<unusable_case> {};

// Goes through two stages: opening must move the file aside with its bytes unchanged and tell the
// player, and the first game recorded afterwards must start a new file without touching the one
// moved.
TEST_P(statistics_unusable_file, is_kept_aside_told_once_and_never_written_over) {
    const unusable_case& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistics.txt"));
    const QString aside = path + QStringLiteral(".kept");
    put(path, c.bytes);
    kept k(path);
    // The line is already there when the constructor returns. This is an assertion that stops the
    // test because the next line reads the first element.
    ASSERT_EQ(k.told.size(), 1u);
    EXPECT_EQ(k.told[0], line(c.pattern, path, aside));
    // The keeper holds on to the line it told, which is what the statistics window shows later.
    EXPECT_EQ(k.keeper.notice(), k.told[0]);
    EXPECT_TRUE(k.keeper.figures() == statistics{});
    EXPECT_EQ(contents(aside), c.bytes);
    // The game goes on and its statistics start afresh beside the kept file.
    k.keeper.record(solved_in(0, 12));
    EXPECT_EQ(k.told.size(), 1u);
    EXPECT_FALSE(on_disk(path).problem);
    // The second argument is a day number, which matters to the streaks of daily puzzles; this
    // game has no day, so 0 will do.
    EXPECT_EQ(on_disk(path).figures.figures(0, 0).solved, 1);
    EXPECT_EQ(contents(aside), c.bytes);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(table, statistics_unusable_file, ::testing::ValuesIn(unusable_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two names are already taken, so the keeper has to go on to .kept-3. Each file has its own
// content, which shows that none was overwritten or swapped.
TEST(statistics_store, a_file_kept_aside_earlier_is_never_clobbered) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistics.txt"));
    put(path + QStringLiteral(".kept"), "first");
    put(path + QStringLiteral(".kept-2"), "second");
    put(path, "third");
    kept k(path);
    ASSERT_EQ(k.told.size(), 1u);
    EXPECT_EQ(k.told[0], line(texts::record_kept_not_ours, path, path + QStringLiteral(".kept-3")));
    EXPECT_EQ(contents(path + QStringLiteral(".kept")), "first");
    EXPECT_EQ(contents(path + QStringLiteral(".kept-2")), "second");
    EXPECT_EQ(contents(path + QStringLiteral(".kept-3")), "third");
    // The file was moved and not copied, and no new one appears before a game is recorded.
    EXPECT_FALSE(QFile::exists(path));
}

// Any version above the known one will do here, so 7 stands beside the 2 of the table. The
// language is the one handed to the keeper when it was made.
TEST(statistics_store, the_line_is_in_the_players_language) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistics.txt"));
    put(path, "kintrel statistics 7\n");
    kept k(path, language::de);
    ASSERT_EQ(k.told.size(), 1u);
    EXPECT_TRUE(k.told[0].startsWith(QStringLiteral("kintrel: Die Statistik in ")))
        << k.told[0].toStdString();
    EXPECT_TRUE(k.told[0].contains(QStringLiteral("neueren Version")));
}

TEST(statistics_store, an_unwritable_folder_costs_the_statistics_not_the_game) {
    QTemporaryDir dir;
    // A file where the folder should be: no user, root included, can make the folder.
    put(dir.filePath(QStringLiteral("blocker")), "a file");
    // The path leads through an ordinary file, so the folders it needs can never be made.
    const QString path = dir.filePath(QStringLiteral("blocker/kintrel/statistics.txt"));
    kept k(path);
    // A record that is missing is no fault in itself; the trouble only shows at the first save.
    EXPECT_TRUE(k.told.empty());
    k.keeper.record(solved_in(0, 30));
    k.keeper.record(solved_in(0, 20));
    k.keeper.record({0, false, 0, 0, std::nullopt});
    // Told once, the figures counted on in memory.
    ASSERT_EQ(k.told.size(), 1u);
    EXPECT_EQ(k.told[0], line(texts::record_not_saved, path));
    EXPECT_EQ(k.keeper.figures().figures(0, 0).played, 3);
    // The unsolved game lasted 0 seconds. It counts among the 3 played but must not become the
    // best time, which is the smaller of 30 and 20.
    EXPECT_EQ(k.keeper.figures().figures(0, 0).best_seconds, 20);
    // A reset is saved too and fails in the same way, yet the player is not told a second time.
    k.keeper.reset();
    EXPECT_EQ(k.told.size(), 1u);
    EXPECT_EQ(contents(dir.filePath(QStringLiteral("blocker"))), "a file");
}

// Unlike a damaged file, a folder is not moved aside, since it may hold things of the player's
// own. The games are still counted in memory.
TEST(statistics_store, a_folder_in_the_files_place_is_left_alone_and_nothing_is_saved) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistics.txt"));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    put(path + QStringLiteral("/inside/keep.txt"), "mine");
    kept k(path);
    ASSERT_EQ(k.told.size(), 1u);
    EXPECT_EQ(k.told[0], line(texts::record_unusable, path));
    k.keeper.record(solved_in(2, 9));
    EXPECT_EQ(k.told.size(), 1u);
    EXPECT_EQ(k.keeper.figures().figures(2, 0).solved, 1);
    EXPECT_EQ(contents(path + QStringLiteral("/inside/keep.txt")), "mine");
    // Nothing may have been written into the folder either, neither a record nor a temporary file.
    EXPECT_EQ(QDir(path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("inside")});
}

// Opening a pipe for reading normally blocks until someone opens it for writing, which here would
// never happen, so the keeper has to find out what the path is without such a wait.
TEST(statistics_store, a_pipe_in_the_files_place_is_not_waited_on) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistics.txt"));
    ASSERT_EQ(mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    kept k(path);
    ASSERT_EQ(k.told.size(), 1u);
    EXPECT_EQ(k.told[0], line(texts::record_unusable, path));
    k.keeper.record(solved_in(0, 9));
    EXPECT_EQ(k.told.size(), 1u);
    // The pipe must still be one after a game was recorded: a save that renamed a new file over it
    // would have left a regular file.
    EXPECT_TRUE(QFileInfo(path).exists() && !QFileInfo(path).isFile());
}

// File modes bind an ordinary user only: the CTest entry runs these as nobody (as_user.sh).
class statistics_as_user : public ::testing::Test {
  protected:
    // Starts from a valid record of one solved game. Its bytes are kept so that the tests can show
    // the file did not change.
    void SetUp() override {
        if (std::getenv("KINTREL_AS_USER") == nullptr || geteuid() == 0)
            GTEST_SKIP() << "needs an ordinary user (the CTest entry runs it as nobody)";
        ASSERT_TRUE(dir.isValid());
        statistics s;
        s.record(solved_in(0, 25));
        record = QByteArray::fromStdString(kintrel::session::write_record(s));
        put(path, record);
    }
    // Without the modes given back, the temporary folder could not be emptied and removed.
    void TearDown() override {
        chmod(dir.path().toLocal8Bit().constData(), 0700);
        chmod(path.toLocal8Bit().constData(), 0600);
    }

    QTemporaryDir dir;
    // Its initial value uses the folder, which therefore has to be declared first.
    QString path = dir.filePath(QStringLiteral("statistics.txt"));
    QByteArray record;
};

// The file can be read but neither written nor replaced. The one game loaded and the two played
// make 3 in memory, while two failed saves bring a single line.
TEST_F(statistics_as_user, an_unwritable_folder_keeps_the_file_and_the_game_counts_on) {
    ASSERT_EQ(chmod(path.toLocal8Bit().constData(), 0400), 0);
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0500), 0);
    kept k(path);
    EXPECT_TRUE(k.told.empty());
    EXPECT_EQ(k.keeper.figures().figures(0, 0).solved, 1);
    k.keeper.record(solved_in(0, 20));
    k.keeper.record(solved_in(0, 30));
    ASSERT_EQ(k.told.size(), 1u);
    EXPECT_EQ(k.told[0], line(texts::record_not_saved, path));
    EXPECT_EQ(k.keeper.figures().figures(0, 0).solved, 3);
    EXPECT_EQ(contents(path), record);
}

// The folder stays writable here, so replacing or renaming the file would succeed. The keeper has
// to hold back by itself, because it cannot know what the file contains.
TEST_F(statistics_as_user, an_unreadable_file_is_neither_read_nor_written_over) {
    ASSERT_EQ(chmod(path.toLocal8Bit().constData(), 0000), 0);
    kept k(path);
    ASSERT_EQ(k.told.size(), 1u);
    EXPECT_EQ(k.told[0], line(texts::record_unusable, path));
    EXPECT_TRUE(k.keeper.figures() == statistics{});
    k.keeper.record(solved_in(1, 20));
    EXPECT_EQ(k.told.size(), 1u);
    EXPECT_EQ(k.keeper.figures().figures(1, 0).solved, 1);
    // The test needs the right to read back before it can compare the bytes.
    ASSERT_EQ(chmod(path.toLocal8Bit().constData(), 0600), 0);
    EXPECT_EQ(contents(path), record);
    // Only a file whose content was read and found unusable is put aside; this one stays in its
    // place.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".kept")));
}

// ---- Killed while writing ----

TEST(statistics_store, the_file_is_whole_after_the_writer_is_killed_mid_write) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistics.txt"));
    // Carried from round to round, because every new writer goes on from the record the last one
    // left.
    std::int32_t reported = 0;
    // Twelve rounds wait for 1, 4, 7 and so on up to 34 saves before the kill.
    for (int round = 0; round < 12; ++round) {
        QProcess writer;
        writer.setProcessChannelMode(QProcess::SeparateChannels);
        writer.start(QStringLiteral(KINTREL_STATISTICS_WRITER), {path});
        ASSERT_TRUE(writer.waitForStarted(30000));
        // A different number of saves each round, so the kill lands at different points.
        const int saves = 1 + round * 3;
        int seen = 0;
        while (seen < saves) {
            // Waits only when no complete line is buffered. Lines often arrive several at a time,
            // and waiting with some still unread could run into the time limit.
            if (!writer.canReadLine()) {
                ASSERT_TRUE(writer.waitForReadyRead(30000)) << "the writer stopped saving";
            }
            while (writer.canReadLine() && seen < saves) {
                const QByteArray said = writer.readLine().trimmed();
                ASSERT_TRUE(said.startsWith("saved ")) << said.toStdString();
                // The number follows the six characters of "saved ", so "saved 17" gives 17.
                reported = said.mid(6).toInt();
                ++seen;
            }
        }
        // SIGKILL cannot be caught, so the writer gets no chance to finish or tidy up.
        ASSERT_EQ(::kill(static_cast<pid_t>(writer.processId()), SIGKILL), 0);
        ASSERT_TRUE(writer.waitForFinished(30000));
        // Shows that the kill ended the writer and that it had not already left by itself.
        EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit);
        // What it said after the lines read above, up to the kill.
        while (writer.canReadLine()) {
            // Only complete lines are read here, so a number cut off by the kill is never taken
            // for a smaller one.
            const QByteArray said = writer.readLine().trimmed();
            if (said.startsWith("saved "))
                reported = said.mid(6).toInt();
        }
        // The record it last said it saved, or the one it was writing: whole either way.
        const auto reading = on_disk(path);
        // The total below would mean nothing if the record could not be read, so the test stops
        // here.
        ASSERT_FALSE(reading.problem) << contents(path).toStdString();
        std::int32_t played = 0;
        for (std::int32_t level = 0; level < kintrel::model::level_count; ++level)
            played += reading.figures.figures(level, 0).played;
        EXPECT_GE(played, reported);
        // The writer reports after saving, so a kill between the two leaves the file one game
        // ahead: after "saved 17" it may hold 17 or 18.
        EXPECT_LE(played, reported + 1);
        // No half-written file is left beside it either.
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
            QStringList{QStringLiteral("statistics.txt")});
    }
}

// ---- The chart ----

constexpr kintrel::gfx::rect chart_area{0, 0, 288, 140};

// The chart as its shapes say it should look, the scale's band left out.
QImage expected_chart(const std::vector<std::int32_t>& times, std::int64_t median) {
    namespace view = kintrel::view;
    using kintrel::testing::rgb_of;
    QImage image(chart_area.w, chart_area.h, QImage::Format_RGB32);
    image.fill(rgb_of(view::chart_palette::background));
    // The median is given in tenths of a second. Sorted, the times 0, 10, 20, 25, 30 and 40 have
    // 20 and 25 in the middle, which makes 22.5 seconds, or 225.
    const view::chart_layout l = view::lay_out_chart(chart_area, times, median);
    // Bars come first because the median line runs across them.
    for (const kintrel::gfx::rect& bar : l.bars)
        for (int y = bar.y; y < bar.y + bar.h; ++y)
            for (int x = bar.x; x < bar.x + bar.w; ++x)
                image.setPixel(x, y, rgb_of(view::chart_palette::bar));
    // One-pixel lines leave out their last point.
    for (int x = l.plot.x; x < l.plot.x + l.plot.w; ++x) {
        image.setPixel(x, l.plot.y + l.plot.h, rgb_of(view::chart_palette::baseline));
        // The median's row is optional, so this helper may only be called with times that have a
        // median.
        image.setPixel(x, *l.median_y, rgb_of(view::chart_palette::median));
    }
    return image;
}

QImage painted_chart(const std::vector<std::int32_t>& times, std::int64_t median) {
    QImage image(chart_area.w, chart_area.h, QImage::Format_RGB32);
    // A loud colour underneath, so that a pixel the chart forgets to paint differs from the
    // expected picture.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    kintrel::qt::qt_draw_context dc(painter);
    kintrel::view::paint_solve_chart(dc, chart_area, times, median, "40 s");
    return image;
}

TEST(statistics_chart, draws_its_bars_baseline_and_median_pixel_for_pixel) {
    // A time of 0 seconds is among them, as a very quick game may give one.
    const std::vector<std::int32_t> times{10, 20, 40, 30, 0, 25};
    const QImage painted = painted_chart(times, 225);
    const QImage expected = expected_chart(times, 225);
    int wrong = 0;
    // Starts below the label's band: the shape of letters depends on the machine's fonts and
    // cannot be compared pixel by pixel.
    for (int y = kintrel::view::chart_label_band; y < chart_area.h; ++y)
        for (int x = 0; x < chart_area.w; ++x)
            wrong += (painted.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(wrong, 0);
    // The scale's label stands in its band, white on the background.
    int ink = 0;
    for (int y = 0; y < kintrel::view::chart_label_band; ++y)
        for (int x = 0; x < chart_area.w; ++x)
            ink += (painted.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    // A few white pixels are enough to show that some text was drawn, whatever the font.
    EXPECT_GT(ink, 10);
}

TEST(statistics_chart, the_widget_shows_the_same_pixels_and_reads_its_numbers) {
    kintrel::qt::solve_chart_widget chart(language::en, nullptr);
    chart.resize(chart_area.w, chart_area.h);
    const std::vector<std::int32_t> times{10, 20, 40, 30, 0, 25};
    chart.show_times(times);
    // Renders the widget without showing it. The format is converted because images in different
    // formats do not compare equal.
    const QImage shown = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(chart_area.w, chart_area.h));
    // The whole picture is compared, label included, so the widget has to work out the median of
    // 225 and the text "40 s" from the times alone.
    EXPECT_EQ(shown, painted_chart(times, 225));
    EXPECT_EQ(chart.accessibleName(), QStringLiteral("Latest solve times"));
    EXPECT_EQ(chart.accessibleDescription(),
              QStringLiteral("The last 6 solve times in seconds, oldest first: 10, 20, 40, 30, 0 "
                             "and 25."));
}

// ---- The window ----

class statistics_window : public ::testing::Test {
  protected:
    // Easy gets two solved games, one of them with hints, and one unsolved; medium gets two
    // dailies on consecutive days; hard stays empty. The folder, path and keeper depend on each
    // other in this order, which is also that of their declarations.
    statistics_window() : path(dir.filePath(QStringLiteral("statistics.txt"))), k(path) {
        k.keeper.record(solved_in(0, 40));
        k.keeper.record({0, true, 30, 2, std::nullopt});
        k.keeper.record({0, false, 0, 0, std::nullopt});
        k.keeper.record({1, true, 12, 0, today - 1});
        k.keeper.record({1, true, 11, 0, today});
    }
    // Expects the cell to exist, as the item is used without a check.
    static QString cell(const kintrel::qt::statistics_dialog& d, int row, int column) {
        return d.table()->item(row, column)->text();
    }
    // Answers the reset's question with the button of the role, once the question is open.
    static void answer_with(kintrel::qt::statistics_dialog& d, QMessageBox::ButtonRole role,
                            QString* asked) {
        // Has to be called before the reset button is pressed, because that click does not return
        // until the question is answered. The string behind the pointer must outlive the click.
        QObject::connect(&d, &kintrel::qt::statistics_dialog::reset_asked, &d,
                         [role, asked](QMessageBox* question) {
                             *asked = question->text();
                             // The signal arrives while the question is being put up. A queued
                             // call waits for the question's own event loop, so the button is
                             // pressed when there is a loop to end.
                             QMetaObject::invokeMethod(
                                 question,
                                 [question, role] {
                                     for (QAbstractButton* b : question->buttons())
                                         if (question->buttonRole(b) == role)
                                             b->click();
                                 },
                                 Qt::QueuedConnection);
                         });
    }

    // A fixed day, so the streaks do not depend on the date of the run.
    static constexpr kintrel::session::day_number today = 20805;
    QTemporaryDir dir;
    QString path;
    kept k;
};

TEST_F(statistics_window, shows_every_levels_figures) {
    kintrel::qt::statistics_dialog d(k.keeper, language::en, 1, today, nullptr);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Game statistics"));
    // Of 3 games 2 were solved, 1 of them without hints; the median of 30 and 40 is 35. On medium
    // the times 12 and 11 give 11.5, and the two days in a row a streak of 2. Without times a dash
    // stands in place of a number.
    const QStringList row0{"3", "2", "1", "30 s", "35 s", "0 days", "0 days"};
    const QStringList row1{"2", "2", "2", "11 s", "11.5 s", "2 days", "2 days"};
    const QStringList row2{"0", "0", "0", "\u2013", "\u2013", "0 days", "0 days"};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(cell(d, 0, column), row0[column]) << column;
        EXPECT_EQ(cell(d, 1, column), row1[column]) << column;
        EXPECT_EQ(cell(d, 2, column), row2[column]) << column;
    }
    EXPECT_EQ(d.table()->horizontalHeaderItem(4)->text(), QStringLiteral("Median time"));
    EXPECT_EQ(d.table()->verticalHeaderItem(2)->text(), QStringLiteral("Hard"));
    // Asks whether the label itself was hidden. The dialog is never shown here, so isVisible would
    // be false in either case.
    EXPECT_TRUE(d.notice()->isHidden());
}

TEST_F(statistics_window, the_chart_follows_the_chosen_level) {
    kintrel::qt::statistics_dialog d(k.keeper, language::en, 1, today, nullptr);
    EXPECT_EQ(d.chart_level()->currentIndex(), 1);
    // The order is that of play and not of size: 12 was yesterday's time and 11 is today's.
    EXPECT_EQ(d.chart()->times(), (std::vector<std::int32_t>{12, 11}));
    EXPECT_EQ(d.chart()->accessibleDescription(),
              QStringLiteral("The last 2 solve times in seconds, oldest first: 12 and 11."));
    d.chart_level()->setCurrentIndex(2);
    EXPECT_EQ(d.chart()->accessibleDescription(), QStringLiteral("No solve times yet."));
    d.chart_level()->setCurrentIndex(0);
    // Three games were played on this level, but the unsolved one adds no time.
    EXPECT_EQ(d.chart()->times(), (std::vector<std::int32_t>{40, 30}));
}

TEST_F(statistics_window, speaks_the_players_language) {
    kintrel::qt::statistics_dialog d(k.keeper, language::de, 1, today, nullptr);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Spielstatistik"));
    EXPECT_EQ(d.table()->horizontalHeaderItem(0)->text(), QStringLiteral("Gespielt"));
    EXPECT_EQ(d.table()->verticalHeaderItem(0)->text(), QStringLiteral("Leicht"));
    // The language also decides the decimal sign, so the median of 11.5 seconds is written with a
    // comma.
    EXPECT_EQ(cell(d, 1, 4), QStringLiteral("11,5 s"));
    EXPECT_EQ(cell(d, 1, 5), QStringLiteral("2 Tage"));
    EXPECT_EQ(d.reset_button()->text(), QStringLiteral("Statistik zurücksetzen"));
    EXPECT_EQ(d.chart()->accessibleName(), QStringLiteral("Letzte Lösungszeiten"));
}

TEST_F(statistics_window, reset_asks_first_and_no_keeps_everything) {
    const QByteArray before = contents(path);
    kintrel::qt::statistics_dialog d(k.keeper, language::en, 0, today, nullptr);
    QString asked;
    answer_with(d, QMessageBox::NoRole, &asked);
    d.reset_button()->click();
    // Proves that the question really came up. The figures would also be unchanged if the button
    // did nothing at all.
    EXPECT_EQ(asked, QString::fromUtf8(texts::reset_question));
    EXPECT_EQ(cell(d, 0, 0), QStringLiteral("3"));
    EXPECT_EQ(k.keeper.figures().figures(0, today).played, 3);
    EXPECT_EQ(contents(path), before);
}

TEST_F(statistics_window, reset_asks_first_and_yes_sets_every_figure_to_zero) {
    kintrel::qt::statistics_dialog d(k.keeper, language::en, 1, today, nullptr);
    QString asked;
    answer_with(d, QMessageBox::DestructiveRole, &asked);
    d.reset_button()->click();
    EXPECT_EQ(asked, QString::fromUtf8(texts::reset_question));
    EXPECT_TRUE(k.keeper.figures() == statistics{});
    // A reset writes an empty but valid record and does not delete the file.
    EXPECT_TRUE(on_disk(path).figures == statistics{});
    EXPECT_FALSE(on_disk(path).problem);
    // The open window has to refresh its table and chart by itself; it is not built anew after the
    // reset.
    EXPECT_EQ(cell(d, 0, 0), QStringLiteral("0"));
    EXPECT_EQ(cell(d, 1, 5), QStringLiteral("0 days"));
    EXPECT_EQ(d.chart()->accessibleDescription(), QStringLiteral("No solve times yet."));
}

TEST_F(statistics_window, shows_what_the_player_was_told_about_the_file) {
    // Overwrites the record of the fixture's keeper, and a second keeper then reads the damaged
    // file as a new run of the program would.
    put(path, "not a record");
    kept damaged(path);
    kintrel::qt::statistics_dialog d(damaged.keeper, language::en, 0, today, nullptr);
    EXPECT_FALSE(d.notice()->isHidden());
    EXPECT_EQ(d.notice()->text(), damaged.told.at(0));
}

// ---- The game window ----

TEST(game_statistics, the_windows_finished_games_are_recorded_and_written) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistics.txt"));
    // Declared before the window and so destroyed after it, which keeps the keeper alive for as
    // long as the window can report to it.
    kept k(path);
    kintrel::qt::game_window window(kintrel::testing::counting_source());
    kintrel::qt::keep_statistics(window, k.keeper);
    kintrel::testing::open_window(window, 1);
    // A board the player changed and left for a new one is a game played, unsolved.
    window.session.hint();
    window.new_button()->click();
    EXPECT_EQ(k.keeper.figures().figures(1, 0).played, 1);
    EXPECT_EQ(k.keeper.figures().figures(1, 0).solved, 0);
    // The game was written when the new board was dealt, not only when the window closes.
    EXPECT_TRUE(on_disk(path).figures == k.keeper.figures());
    // A board left as it was dealt is no game.
    window.new_button()->click();
    // Two boards have been left by now, but no move was made on the second, so the count stays at
    // 1.
    EXPECT_EQ(k.keeper.figures().figures(1, 0).played, 1);
}

TEST(game_statistics, the_command_shows_the_level_in_force_and_keeps_the_windows_keys) {
    QTemporaryDir dir;
    kept k(dir.filePath(QStringLiteral("statistics.txt")));
    k.keeper.record(solved_in(2, 33));
    kintrel::qt::game_window window(kintrel::testing::counting_source());
    kintrel::qt::keep_statistics(window, k.keeper);
    kintrel::testing::open_window(window, 2);
    // The name of the board on screen; it changes when a new one is dealt, which is how the key
    // presses are checked.
    const kintrel::session::puzzle_name before = window.session.puzzle();
    bool shown = false;
    // Answered from inside the window's own loop, once it is open.
    QMetaObject::invokeMethod(
        &window,
        [&] {
            auto* const d =
                qobject_cast<kintrel::qt::statistics_dialog*>(QApplication::activeModalWidget());
            // A failure here leaves only the lambda, not the test.
            ASSERT_NE(d, nullptr);
            shown = true;
            EXPECT_EQ(d->parentWidget(), &window);
            EXPECT_EQ(d->chart_level()->currentIndex(), 2);
            EXPECT_EQ(d->chart()->times(), (std::vector<std::int32_t>{33}));
            // New's letter typed in the statistics window deals no new board behind it.
            QTest::keyClick(d, Qt::Key_N);
            EXPECT_TRUE(window.session.puzzle() == before);
            // Sent once more through the native window, the way real keys arrive, since shortcuts
            // may be handled differently on that path.
            QTest::keyClick(d->windowHandle(), Qt::Key_N);
            EXPECT_TRUE(window.session.puzzle() == before);
            d->close_button()->click();
        },
        Qt::QueuedConnection);
    // Does not return until the dialog is closed, so the call that closes it has to be queued
    // beforehand.
    emit window.statistics_requested();
    EXPECT_TRUE(shown);
    // Back in the game window, the letter is New's again.
    QTest::keyClick(window.windowHandle(), Qt::Key_N);
    // The same key that did nothing in the dialog now deals a board, so the shortcut was held back
    // only while the dialog was open.
    EXPECT_FALSE(window.session.puzzle() == before);
}

// The puzzle menu's entry of a command.
QAction* menu_action(kintrel::qt::game_window& window, kintrel::session::command what) {
    // Sends the signal that opening the menu would send, so that entries prepared at that moment
    // are up to date without a menu on the screen.
    emit window.puzzle_menu()->aboutToShow();
    for (QAction* action : window.puzzle_menu()->actions())
        if (action->text() == QString::fromUtf8(kintrel::session::info(what).caption))
            return action;
    // Reached when no entry has the command's caption; the callers check for null before they
    // trigger it.
    return nullptr;
}

TEST(game_statistics, a_daily_solved_with_hints_counts_and_the_menu_shows_it) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistics.txt"));
    kept k(path);
    kintrel::qt::game_window window(kintrel::testing::counting_source());
    kintrel::qt::keep_statistics(window, k.keeper);
    kintrel::testing::open_window(window, 0);
    // Set before the daily is started, so that the puzzle and its result belong to day 20805
    // whatever the date of the run.
    window.session.set_day_source([] { return kintrel::session::day_number{20805}; });
    QAction* const daily = menu_action(window, kintrel::session::command::daily);
    ASSERT_NE(daily, nullptr);
    daily->trigger();
    // Each press of the key asks for one more hint, and the loop runs until hints alone have
    // solved the board.
    while (!window.session.solved())
        QTest::keyClick(&window, 'h');
    const kintrel::session::level_figures f = k.keeper.figures().figures(0, 20805);
    EXPECT_EQ(f.played, 1);
    EXPECT_EQ(f.solved, 1);
    // Hints cost the game its place among those solved without them, but it still counts for the
    // daily streak.
    EXPECT_EQ(f.solved_without_hints, 0);
    EXPECT_EQ(f.current_streak, 1);
    EXPECT_TRUE(on_disk(path).figures == k.keeper.figures());

    QAction* const shown = menu_action(window, kintrel::session::command::statistics);
    ASSERT_NE(shown, nullptr);
    QString streak;
    QMetaObject::invokeMethod(
        &window,
        [&] {
            auto* const d =
                qobject_cast<kintrel::qt::statistics_dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            // Column 5 is the streak. For it to show "1 day", the dialog has to count from the
            // session's day and not from the clock, and to use the singular.
            streak = d->table()->item(0, 5)->text();
            d->close_button()->click();
        },
        Qt::QueuedConnection);
    shown->trigger();
    EXPECT_EQ(streak, QStringLiteral("1 day"));
}

} // namespace
