// The game window's controls against the shared table: the dialog font's proportion, each
// control's rectangle, its caption fitting it, and the yellow and cyan blobs that the controls
// leave visible at 400 x 500. The win32_controls cases compare with the rectangles that the
// Win32 test tree wrote under KINTREL_WIN_BUILD, and skip when there are none.
#include "dialog_units.hpp"
#include "game_window.hpp"
#include "help_dialog.hpp"
#include "help_face_button.hpp"
#include "model/levels.hpp"
#include "qt_fixtures.hpp"
#include "view/board_geometry.hpp"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace s = kintrel::session;
using kintrel::qt::game_window;
using kintrel::testing::counting_source;

constexpr QSize small_client(400, 500);

// The names of the Win32 tree's rectangle file: the controls of the shared table that the Win32
// window makes, in the table's order, then the "?".
const std::vector<std::string> control_names = [] {
    std::vector<std::string> names;
    for (const s::control& c : s::game_controls)
        if (s::makes(s::front_end::win32, c))
            names.emplace_back(c.name);
    names.emplace_back("help");
    return names;
}();

QWidget* control_of(game_window& window, const std::string& name) {
    if (name == "help")
        return window.help_button();
    for (const s::control& c : s::game_controls) {
        if (c.name != name)
            continue;
        if (c.kind == s::control_kind::radio)
            return window.level_button(c.id);
        if (c.does)
            return window.button(*c.does);
        return window.notice();
    }
    return nullptr;
}

QString caption_of(QWidget* control) {
    if (const auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (const auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    return {};
}

// The blobs' centres of a level's board at a client size; the blobs are 10 x 10.
std::vector<QPoint> blob_centres(QSize client, int level) {
    const int degree = kintrel::model::degree_for_level(level);
    const kintrel::view::board_geometry g{
        50, 30, kintrel::view::cell_size_rule(client.width(), client.height(), degree, 50, 30),
        degree};
    std::vector<QPoint> centres;
    for (const kintrel::view::blob_row row : kintrel::view::hit_test_order)
        for (int t = 0; t < g.line_count(); ++t) {
            const kintrel::view::rect b = g.blob(row, t);
            centres.emplace_back(b.x + b.w / 2, b.y + b.h / 2);
        }
    return centres;
}

// Rectangles of the controls a window shows, by name.
using control_rects = std::map<std::string, QRect>;

// The blob centres that no rectangle of the first set covers, but one of the second does.
std::vector<QPoint> newly_covered(const std::vector<QPoint>& centres, const control_rects& before,
                                  const control_rects& after) {
    const auto covered = [](const control_rects& rects, QPoint p) {
        for (const auto& [name, r] : rects)
            if (r.contains(p))
                return true;
        return false;
    };
    std::vector<QPoint> found;
    for (const QPoint& p : centres)
        if (!covered(before, p) && covered(after, p))
            found.push_back(p);
    return found;
}

std::string points_text(const std::vector<QPoint>& points) {
    std::string text;
    for (const QPoint& p : points)
        text += " (" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
    return text;
}

// One fresh window per test; the 400 x 500 cases take the level as their parameter.
class control_layout_test : public ::testing::TestWithParam<int> {
  protected:
    void open(std::int32_t level, std::optional<QSize> client = std::nullopt) {
        kintrel::testing::open_window(window, level, client);
    }

    // Every control the window shows, by name.
    control_rects shown_controls() {
        control_rects rects;
        for (const std::string& name : control_names) {
            QWidget* control = control_of(window, name);
            if (control != nullptr && control->isVisible())
                rects[name] = control->geometry();
        }
        return rects;
    }

    game_window window{counting_source()};
};

TEST(dialog_font, keeps_the_win32_proportion_at_every_dpi_and_its_base_units_at_96) {
    for (const int dpi : {72, 96, 120, 144, 192, 288}) {
        SCOPED_TRACE("dpi " + std::to_string(dpi));
        const QFont font = kintrel::qt::dialog_font(QApplication::font(), dpi);
        EXPECT_EQ(font.pixelSize(), s::dialog_font_pixels(dpi));
        const s::base_units units = kintrel::qt::dialog_base_units(font);
        const int widest =
            s::scale_rounded(units.cy, s::win32_base_units_96dpi.cx, s::win32_base_units_96dpi.cy);
        EXPECT_LE(units.cx, widest);
        EXPECT_GE(units.cx, widest - 1) << "condensed further than needed";
        if (dpi == 96) {
            EXPECT_EQ(units, s::win32_base_units_96dpi)
                << QFontInfo(font).family().toStdString() << ": is fonts-liberation installed?";
        }
    }
}

TEST_F(control_layout_test, each_control_sits_at_its_table_place_in_the_windows_dialog_font) {
    open(0);
    ASSERT_EQ(window.logicalDpiY(), 96);
    const s::base_units units = kintrel::qt::dialog_base_units(window.exit_button()->font());
    EXPECT_EQ(units, s::win32_base_units_96dpi);
    EXPECT_EQ(window.size(), kintrel::qt::dialog_place(s::game_client, units).size());
    for (const s::control& c : s::game_controls) {
        SCOPED_TRACE(std::string(c.text));
        QWidget* control = control_of(window, std::string(c.name));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isVisible());
        const QRect want = kintrel::qt::dialog_place(c.place, units);
        // The push buttons keep their template size on the row under the board.
        if (c.kind == s::control_kind::push_button ||
            c.kind == s::control_kind::default_push_button) {
            EXPECT_EQ(control->size(), want.size());
        } else {
            EXPECT_EQ(control->geometry(), want);
        }
        EXPECT_EQ(caption_of(control), kintrel::qt::caption(c, window.session.language()));
    }
    EXPECT_EQ(window.help_button()->geometry(), kintrel::qt::to_qrect(s::help_button_pixels));
}

TEST_F(control_layout_test, each_caption_fits_its_control_as_on_win32) {
    open(1);
    for (const s::game_control_id id : {s::easy, s::medium, s::hard}) {
        QRadioButton* radio = window.level_button(id);
        SCOPED_TRACE(radio->text().toStdString());
        // The indicator and its spacing come before the text; the text gets what is left.
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        const QRect text_room =
            radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        EXPECT_LE(radio->fontMetrics().horizontalAdvance(radio->text()), text_room.width());
        EXPECT_LE(text_room.right(), radio->rect().right());
    }
    EXPECT_LE(window.notice()->sizeHint().width(), window.notice()->width()) << "notice is cut";
    // Every push button the table gives this window, Undo and Redo among them.
    for (const s::control& c : s::game_controls) {
        if (!c.does || !s::makes(s::front_end::qt, c))
            continue;
        const QPushButton* button = window.button(*c.does);
        EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width())
            << button->text().toStdString();
    }
    // The help picture's one line under the picture, the notice (it names no web address).
    const kintrel::qt::help_dialog help(window.session.language(), &window);
    int lines = 0;
    for (const QLabel* label : help.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue; // the picture
        ++lines;
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
    }
    EXPECT_EQ(lines, 1);
}

