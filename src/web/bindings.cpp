// The module's one interface to the page: a table of the session's calls, values and words,
// exported through one entry point and described to the page's glue (game_exports.js) in text.
#include "gfx/svg_draw_context.hpp"
#include "session/game_session.hpp"
#include "session/help_picture.hpp"
#include "session/statistics_texts.hpp"
#include "web/web_game.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using namespace kintrel;
using session::response;
using web::web_game;

// The page passes every argument as a number, up to seven of them.
constexpr int max_arguments = 7;
using arguments = std::array<double, max_arguments>;

// A result that is no number: the glue reads it as null.
constexpr double no_number = std::numeric_limits<double>::quiet_NaN();

// A chart is never drawn larger than this on a side, whatever size the page asks for.
constexpr int max_chart_side = 2000;

// A whole-number argument: anything that is not a number in int's range reads as 0, so no value
// the page sends can make the conversion undefined.
int int_of(double value) {
    return value >= -2147483648.0 && value < 2147483648.0 ? static_cast<int>(value) : 0;
}

// What a call leaves for the glue beside its number: whole numbers (a record, a list) or a text.
struct call_output {
    std::vector<std::int32_t> ints;
    std::string text;
};
call_output output;

// What the page passed in for the next call, kept as doubles so that it is aligned for them.
std::vector<double> input;

// A response as one number: a bit for each flag, and above them the way to end plus one (0:
// none). The page learns the layout from the module's description. A text to copy is kept for
// the page to ask for (the call "copied"); its flag says there is one.
struct response_flag {
    std::string_view name;
    bool (*is_set)(const response&);
};
constexpr response_flag response_flags[] = {
    {"repaint", [](const response& r) { return r.repaint; }},
    {"show_level", [](const response& r) { return r.show_level; }},
    {"open_help", [](const response& r) { return r.open_help; }},
    {"handled", [](const response& r) { return r.handled; }},
    {"copy", [](const response& r) { return r.copy.has_value(); }},
    {"share", [](const response& r) { return r.share; }},
    {"open_statistics", [](const response& r) { return r.open_statistics; }}};
constexpr int response_end_shift = static_cast<int>(std::size(response_flags));

std::string copied;

double packed(const response& r) {
    int bits = 0;
    for (std::size_t i = 0; i < std::size(response_flags); ++i)
        if (response_flags[i].is_set(r))
            bits |= 1 << i;
    if (r.end)
        bits |= (static_cast<int>(*r.end) + 1) << response_end_shift;
    if (r.copy)
        copied = *r.copy;
    return bits;
}

// A command's number from the page; anything else reads as none.
std::optional<session::command> command_of(double value) {
    const int n = int_of(value);
    return n >= 0 && n < session::command_count ? std::optional(session::command(n)) : std::nullopt;
}

// The button row's widths follow the client's size in the layout call's arguments.
constexpr int row_width_arguments = max_arguments - 2;
constexpr int web_row_length() {
    int n = 0;
    for (const session::command_info& c : session::commands)
        n += c.where == session::placement::button_row &&
             session::offers(session::front_end::web, c.what);
    return n;
}
static_assert(web_row_length() <= row_width_arguments, "the layout call carries every width");

double ints(std::vector<std::int32_t> values) {
    output.ints = std::move(values);
    return static_cast<double>(output.ints.size());
}

double text(std::string value) {
    output.text = std::move(value);
    return static_cast<double>(output.text.size());
}

// A list of texts passes as one, each text followed by this character, which no text holds.
constexpr char text_end = '\x1f';

double texts(const std::vector<std::string>& values) {
    std::string all;
    for (const std::string& value : values)
        all.append(value).push_back(text_end);
    return text(std::move(all));
}

// The list of texts the page passed in, `length` bytes of UTF-8.
std::vector<std::string> texts_in(double length) {
    // Never more than the room there is, whatever length the page says.
    const std::size_t size = std::min(static_cast<std::size_t>(std::max(int_of(length), 0)),
                                      input.size() * sizeof(double));
    const std::string_view all(reinterpret_cast<const char*>(input.data()), size);
    std::vector<std::string> out;
    for (std::size_t at = 0, end; (end = all.find(text_end, at)) != std::string_view::npos;
         at = end + 1)
        out.emplace_back(all.substr(at, end - at));
    return out;
}

// The first text the page sent (its length in bytes as the argument); empty for none.
std::string text_in(double length) {
    std::vector<std::string> in = texts_in(length);
    return in.empty() ? std::string() : std::move(in[0]);
}

