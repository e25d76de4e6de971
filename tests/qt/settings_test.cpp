// The level setting read at start and written at the end through QSettings: a round trip and
// hostile stored values as one table, and unwritable or unreadable files as an ordinary user.
#include "game_window.hpp"
#include "kintrel_app.hpp"
#include "level_settings.hpp"
#include "qt_fixtures.hpp"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using kintrel::qt::game_window;

// The two compound ways press a level button before leaving, so the level stored at the end
// differs from the one the game started on.
enum class leave { escape, exit, hard_then_escape, medium_then_exit, close_box };

// The defaults are values that no case expects (the checked button runs from -1 to 2, the degree
// from 8 to 12), so a run in which the timer never fired cannot pass.
struct what_the_player_saw {
    std::int32_t checked = -2;
    int degree = 0;
};

// Runs the whole program's start and end on a settings file, leaving the game as told.
struct program_run {
    int exit_code = -1;
    what_the_player_saw seen;
    std::string errors;
};

// Blocks until the game is left. The timer set up first does the player's part from inside the
// program's own event loop, and standard error is turned into a file for just that stretch.
program_run run_on(const QString& file, leave how) {
    program_run result;
    // Lives until the function returns, and its destructor writes out what is still pending. The
    // stored file should therefore be read only after the run.
    QSettings settings(file, QSettings::IniFormat);
    game_window window(kintrel::testing::counting_source());
    // A zero timer set before the loop exists fires once run_game processes events. The figures
    // are taken before any button is pressed: with Level=0 and hard_then_escape they are button 0
    // and degree 8, though 2 is stored.
    QTimer::singleShot(0, &window, [&] {
        result.seen = {window.checked_button(), window.session.degree()};
        switch (how) {
        case leave::escape:
            QTest::keyClick(&window, Qt::Key_Escape);
            break;
        case leave::exit:
            window.exit_button()->click();
            break;
        case leave::hard_then_escape:
            window.level_button(2)->click();
            QTest::keyClick(&window, Qt::Key_Escape);
            break;
        case leave::medium_then_exit:
            window.level_button(1)->click();
            window.exit_button()->click();
            break;
        case leave::close_box:
            window.close();
            break;
        }
    });
    // What the program says on standard error goes to a file for the test to read.
    // (Not beside the settings file: that folder may be read-only.)
    QTemporaryFile log;
    EXPECT_TRUE(log.open());
    // Anything still buffered belongs to the time before the run and must go to the old standard
    // error, not into the log.
    std::fflush(stderr);
    const int saved = dup(2);
    // Redirects the descriptor itself, so that output from the C library and from Qt's own
    // messages is caught alike.
    dup2(log.handle(), 2);
    result.exit_code = kintrel::qt::run_game(settings, window);
    // Flushed before the descriptor is put back, or buffered lines of the run would miss the log.
    std::fflush(stderr);
    dup2(saved, 2);
    ::close(saved);
    // Descriptor 2 was a duplicate of the log's, so the two shared one file position, which now
    // stands after the last line written.
    log.seek(0);
    result.errors = log.readAll().toStdString();
    return result;
}

// Reads the raw text instead of asking QSettings, so no conversion hides what was written. A
// missing file and a missing value give different marks.
QString stored_level(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<no file>");
    // Each line that starts with a bracket opens or ends the section, so a Level under [General]
    // is passed over.
    bool in_section = false;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith('['))
            in_section = line == "[Configure]";
        else if (in_section && line.startsWith("Level="))
            return QString::fromLatin1(line.mid(6));
    }
    return QStringLiteral("<no value>");
}

// The stored value is compared as text, so "-5" and "7" must survive exactly as they were written.
struct settings_case {
    const char* name;
    std::optional<std::string> file; // none: no file at all
    leave how;
    std::int32_t checked;
    int degree;
    const char* stored;
};