// The Win32 window's controls at 400 x 500 as the shared table and the Win32 dialog font's base
// units place them (the Win32 tests hold those units to the real dialog's): the level buttons
// at their template places, the push buttons on the row under the board, the notice gone with
// the size change, the "?" button in pixels.
control_rects win32_rects_at_small_client(int level) {
    const s::base_units units = s::win32_base_units_96dpi;
    control_rects rects;
    for (const s::game_control_id id : {s::easy, s::medium, s::hard})
        rects[std::string(s::game_control(id).name)] =
            kintrel::qt::dialog_place(s::game_control(id).place, units);
    const int degree = kintrel::model::degree_for_level(level);
    const QSize button =
        kintrel::qt::dialog_place(s::game_control(s::reset_button).place, units).size();
    const kintrel::view::button_row_layout row = kintrel::view::layout_button_row(
        small_client.width(), degree,
        kintrel::view::cell_size_rule(small_client.width(), small_client.height(), degree, 50, 30),
        30, {button.width(), button.width(), button.width()});
    rects["reset"] = QRect(QPoint(row.x[0], row.top), button);
    rects["new"] = QRect(QPoint(row.x[1], row.top), button);
    rects["exit"] = QRect(QPoint(row.x[2], row.top), button);
    rects["help"] = kintrel::qt::to_qrect(s::help_button_pixels);
    return rects;
}

TEST_P(control_layout_test, no_control_covers_a_blob_centre_that_win32_leaves_visible) {
    const int level = GetParam();
    open(level, small_client);
    ASSERT_EQ(window.size(), small_client);
    const control_rects win32 = win32_rects_at_small_client(level);
    const control_rects shown = shown_controls();
    EXPECT_EQ(shown.count("notice"), 0u);
    const std::vector<QPoint> covered =
        newly_covered(blob_centres(small_client, level), win32, shown);
    EXPECT_TRUE(covered.empty()) << "covered blob centres:" << points_text(covered);
}