// One call of the session as the page sees it: its name, how the glue reads its result, the call
// itself, and what it takes. Results: "-" none, "n" a number, "?" true or false, "r" a response,
// "t" a text, "T" a list of texts, "o" a number or null (NaN), "l" a list of whole numbers,
// "{a b?}" a record of whole numbers ("?": true or false), "[a b]" a list of such records.
// Arguments: "n" numbers; "T" a list of texts first (its length in bytes the call's first number,
// the texts in the input), then numbers.
struct call_entry {
    std::string_view name;
    std::string_view result;
    double (*call)(web_game& game, const arguments& a);
    std::string_view takes = "n";
};

session::key_event key_event_of(const arguments& a) {
    return {.name = static_cast<session::key_name>(int_of(a[0])),
            .character = static_cast<std::uint32_t>(int_of(a[1])),
            .shift = a[2] != 0,
            .ctrl = a[3] != 0,
            .alt = a[4] != 0,
            .meta = a[5] != 0};
}

constexpr call_entry calls[] = {
    {"start", "?", [](web_game& g, const arguments& a) -> double { return g.start(int_of(a[0])); }},
    {"resume", "-", [](web_game& g, const arguments&) -> double { return g.resume(), 0; }},
    {"started", "?", [](web_game& g, const arguments&) -> double { return g.started(); }},
    {"ended", "?", [](web_game& g, const arguments&) -> double { return g.ended(); }},
    {"end_game", "o",
     [](web_game& g, const arguments& a) -> double {
         const auto level = g.end_game(static_cast<session::ending>(int_of(a[0])), int_of(a[1]));
         return level ? static_cast<double>(*level) : no_number;
     }},
    {"key", "r",
     [](web_game& g, const arguments& a) -> double {
         return packed(g.key(key_event_of(a), static_cast<session::focus_place>(int_of(a[6]))));
     }},
    {"new_game", "r", [](web_game& g, const arguments&) { return packed(g.new_game()); }},
    {"reset", "r", [](web_game& g, const arguments&) { return packed(g.reset()); }},
    {"hint", "r", [](web_game& g, const arguments&) { return packed(g.hint()); }},
    {"choose_level", "r",
     [](web_game& g, const arguments& a) { return packed(g.choose_level(int_of(a[0]))); }},
    {"press", "r", [](web_game& g, const arguments& a) { return packed(g.press(a[0], a[1])); }},
    {"touch", "r", [](web_game& g, const arguments& a) { return packed(g.touch(a[0], a[1])); }},
    {"focus_board", "r",
     [](web_game& g, const arguments& a) { return packed(g.focus_board(a[0] != 0)); }},
    {"toggle_cursor_line", "r",
     [](web_game& g, const arguments&) { return packed(g.toggle_cursor_line()); }},
    {"tick", "-", [](web_game& g, const arguments&) -> double { return g.tick(), 0; }},
    {"resized", "?",
     [](web_game& g, const arguments& a) -> double {
         return g.resized(int_of(a[0]), int_of(a[1]));
     }},
    {"notice_visible", "?",
     [](web_game& g, const arguments&) -> double { return g.notice_visible(); }},
    // The client's size and the row's widths in button_row's order; the row's top, then each
    // button's left edge.
    {"layout", "l",
     [](web_game& g, const arguments& a) {
         std::vector<int> widths;
         for (int i = 0; i < web_row_length(); ++i)
             widths.push_back(int_of(a[2 + i]));
         const view::button_row_layout row = g.layout(int_of(a[0]), int_of(a[1]), widths);
         std::vector<std::int32_t> out{row.top};
         out.insert(out.end(), row.x.begin(), row.x.end());
         return ints(std::move(out));
     }},
    {"button_row", "l",
     [](web_game& g, const arguments&) {
         std::vector<std::int32_t> row;
         for (const session::command c : session::button_row(g.front_end()))
             row.push_back(static_cast<std::int32_t>(c));
         return ints(std::move(row));
     }},
    {"run", "r",
     [](web_game& g, const arguments& a) {
         const auto what = command_of(a[0]);
         return packed(what ? g.run(*what) : response{});
     }},
    {"available", "?",
     [](web_game& g, const arguments& a) -> double {
         const auto what = command_of(a[0]);
         return what && g.available(*what);
     }},
    {"hints_used", "n", [](web_game& g, const arguments&) -> double { return g.hints_used(); }},
    {"touch_layout", "{fills_viewport? width height controls_beside?}",
     [](web_game& g, const arguments& a) {
         const session::page_layout l =
             g.touch_layout(int_of(a[0]), int_of(a[1]), {int_of(a[2]), int_of(a[3])});
         return ints({l.fills_viewport ? 1 : 0, l.width, l.height, l.controls_beside ? 1 : 0});
     }},
    {"paint", "-",
     [](web_game& g, const arguments& a) -> double {
         return g.paint(int_of(a[0]), int_of(a[1])), 0;
     }},
    {"keep_pixels", "-",
     [](web_game&, const arguments&) -> double { return web_game::keep_pixels(), 0; }},
    {"hover", "n",
     [](web_game& g, const arguments& a) -> double {
         return static_cast<int>(g.hover(a[0], a[1]));
     }},
    {"open_help", "?", [](web_game& g, const arguments&) -> double { return g.open_help(); }},
    {"close_help", "-", [](web_game& g, const arguments&) -> double { return g.close_help(), 0; }},
    {"help_open", "?", [](web_game& g, const arguments&) -> double { return g.help_open(); }},
    {"level_button", "n", [](web_game& g, const arguments&) -> double { return g.level_button(); }},
    {"level", "n", [](web_game& g, const arguments&) -> double { return g.level(); }},
    {"solved", "?", [](web_game& g, const arguments&) -> double { return g.solved(); }},
    {"elapsed_seconds", "n",
     [](web_game& g, const arguments&) -> double { return g.elapsed_seconds(); }},
    {"yellow_bits", "n", [](web_game& g, const arguments&) -> double { return g.yellow_bits(); }},
    {"cyan_bits", "n", [](web_game& g, const arguments&) -> double { return g.cyan_bits(); }},
    {"degree", "n", [](web_game& g, const arguments&) -> double { return g.degree(); }},
    {"total_row", "l", [](web_game& g, const arguments&) { return ints(g.total_row()); }},
    {"target_row", "l", [](web_game& g, const arguments&) { return ints(g.target_row()); }},
    {"wrong_columns", "n",
     [](web_game& g, const arguments&) -> double { return g.wrong_columns(); }},
    {"board_focused", "?",
     [](web_game& g, const arguments&) -> double { return g.board_focused(); }},
    {"columns", "[power target total difference]",
     [](web_game& g, const arguments&) {
         std::vector<std::int32_t> values;
         const std::vector<session::column_state> columns = g.columns();
         for (const session::column_state& c : columns)
             values.insert(values.end(), {c.power, c.target, c.total, c.difference});
         ints(std::move(values));
         return static_cast<double>(columns.size());
     }},
    // The player's preferred language tags, most preferred first: the session speaks the first
    // language the catalog knows, or English; the language's code ("de").
    {"choose_language", "t",
     [](web_game& g, const arguments& a) {
         g.set_language(session::language_for(texts_in(a[0])));
         return text(session::language_code(g.language()));
     },
     "T"},
    // Texts of the tables and of texts:: (English, the catalog's keys) in the session's language.
    {"texts", "T",
     [](web_game& g, const arguments& a) {
         std::vector<std::string> out;
         for (const std::string& english : texts_in(a[0]))
             out.emplace_back(g.translated(english.c_str()));
         return texts(out);
     },
     "T"},
    // The help picture's texts in the session's language, for its alternative text.
    {"help_picture_words", "t",
     [](web_game& g, const arguments&) { return text(session::help_picture_words(g.language())); }},
    // A board's name as a player passes it on (an ID, "daily", "daily-2026-12-18-hard", a link):
    // played at once, and the answer is empty; otherwise nothing changes and the answer says why,
    // in the session's language.
    {"open", "t",
     [](web_game& g, const arguments& a) {
         const auto answer = g.open(text_in(a[0]));
         if (const auto* problem = std::get_if<session::puzzle_id_problem>(&answer))
             return text(g.translated(session::texts::puzzle_problem(*problem)));
         return text("");
     },
     "T"},
    // The game in progress as text, for the page to keep between visits; empty before the start.
    {"saved_game", "t",
     [](web_game& g, const arguments&) {
         const std::optional<session::saved_game> saved = g.saved();
         return text(saved ? session::write_saved_game(*saved) : std::string());
     }},
    // A kept game played on where it was left, and the answer empty; otherwise nothing changes
    // and the answer is the line that tells the player, in the session's language.
    {"restore_game", "t",
     [](web_game& g, const arguments& a) {
         const auto read = session::read_saved_game(text_in(a[0]));
         if (const auto* problem = std::get_if<session::record_problem>(&read))
             return text(g.translated(session::texts::saved_game_problem_text(*problem)));
         g.restore(std::get<session::saved_game>(read));
         return text("");
     },
     "T"},
    // The text the last response with the flag "copy" gave, for the clipboard.
    {"copied", "t", [](web_game&, const arguments&) { return text(copied); }},
    // The page's address without its fragment: shared results and copied puzzles link to it.
    {"set_link_base", "-",
     [](web_game& g, const arguments& a) -> double {
         g.set_link_base(text_in(a[0]));
         return 0;
     },
     "T"},
    // The puzzle menu's heading: the board's ID, or its daily's day.
    {"puzzle_heading", "t",
     [](web_game& g, const arguments&) {
         return text(session::texts::puzzle_heading(g.language(), g.puzzle(), g.daily_day()));
     }},
    // The statistics' kept record read in place of the figures so far: the answer empty, or the
    // line that tells the player why it cannot be used (nothing changes then).
    {"read_statistics", "t",
     [](web_game& g, const arguments& a) {
         const auto problem = g.read_statistics(text_in(a[0]));
         return text(problem ? g.translated(session::texts::stored_statistics_problem(*problem))
                             : std::string());
     },
     "T"},
    // The statistics' record to keep after a change, once; empty when nothing changed.
    {"take_statistics", "t",
     [](web_game& g, const arguments&) { return text(g.take_statistics().value_or("")); }},
    {"reset_statistics", "-",
     [](web_game& g, const arguments&) -> double { return g.reset_statistics(), 0; }},
    // Every level's row of the statistics table, one after another, as the player reads it today.
    {"statistics_cells", "T",
     [](web_game& g, const arguments&) {
         std::vector<std::string> cells;
         for (std::int32_t level = 0; level < model::level_count; ++level) {
             const std::vector<std::string> row = session::texts::figure_cells(
                 g.language(), g.statistics().figures(level, g.today()));
             cells.insert(cells.end(), row.begin(), row.end());
         }
         return texts(cells);
     }},
    // The chart of a level's latest solve times, width by height pixels, as an SVG picture.
    {"solve_chart", "t",
     [](web_game& g, const arguments& a) {
         const auto times = g.statistics().recent_seconds(int_of(a[0]));
         const int width = std::clamp(int_of(a[1]), 0, max_chart_side);
         const int height = std::clamp(int_of(a[2]), 0, max_chart_side);
         gfx::svg_draw_context dc;
         session::texts::paint_solve_chart(dc, {0, 0, width, height}, g.language(), times);
         return text(dc.picture(width, height));
     }},
    // The same chart's numbers as one sentence, for screen readers.
    {"solve_times_text", "t",
     [](web_game& g, const arguments& a) {
         return text(session::texts::solve_times_text(g.language(),
                                                      g.statistics().recent_seconds(int_of(a[0]))));
     }},
    // The name of the board in force, as the page's address carries it after its '#'.
    {"fragment", "t", [](web_game& g, const arguments&) { return text(g.fragment()); }},
    {"status_text", "t", [](web_game& g, const arguments&) { return text(g.status_text()); }},
    {"announcement", "t", [](web_game& g, const arguments&) { return text(g.announcement()); }},
    // The count goes into a JavaScript number; it never comes near 2^53.
    {"announcements", "n",
     [](web_game& g, const arguments&) -> double {
         return static_cast<double>(g.announcements());
     }},
};

