// End-to-end: hostile values and unwritable keys in the level setting, read at start and
// written back at Escape and at Exit.
#include "desktop.hpp"
#include "view/board_geometry.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

using namespace kintrel;
using namespace kintrel::e2e;

namespace {

constexpr int id_exit = 1, id_easy = 1005, id_medium = 1006, id_hard = 1007;
constexpr std::uint32_t grid = x_rgb(0x406F40);
const std::string app_key = "HKCU\\Software\\Tallow Brightmesh\\kintrel";

std::string win_build() {
    const char* dir = std::getenv("KINTREL_WIN_BUILD");
    return dir ? dir : "build/win";
}

// Wine enforces key ACLs: a deny entry for setting values and making subkeys is enough to
// make the store unwritable for the game.
void lock_key(const std::string& key, bool deny) {
    const std::string path = key.substr(std::string("HKCU\\").size());
    std::string out;
    run_command(
        {"wine", win_build() + "/tools/wine/reg_lock.exe", deny ? "deny-write" : "allow-all", path},
        &out);
    ASSERT_NE(out.find("ok"), std::string::npos) << key << ": " << out;
}

// Only the section itself: Wine checks the right to make subkeys on the handle a path starts
// from, not on the keys along it, so a locked application key still lets the section be made.
enum class lock { none, section };

struct hostile_value {
    const char* name;
    const char* type; // reg.exe type; empty: no value at all
    const char* data;
    lock locked;
    int checked_id;                      // 0: no level button checked
    std::optional<std::int64_t> escaped; // what is stored after Escape
    std::optional<std::int64_t> exited;  // and after Exit
};

// Anything but a DWORD reads as the default 0, so Easy is checked and Exit stores 0. A key the
// game cannot open for writing reads as 0 too, and both writes fail, keeping what was there.
const hostile_value table[] = {
    {"missing", "", "", lock::none, id_easy, 0, 0},
    {"string 2", "REG_SZ", "2", lock::none, id_easy, 0, 0},
    {"binary", "REG_BINARY", "02000000", lock::none, id_easy, 0, 0},
    {"qword 2", "REG_QWORD", "2", lock::none, id_easy, 0, 0},
    {"dword 1", "REG_DWORD", "1", lock::none, id_medium, 1, 1},
    {"dword 7", "REG_DWORD", "7", lock::none, 0, 7, -1},
    {"dword -1", "REG_DWORD", "0xffffffff", lock::none, 0, -1, -1},
    {"dword max", "REG_DWORD", "0x7fffffff", lock::none, 0, 0x7fffffff, -1},
    {"unwritable section", "REG_DWORD", "2", lock::section, id_easy, 2, 2},
    {"unwritable empty section", "", "", lock::section, id_easy, std::nullopt, std::nullopt},
};

void PrintTo(const hostile_value& v, std::ostream* out) {
    *out << v.name;
}

class settings_e2e : public ::testing::TestWithParam<hostile_value> {
  protected:
    void TearDown() override { unlock(); }

    void prepare() {
        const hostile_value& v = GetParam();
        unlock();
        store_level(v.type, v.data);
        if (v.locked == lock::section) {
            run_command({"wine", "reg", "add", app_key + "\\Configure", "/f"});
            lock_key(app_key + "\\Configure", true);
        }
    }
    void unlock() {
        // Write access comes back before the next row deletes the key.
        const std::string key = app_key + "\\Configure";
        if (run_command({"wine", "reg", "query", key}) == 0)
            run_command({"wine", win_build() + "/tools/wine/reg_lock.exe", "allow-all",
                         key.substr(std::string("HKCU\\").size())});
    }

    void check_start() {
        const hostile_value& v = GetParam();
        for (int id : {id_easy, id_medium, id_hard})
            EXPECT_EQ(game.control(id).checked, id == v.checked_id) << "button " << id;
        const rect c = game.client();
        ASSERT_GT(c.w, 0) << game.probe_said();
        const int degree = v.checked_id == id_medium ? 10 : 8;
        const view::board_geometry g{50, 30, view::cell_size_rule(c.w, c.h, degree, 50, 30),
                                     degree};
        EXPECT_EQ(game.pixel(g.top_corner().x - 4, g.top_corner().y + 4), grid)
            << "the board of degree " << degree;
    }

    game_process game;
};

TEST_P(settings_e2e, starts_plays_and_stores_what_the_rules_say_after_escape_and_exit) {
    const hostile_value& v = GetParam();
    prepare();
    game.start();
    check_start();
    game.click(game.client().w - 3, 3); // the keyboard focus, on an empty corner
    game.key("h");
    EXPECT_TRUE(game.running());
    game.key("Escape");
    ASSERT_TRUE(game.wait_exit()) << "Escape ends the game";
    EXPECT_EQ(stored_level(), v.escaped) << "after Escape";

    prepare();
    game.start();
    check_start();
    const control_info exit = game.control(id_exit);
    game.click(exit.box.cx(), exit.box.cy());
    ASSERT_TRUE(game.wait_exit()) << "Exit ends the game";
    EXPECT_EQ(stored_level(), v.exited) << "after Exit";
}

INSTANTIATE_TEST_SUITE_P(level_values, settings_e2e, ::testing::ValuesIn(table),
                         [](const ::testing::TestParamInfo<hostile_value>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