INSTANTIATE_TEST_SUITE_P(levels, control_layout_test, ::testing::Values(0, 1, 2));

// --- against the rectangles of the real Win32 window ---

struct win32_file {
    int dpi = 0;
    QSize start_client;
    // By case ("start", "400x500-level0", ...), the visible controls' rectangles.
    std::map<std::string, control_rects> cases;
    std::map<std::string, std::vector<std::string>> hidden;
};

std::optional<win32_file> read_win32_rects() {
    const char* win_build = std::getenv("KINTREL_WIN_BUILD");
    if (win_build == nullptr)
        return std::nullopt;
    QFile file(QString::fromLocal8Bit(win_build) +
               QStringLiteral("/tests/win32/control-rects.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    win32_file result;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() == 2 && f[0] == QLatin1String("dpi")) {
            result.dpi = f[1].toInt();
        } else if (f.size() == 4 && f[1] == QLatin1String("client")) {
            result.start_client = QSize(f[2].toInt(), f[3].toInt());
        } else if (f.size() == 7) {
            const std::string label = f[0].toStdString();
            const std::string name = f[1].toStdString();
            if (f[2] == QLatin1String("1"))
                result.cases[label][name] =
                    QRect(f[3].toInt(), f[4].toInt(), f[5].toInt(), f[6].toInt());
            else
                result.hidden[label].push_back(name);
        }
    }
    return result;
}

class win32_controls : public control_layout_test {
  protected:
    void SetUp() override {
        file = read_win32_rects();
        if (!file)
            GTEST_SKIP() << "no Win32 control rectangles: set KINTREL_WIN_BUILD to a Win32 build "
                            "tree whose tests have run (tools/test.sh does both)";
        ASSERT_EQ(file->dpi, 96);
        ASSERT_EQ(window.logicalDpiY(), 96);
    }

    // Each control the Win32 window shows, shown by Qt within 2 pixels on every edge; each
    // control it hides, hidden.
    void expect_within_two_pixels(const std::string& label) {
        ASSERT_EQ(file->cases.count(label), 1u) << label;
        const control_rects shown = shown_controls();
        for (const auto& [name, win] : file->cases.at(label)) {
            SCOPED_TRACE(label + " " + name);
            ASSERT_EQ(shown.count(name), 1u) << "Win32 shows it, Qt does not";
            const QRect qt = shown.at(name);
            EXPECT_LE(std::abs(qt.left() - win.left()), 2) << qt.left() << " vs " << win.left();
            EXPECT_LE(std::abs(qt.top() - win.top()), 2) << qt.top() << " vs " << win.top();
            EXPECT_LE(std::abs(qt.width() - win.width()), 2) << qt.width() << " vs " << win.width();
            EXPECT_LE(std::abs(qt.height() - win.height()), 2)
                << qt.height() << " vs " << win.height();
        }
        for (const std::string& name : file->hidden[label])
            EXPECT_EQ(shown.count(name), 0u) << label << " " << name << ": Win32 hides it";
        EXPECT_EQ(shown.size() + file->hidden[label].size(), control_names.size());
    }

    std::optional<win32_file> file;
};

TEST_F(win32_controls, each_control_lies_within_two_pixels_of_the_win32_one_at_the_start) {
    open(0);
    EXPECT_EQ(window.size(), file->start_client);
    expect_within_two_pixels("start");
}

TEST_P(win32_controls, each_control_lies_within_two_pixels_of_the_win32_one_at_400_by_500) {
    open(GetParam(), small_client);
    expect_within_two_pixels("400x500-level" + std::to_string(GetParam()));
}

TEST_P(win32_controls, no_control_covers_a_blob_centre_that_the_win32_window_leaves_visible) {
    const int level = GetParam();
    open(level, small_client);
    const std::string label = "400x500-level" + std::to_string(level);
    ASSERT_EQ(file->cases.count(label), 1u);
    const std::vector<QPoint> covered =
        newly_covered(blob_centres(small_client, level), file->cases.at(label), shown_controls());
    EXPECT_TRUE(covered.empty()) << "covered blob centres:" << points_text(covered);
}

INSTANTIATE_TEST_SUITE_P(levels, win32_controls, ::testing::Values(0, 1, 2));

} // namespace
