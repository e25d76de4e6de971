// The module's one interface to the page: the session's calls, values and words as they stand.
#include "session/game_session.hpp"
#include "web/web_game.hpp"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using emscripten::val;
using namespace kintrel;

// The random source's answers, cycled: a number is a value, anything else a failure. An empty
// list leaves the system's source in place. Only the page's tests give one.
model::random_source random_source_of(const val& answers) {
    const auto count = answers["length"].as<unsigned>();
    if (count == 0)
        return model::system_random;
    std::vector<std::optional<std::uint32_t>> values;
    for (unsigned i = 0; i < count; ++i) {
        const val item = answers[i];
        values.push_back(item.isNumber() ? std::optional(item.as<std::uint32_t>()) : std::nullopt);
    }
    return [values = std::move(values), next = std::size_t{0}]() mutable {
        const std::optional<std::uint32_t> value = values[next];
        next = (next + 1) % values.size();
        return value;
    };
}

web::web_game* make_game(val random_answers) {
    return new web::web_game(random_source_of(random_answers));
}

val end_of(const session::response& r) {
    return r.end ? val(*r.end) : val::undefined();
}

void set_end(session::response& r, val end) {
    r.end = end.isUndefined() ? std::nullopt : std::optional(end.as<session::ending>());
}

val end_game(session::game_session& game, session::ending how, std::int32_t checked_button) {
    const std::optional<std::int32_t> level = game.end_game(how, checked_button);
    return level ? val(*level) : val::null();
}

val array_of(const std::vector<std::int32_t>& values) {
    return val::array(values.begin(), values.end());
}

val total_row(const session::game_session& game) {
    return array_of(game.total_row());
}

val target_row(const session::game_session& game) {
    return array_of(game.target_row());
}

std::string status_text(const session::game_session& game) {
    return game.status_text();
}

std::string announcement(const session::game_session& game) {
    return game.announcement();
}

// The count goes into a JavaScript number; it never comes near 2^53.
double announcements(const session::game_session& game) {
    return static_cast<double>(game.announcements());
}

val columns(const session::game_session& game) {
    val out = val::array();
    for (const session::column_state& c : game.columns()) {
        val column = val::object();
        column.set("power", c.power);
        column.set("target", c.target);
        column.set("total", c.total);
        column.set("difference", c.difference);
        out.call<void>("push", column);
    }
    return out;
}

// The store's text, or null when it holds none: the session reads a missing value as it reads
// an empty one.
std::int32_t parse_stored_level(const val& text) {
    return session::parse_stored_level(text.isString() ? text.as<std::string>() : std::string());
}

} // namespace

EMSCRIPTEN_BINDINGS(kintrel) {
    using namespace emscripten;
    using session::game_session;

    enum_<session::ending>("ending")
        .value("dismissed", session::ending::dismissed)
        .value("confirmed", session::ending::confirmed)
        .value("suspended", session::ending::suspended);
    enum_<session::key_name>("key_name")
        .value("f1", session::key_name::f1)
        .value("enter", session::key_name::enter)
        .value("escape", session::key_name::escape)
        .value("character", session::key_name::character)
        .value("other", session::key_name::other)
        .value("left", session::key_name::left)
        .value("right", session::key_name::right)
        .value("up", session::key_name::up)
        .value("down", session::key_name::down)
        .value("home", session::key_name::home)
        .value("end", session::key_name::end)
        .value("space", session::key_name::space);
    enum_<session::focus_place>("focus_place")
        .value("levels", session::focus_place::levels)
        .value("push_button", session::focus_place::push_button)
        .value("help_button", session::focus_place::help_button)
        .value("board", session::focus_place::board)
        .value("help_picture", session::focus_place::help_picture)
        .value("other", session::focus_place::other);
    enum_<view::hover_result>("hover_result")
        .value("nothing", view::hover_result::nothing)
        .value("arrows", view::hover_result::arrows)
        .value("erased", view::hover_result::erased);

    value_object<session::key_event>("key_event")
        .field("name", &session::key_event::name)
        .field("character", &session::key_event::character)
        .field("shift", &session::key_event::shift)
        .field("ctrl", &session::key_event::ctrl)
        .field("alt", &session::key_event::alt)
        .field("meta", &session::key_event::meta);
    value_object<session::response>("response")
        .field("repaint", &session::response::repaint)
        .field("show_level", &session::response::show_level)
        .field("open_help", &session::response::open_help)
        .field("end", &end_of, &set_end)
        .field("handled", &session::response::handled);
    value_object<session::page_layout>("page_layout")
        .field("fills_viewport", &session::page_layout::fills_viewport)
        .field("width", &session::page_layout::width)
        .field("height", &session::page_layout::height);
    value_object<view::button_row_layout>("button_row_layout")
        .field("top", &view::button_row_layout::top)
        .field("reset_x", &view::button_row_layout::reset_x)
        .field("new_x", &view::button_row_layout::new_x)
        .field("exit_x", &view::button_row_layout::exit_x);

    class_<game_session>("game_session")
        .function("start", &game_session::start)
        .function("key", &game_session::key)
        .function("new_game", &game_session::new_game)
        .function("reset", &game_session::reset)
        .function("hint", &game_session::hint)
        .function("choose_level", &game_session::choose_level)
        .function("press", &game_session::press)
        .function("tick", &game_session::tick)
        .function("resized", &game_session::resized)
        .function("notice_visible", &game_session::notice_visible)
        .function("layout", &game_session::layout)
        .function("end_game", &end_game)
        .function("resume", &game_session::resume)
        .function("ended", &game_session::ended)
        .function("touch_layout", &game_session::touch_layout)
        .function("level_button", &game_session::level_button)
        .function("level", &game_session::level)
        .function("solved", &game_session::solved)
        .function("elapsed_seconds", &game_session::elapsed_seconds)
        .function("help_open", &game_session::help_open)
        .function("yellow_bits", &game_session::yellow_bits)
        .function("cyan_bits", &game_session::cyan_bits)
        .function("degree", &game_session::degree)
        .function("total_row", &total_row)
        .function("target_row", &target_row)
        .function("status_text", &status_text)
        .function("announcement", &announcement)
        .function("announcements", &announcements)
        .function("wrong_columns", &game_session::wrong_columns)
        .function("focus_board", &game_session::focus_board)
        .function("board_focused", &game_session::board_focused)
        .function("toggle_cursor_line", &game_session::toggle_cursor_line)
        .function("touch", &game_session::touch)
        .function("columns", &columns);
    class_<web::web_game, base<game_session>>("game")
        .constructor(&make_game, allow_raw_pointers())
        .function("paint", &web::web_game::paint)
        .function("hover", &web::web_game::hover)
        .function("open_help", &web::web_game::open_help)
        .function("close_help", &web::web_game::close_help);

    function("parse_stored_level", &parse_stored_level);
    constant("clock_period_ms", session::clock_period_ms);
}