TEST(settings, round_trips_and_hostile_values) {
    // Escape leaves an out-of-range 7 in the file, while Exit writes the -1 of no checked button.
    // Text that does not convert to a 32-bit number, such as 99999999999 or 7abc, reads as 0. The
    // binary case gives its length because zero bytes would otherwise end the string.
    const settings_case cases[] = {
        {"first run", std::nullopt, leave::escape, 0, 8, "0"},
        {"hard kept", "[Configure]\nLevel=2\n", leave::escape, 2, 12, "2"},
        {"medium read back", "[Configure]\nLevel=1\n", leave::exit, 1, 10, "1"},
        {"level chosen, escape", "[Configure]\nLevel=0\n", leave::hard_then_escape, 0, 8, "2"},
        {"level chosen, exit", "[Configure]\nLevel=2\n", leave::medium_then_exit, 2, 12, "1"},
        {"close box keeps", "[Configure]\nLevel=1\n", leave::close_box, 1, 10, "1"},
        {"out of range, escape", "[Configure]\nLevel=7\n", leave::escape, -1, 8, "7"},
        {"out of range, exit", "[Configure]\nLevel=7\n", leave::exit, -1, 8, "-1"},
        {"negative", "[Configure]\nLevel=-5\n", leave::escape, -1, 8, "-5"},
        {"huge", "[Configure]\nLevel=2147483647\n", leave::escape, -1, 8, "2147483647"},
        {"beyond 32 bits", "[Configure]\nLevel=99999999999\n", leave::escape, 0, 8, "0"},
        {"spaces", "[Configure]\nLevel= 1 \n", leave::escape, 1, 10, "1"},
        {"not a number", "[Configure]\nLevel=abc\n", leave::escape, 0, 8, "0"},
        {"trailing letters", "[Configure]\nLevel=7abc\n", leave::escape, 0, 8, "0"},
        {"hexadecimal", "[Configure]\nLevel=0x10\n", leave::escape, 0, 8, "0"},
        {"empty", "[Configure]\nLevel=\n", leave::escape, 0, 8, "0"},
        {"a list", "[Configure]\nLevel=1, 2\n", leave::escape, 0, 8, "0"},
        {"other group only", "[General]\nLevel=2\n", leave::escape, 0, 8, "0"},
        {"empty file", "", leave::escape, 0, 8, "0"},
        // A file that cannot be parsed reads as the default and is replaced at the end.
        {"binary garbage", std::string("\xff\xfe\x00[[[=\x01\n\x00\x00Level", 14), leave::escape, 0,
         8, "0"},
        {"unclosed group", "[Configure\nLevel=2\n", leave::medium_then_exit, 0, 8, "1"},
    };
    for (const settings_case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case: QSettings objects on the same path share their state within
        // a process, so a reused path could carry values from one case into the next.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("kintrel.conf"));
        // The inner block closes the file, and so flushes it, before the program reads it.
        if (c.file) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file->data(), static_cast<qint64>(c.file->size()));
        }
        const program_run run = run_on(file, c.how);
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.seen.checked, c.checked);
        EXPECT_EQ(run.seen.degree, c.degree);
        EXPECT_EQ(stored_level(file).toStdString(), c.stored);
        EXPECT_EQ(run.errors, "");
    }
}

// Both keys form the path, so changing either would leave the levels stored so far unread.
TEST(settings, the_store_is_the_companys_folder_with_the_programs_name) {
    QSettings settings(kintrel::qt::company_key, kintrel::qt::program_key);
    EXPECT_TRUE(settings.fileName().endsWith(QStringLiteral("/Tallow Brightmesh/kintrel.conf")))
        << settings.fileName().toStdString();
}

// Run by CTest as nobody: root ignores file modes.
class settings_as_user : public ::testing::Test {
  protected:
    // Level 2 is stored because it differs from the default 0, which lets a test tell a value that
    // was read from one that was not.
    void SetUp() override {
        if (std::getenv("KINTREL_AS_USER") == nullptr || geteuid() == 0)
            GTEST_SKIP() << "needs an ordinary user (the CTest entry runs it as nobody)";
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("kintrel.conf"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Configure]\nLevel=2\n");
    }
    // Gives the modes back so that the temporary folder can be removed. It also runs after a skip,
    // when the file name is still empty and that chmod simply fails.
    void TearDown() override {
        chmod(dir.path().toLocal8Bit().constData(), 0700);
        chmod(file.toLocal8Bit().constData(), 0600);
    }

    QTemporaryDir dir;
    QString file;
};

// Counts line ends, so a last line without one is not counted: "a\nb" gives 1.
int lines_of(const std::string& text) {
    int n = 0;
    for (const char c : text)
        n += c == '\n';
    return n;
}

TEST_F(settings_as_user, an_unwritable_folder_and_file_lose_only_the_level_and_say_so_once) {
    ASSERT_EQ(chmod(file.toLocal8Bit().constData(), 0400), 0);
    // The owner may still enter and list the folder but can create nothing in it, so neither
    // writing in place nor replacing the file can work.
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0500), 0);
    const program_run run = run_on(file, leave::medium_then_exit);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.seen.checked, 2); // read as usual
    // Medium was chosen, which would have stored 1; the old 2 shows that the failed save left the
    // file as it was.
    EXPECT_EQ(stored_level(file).toStdString(), "2");
    EXPECT_EQ(lines_of(run.errors), 1) << run.errors;
    EXPECT_NE(run.errors.find("could not be saved"), std::string::npos) << run.errors;
}

TEST_F(settings_as_user, an_unreadable_file_reads_as_the_default) {
    ASSERT_EQ(chmod(file.toLocal8Bit().constData(), 0000), 0);
    const program_run run = run_on(file, leave::escape);
    EXPECT_EQ(run.exit_code, 0);
    // The file says 2, so button 0 shows that its content was not reached and the default was
    // used.
    EXPECT_EQ(run.seen.checked, 0);
    EXPECT_EQ(run.seen.degree, 8);
    EXPECT_EQ(lines_of(run.errors), 1) << run.errors;
}

} // namespace