// The page's words for the session's values, each beside the value it names, so that a value
// added to or moved in its enum cannot take another's name.
struct value_name {
    std::string_view type;
    std::string_view name;
    int value;
};

template <typename Enum>
constexpr value_name named(std::string_view type, std::string_view name, Enum value) {
    return {type, name, static_cast<int>(value)};
}

using session::ending;
using session::focus_place;
using session::key_name;
using view::hover_result;

constexpr value_name value_names[] = {
    named("ending", "dismissed", ending::dismissed),
    named("ending", "confirmed", ending::confirmed),
    named("ending", "suspended", ending::suspended),
    named("key_name", "f1", key_name::f1),
    named("key_name", "enter", key_name::enter),
    named("key_name", "escape", key_name::escape),
    named("key_name", "character", key_name::character),
    named("key_name", "other", key_name::other),
    named("key_name", "left", key_name::left),
    named("key_name", "right", key_name::right),
    named("key_name", "up", key_name::up),
    named("key_name", "down", key_name::down),
    named("key_name", "home", key_name::home),
    named("key_name", "end", key_name::end),
    named("key_name", "space", key_name::space),
    named("focus_place", "levels", focus_place::levels),
    named("focus_place", "push_button", focus_place::push_button),
    named("focus_place", "help_button", focus_place::help_button),
    named("focus_place", "board", focus_place::board),
    named("focus_place", "help_picture", focus_place::help_picture),
    named("focus_place", "other", focus_place::other),
    named("hover_result", "nothing", hover_result::nothing),
    named("hover_result", "arrows", hover_result::arrows),
    named("hover_result", "erased", hover_result::erased),
};

std::string describe() {
    std::string out = "constant clock_period_ms " + std::to_string(session::clock_period_ms) + "\n";
    out += "constant no_level " + std::to_string(session::no_level) + "\n";
    out += "constant response_end_shift " + std::to_string(response_end_shift) + "\n";
    for (std::size_t i = 0; i < std::size(response_flags); ++i)
        out.append("value response_flag ")
            .append(response_flags[i].name)
            .append(" ")
            .append(std::to_string(1 << i))
            .append("\n");
    for (const session::command_info& c : session::commands)
        out.append("value command ")
            .append(c.name)
            .append(" ")
            .append(std::to_string(static_cast<int>(c.what)))
            .append("\n");
    for (const value_name& v : value_names)
        out.append("value ")
            .append(v.type)
            .append(" ")
            .append(v.name)
            .append(" ")
            .append(std::to_string(v.value))
            .append("\n");
    for (const call_entry& c : calls)
        out.append("call ")
            .append(c.name)
            .append(" ")
            .append(c.takes)
            .append(" ")
            .append(c.result)
            .append("\n");
    return out;
}

} // namespace

// The entry points; game_exports.js is their only caller.
extern "C" {

// The interface as text, one line each: "constant NAME NUMBER", "value TYPE NAME NUMBER",
// "call NAME TAKES RESULT". The calls are numbered in their order.
EMSCRIPTEN_KEEPALIVE const char* kintrel_describe() {
    static const std::string description = describe();
    return description.c_str();
}

// A game drawing from the given answers, cycled: a number from 0 to 2^32 - 1 is a value (its
// fraction dropped), anything else a failure. No answers leave the system's source in place; only
// the page's tests give any.
EMSCRIPTEN_KEEPALIVE web_game* kintrel_game_new(const double* answers, int count) {
    if (count <= 0)
        return new web_game(model::system_random);
    std::vector<std::optional<std::uint32_t>> values;
    for (int i = 0; i < count; ++i) {
        const double v = answers[i];
        values.push_back(v >= 0 && v <= 4294967295.0 ? std::optional(static_cast<std::uint32_t>(v))
                                                     : std::nullopt);
    }
    return new web_game([values = std::move(values), next = std::size_t{0}]() mutable {
        const std::optional<std::uint32_t> value = values[next];
        next = (next + 1) % values.size();
        return value;
    });
}

EMSCRIPTEN_KEEPALIVE void kintrel_game_delete(web_game* game) {
    delete game;
}

// Call number `index` of the table on a live game; a number out of range, or a game already
// deleted, does nothing and gives NaN.
EMSCRIPTEN_KEEPALIVE double kintrel_call(web_game* game, int index, double a0, double a1, double a2,
                                         double a3, double a4, double a5, double a6) {
    if (game == nullptr || index < 0 || index >= static_cast<int>(std::size(calls)))
        return no_number;
    return calls[index].call(*game, {a0, a1, a2, a3, a4, a5, a6});
}

// Where the last call left its whole numbers and its text (UTF-8, its length the call's number).
EMSCRIPTEN_KEEPALIVE const std::int32_t* kintrel_output_ints() {
    return output.ints.data();
}
EMSCRIPTEN_KEEPALIVE const char* kintrel_output_text() {
    return output.text.c_str();
}

// Room for what the page passes in: the random answers as doubles, or a stored text or a list of
// texts as UTF-8.
EMSCRIPTEN_KEEPALIVE char* kintrel_input(int size) {
    input.assign(static_cast<std::size_t>(std::max(size, 0)) / sizeof(double) + 1, 0.0);
    return reinterpret_cast<char*>(input.data());
}

// The stored text just passed in, `length` bytes of it; a length below 0 when the store holds
// none, which the session reads as it reads an empty text.
EMSCRIPTEN_KEEPALIVE std::int32_t kintrel_parse_stored_level(int length) {
    const auto* stored = reinterpret_cast<const char*>(input.data());
    return session::parse_stored_level(
        length > 0 ? std::string_view(stored, static_cast<std::size_t>(length))
                   : std::string_view());
}
}
