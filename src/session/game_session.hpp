// The game window's behaviour without a window: start and end, commands, the key table, the
// clock, pointer, layout, paint, the notice and the level-setting rules. A front end turns its
// events into these calls and their answers into drawing and controls.
#pragma once

#include "gfx/draw_context.hpp"
#include "model/puzzle.hpp"
#include "session/commands.hpp"
#include "session/daily.hpp"
#include "session/game_result.hpp"
#include "session/line_history.hpp"
#include "session/puzzle_id.hpp"
#include "session/saved_game.hpp"
#include "session/texts.hpp"
#include "view/board_geometry.hpp"
#include "view/hover_arrows.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kintrel::session {

// The levels of model::levels, numbered from 0.
inline constexpr int level_count = model::level_count;
// No level is chosen (none of the level buttons is checked).
inline constexpr std::int32_t no_level = -1;
// A finger's target around a blob is a square this many CSS pixels wide, centred on the blob;
// a cell this wide keeps the targets of neighbouring blobs apart. Every control of the page is
// at least this wide and high.
inline constexpr int touch_target_size = 24;
// The room the page's own layout keeps around its parts and between them.
inline constexpr int page_gap = 8;
// The least cell of the page's own layout: its blobs' turned targets still hold every point
// within 4 pixels of their centres (input::touch_target_of).
inline constexpr int least_page_cell = 6;
// How high a line of the board's text stands on the page (the canvas's stock font).
inline constexpr int page_text_height = 16;
// The least room the page keeps between two push buttons of its row, and between the row and the
// client's right edge, where the window's row would run past it.
inline constexpr int page_row_gap = 8;
// A front end's source of clock ticks fires this often; the count itself comes from the clock.
inline constexpr int clock_period_ms = 1000;
// A start that cannot draw a puzzle tries this often before it gives up.
inline constexpr int start_draw_attempts = 3;

// Milliseconds from a monotonic clock; only differences are read.
using clock_source = std::function<std::int64_t()>;
std::int64_t steady_milliseconds();

// How a game ends, in the session's words. The front end maps its own ways out onto these.
enum class ending {
    dismissed, // left without confirming: the level in force is stored as it is
    confirmed, // confirmed: the chosen level is read back first, then stored
    suspended, // put aside (a page hidden or left): stored, and the game goes on
};

// A key as the front end saw it, platform-neutral. Space may come as key_name::space or as the
// character ' ', as the platform delivers it: both are Space.
enum class key_name {
    f1,
    enter,
    escape,
    character,
    other,
    left,
    right,
    up,
    down,
    home,
    end,
    space,
};
struct key_event {
    key_name name = key_name::other;
    // The typed character for key_name::character, as the platform composed it: Ctrl+H arrives
    // as 8 where the platform composes control characters.
    std::uint32_t character = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

// How a page lays the board out in a viewport. Where the viewport gives a cell a finger's
// target fits (touch_target_size), the board fills it and the controls stand on it as the
// window's table puts them. Otherwise the board takes a size of its own, with page_gap around
// it, and the controls stand outside it: the help button and the level buttons in a row above
// it, or every control in a column beside it, whichever gives the larger cell (above where both
// give the same). Its cell is the largest with which the whole board stands inside the
// viewport's width and its rows down to the Target row's text inside its height, so that a
// phone shows the blobs and every row at once, upright or on its side; never less than
// least_page_cell, where the page scrolls. Below the rows the page may scroll down.
struct page_layout {
    bool fills_viewport;
    // The board's client size: the viewport's, or its own.
    int width;
    int height;
    // In the board's own size: the controls stand beside the board, not above it.
    bool controls_beside = false;
    friend bool operator==(const page_layout&, const page_layout&) = default;
};

// The page's controls as the page measures them in CSS pixels: the height of the row of the
// help button and the level buttons, and the width of the widest control (the column beside
// the board is as wide).
struct page_controls {
    int row_height = 0;
    int column_width = 0;
};

// One column of the board as a screen reader reads it: its power, the Target and the Total there,
// and the Total less the Target.
struct column_state {
    std::int32_t power;
    std::int32_t target;
    std::int32_t total;
    std::int32_t difference;
    friend bool operator==(const column_state&, const column_state&) = default;
};

// Where the keyboard focus is when the key comes.
enum class focus_place {
    levels,       // a level button
    push_button,  // a push button under the board: Enter is the button's own press there
    help_button,  // the "?" button, which is no push button for Enter
    board,        // the board itself, where a front end makes it a focus stop
    help_picture, // the help picture's window: its own keys close it
    other,
};

// What the front end does after a call.
struct response {
    // A full repaint of the board, finished before the next event is handled.
    bool repaint = false;
    // Check level_button() again: the player's choice did not come into force.
    bool show_level = false;
    // Open the help picture (through help_visit, which keeps it from stacking).
    bool open_help = false;
    // End the game this way; end_game() then says what to store.
    std::optional<ending> end = std::nullopt;
    // For keys: the key was the game's, and the front end swallows it.
    bool handled = false;
    // Put this text on the clipboard: the board's reference, or a solve's share text.
    std::optional<std::string> copy = std::nullopt;
    // Offer the copied text to the system's share sheet too, where the platform has one.
    bool share = false;
    // Read the clipboard's text and open() the puzzle it names.
    bool paste = false;
    // Show the statistics.
    bool open_statistics = false;
    friend bool operator==(const response&, const response&) = default;
};

// The keyboard cursor: one line of the board, named by its factor and its bit (both blobs of a
// line stand for the same bit). Bit degree is the factor's first line in screen order, bit 0 its
// last.
struct board_cursor {
    model::factor which = model::factor::yellow;
    std::int32_t bit = 8;
    friend bool operator==(const board_cursor&, const board_cursor&) = default;
};

// Where the level is kept from one run to the next, on every front end: the value "Level" in the
// section "Configure" of the per-user settings of the company and the program (on Win32 the
// program's key is the executable's name, which is this one as shipped).
namespace stored_level_key {
inline constexpr std::string_view company = "Tallow Brightmesh";
inline constexpr std::string_view program = "kintrel";
inline constexpr std::string_view section = "Configure";
inline constexpr std::string_view value = "Level";
} // namespace stored_level_key

// The level kept as text (a settings file, a browser's storage). Surrounding blanks (space, tab,
// line ends) are ignored, one leading '+' or '-' is allowed, and the rest must be decimal
// digits: " 2" and "+2" read 2. Anything else ("2x", "", "0x2") and any value outside 32 bits
// reads 0, the level a missing value reads.
std::int32_t parse_stored_level(std::string_view text);

class game_session;

// Keeps the help picture marked open for as long as it lives. False when the picture was already
// open: the caller then opens nothing, so the picture never stacks.
class help_visit {
  public:
    explicit help_visit(game_session& session);
    ~help_visit();
    help_visit(const help_visit&) = delete;
    help_visit& operator=(const help_visit&) = delete;
    explicit operator bool() const { return owner_ != nullptr; }

  private:
    game_session* owner_;
};

class game_session {
  public:
    // The front end decides which commands of the table the game offers.
    explicit game_session(model::random_source source = model::system_random,
                          clock_source clock = steady_milliseconds,
                          session::front_end which = session::front_end::win32);
    session::front_end front_end() const { return front_end_; }

    // --- language ---

    // The language every text of the session is given in: the board's words, the status and
    // what screen readers are told. English until the front end chooses; the Win32 program keeps
    // it, and its counts of seconds keep the dialog's one English form.
    void set_language(session::language lang) { language_ = lang; }
    session::language language() const { return language_; }
    // A text of the tables or of texts:: (English, the catalog's key) in the session's language.
    const char* translated(const char* english) const { return translate(language_, english); }

    // --- start and end ---

    // The stored level comes into force, whatever it is (a value outside 0..2 plays as Easy
    // with no level button checked), and the first puzzle is drawn. False when no puzzle could
    // be drawn: the front end shows texts::start_failure and closes; nothing is stored and no
    // command runs.
    bool start(std::int32_t stored_level);
    bool started() const { return started_; }
    // What to store for this ending: the level in force, after a confirmed ending the chosen
    // level (checked_level: 0..2, or no_level). None after a failed start.
    std::optional<std::int32_t> end_game(ending how, std::int32_t checked_level = no_level);

    // After an ending that was not a suspension, the same board comes back: its puzzle, its
    // lines and its clock, which did not count the time in between.
    void resume();
    bool ended() const { return ended_at_ms_.has_value(); }

    // --- the puzzle's name, and what a finished game leaves ---

    // The board in force by its level and primes (a level outside the table names its board as
    // Easy, as it plays), and the day whose daily puzzle it is, if it is one.
    puzzle_name puzzle() const;
    std::optional<day_number> daily_day() const { return daily_; }
    // The address fragment that names the board: its ID, or its daily's day and level.
    std::string fragment() const { return puzzle_fragment(puzzle(), daily_); }
    // Today, in UTC: the day "daily" names. The system's clock unless a test gives its own.
    void set_day_source(std::function<day_number()> today) { today_ = std::move(today); }
    day_number today() const { return today_ ? today_() : today_utc(); }
    // Plays the board a reference names: a shared board, or a day's daily puzzle (today's, of the
    // level in force, where the reference names neither). The lines, the clock, the hints and the
    // history start afresh, and the level buttons follow the board's level.
    response open(const puzzle_reference& reference);
    // Reads a reference a player gave (texts::puzzle_problem words the answer) and plays it.
    // Nothing changes where the text names no puzzle.
    std::variant<response, puzzle_id_problem> open(std::string_view reference);
    // The address a shared result links to, the board's fragment after a '#': the page's own
    // address; none where the front end has no address to give (the result then names the ID).
    void set_link_base(std::string base) { link_base_ = std::move(base); }
    // The board as a player passes it on: the link to it, or its fragment where there is no
    // address to give.
    std::string link() const;
    // The text a player shares after a solve (texts::share_text), with the link.
    std::string share_text() const;
    // Called with every finished game: once when its board is solved, or once, unsolved, when
    // the player leaves a board they changed (New, another level, another puzzle, the end of the
    // game). A game that is resumed after its end and then solved is not reported again.
    void set_result_sink(std::function<void(const game_result&)> sink) {
        result_sink_ = std::move(sink);
    }

    // --- the game in progress, kept between visits ---

    // The board in force with its lines, clock, hints, daily and history; none before the start.
    std::optional<saved_game> saved() const;
    // Plays a saved board on where it was left: the clock goes on from its seconds, the level
    // buttons follow its level, and a game it had reported is not reported again.
    response restore(const saved_game& game);

    // --- commands ---

    // A command of the table, as its button or its key gives it; nothing where the front end
    // does not offer it. Exit ends the game confirmed, Help opens the help picture. Copy puzzle
    // copies the board's link(), Open a copied puzzle asks the
    // front end to paste, Daily puzzle opens today's of the level in force, Share result copies
    // the share text once the board is solved, Statistics asks the front end to show them.
    response run(command what);
    response new_game();
    response reset();
    response hint();
    // Undo and redo take back and bring again the lines of a toggle, a hint or a reset. They
    // change only the lines: the clock runs on (it counts no time while the board is solved),
    // and a hint once given stays counted. New and a level change start a fresh history.
    response undo();
    response redo();
    bool can_undo() const { return history_.can_undo(); }
    bool can_redo() const { return history_.can_redo(); }
    // Whether the command's control is enabled now: Undo and Redo while there is something to
    // take back or bring again, Share result while the board is solved, the rest wherever the
    // front end offers them.
    bool available(command what) const;
    // Hints that changed the board since this puzzle was drawn, undone ones included.
    int hints_used() const { return hints_used_; }
    // level is 0 .. level_count - 1.
    response choose_level(std::int32_t level);
    // The one key table: F1 opens the help picture with any modifiers but Alt alone; the letter
    // keys of the command table run their commands (H, R and N typed in either case, with
    // neither Ctrl, Alt nor the system key, run Hint, Reset and New; Ctrl+Z undoes and Ctrl+Y
    // and Ctrl+Shift+Z redo where the front end offers them); Enter confirms unless a push
    // button or the board has the focus; Escape dismisses.
    // Alt without Ctrl makes F1, Enter and Escape system keys: no command. Keys in the help
    // picture give only F1 and the letters.
    // On the board, with neither Ctrl, Alt nor the system key: Left and Right move the cursor
    // to the previous and next line of its factor in screen order (left to right), stopping at
    // the ends; Up and Down move it across to the other factor's line of the same bit; Home
    // and End go to the factor's first and last line; Space, and Enter, toggle the cursor's
    // line. Any line is so reached in at most degree + 1 presses. Elsewhere these keys are not
    // the game's.
    response key(const key_event& k, focus_place focus);
    // Counts every whole second that the clock says is due since the start, while unsolved;
    // a late or missed tick is caught up. Nothing is repainted.
    void tick();

    // --- the board's keyboard focus and cursor ---

    // The board gained or lost the keyboard focus; the cursor shows only while it has it.
    // Repaints when that changes.
    response focus_board(bool focused);
    bool board_focused() const { return board_focused_; }
    // Valid for the board in force: New, Reset and a level change keep it, its bit clamped to
    // the degree.
    board_cursor cursor() const { return cursor_; }
    // Puts the cursor on a line (its bit clamped to 0..degree); repaints while the board has
    // the focus.
    response place_cursor(board_cursor line);
    // Toggles the cursor's line, as a press on one of its blobs does.
    response toggle_cursor_line();

    // --- pointer ---

    // Flips the bit of the blob under the point, if any; every press repaints. Fractional
    // points are truncated toward minus infinity.
    response press(double x, double y);
    // A touch: takes the blob the touch rule picks (input::find_touched_blob), whose targets
    // never overlap and are the largest squares that do not; otherwise as press.
    response touch(double x, double y);
    // Draws the hover arrows for the point, straight onto the window outside painting. The
    // front end shows the hand cursor for 'arrows'.
    view::hover_result hover(gfx::draw_context& dc, double x, double y) const;

    // --- layout, notice and paint ---

    // The client area's size, first and after each change. True when the notice must be hidden
    // now: the first size is no change, the first change hides it for good.
    bool resized(int client_width, int client_height);
    bool notice_visible() const { return notice_visible_; }
    // The cell-size rule for the client size, then the places of the push buttons on the row
    // under the board (session::button_row, in its order), for the widths they were made with.
    // The page's row stays inside the client where the window's would pass its right edge (a
    // narrow page, captions in a language with longer words): the step between the buttons
    // shrinks until the last ends page_row_gap inside, but never below page_row_gap between
    // two buttons.
    view::button_row_layout layout(int client_width, int client_height,
                                   const std::vector<int>& button_widths);
    // The board's place in a viewport of this size, for the degree in force and the page's
    // controls.
    page_layout touch_layout(int viewport_width, int viewport_height,
                             page_controls controls = {}) const;
    // The whole paint pass: the cell size, then the board.
    void paint(gfx::draw_context& dc, int client_width, int client_height);

    // --- observation ---

    // The level button to check, 0..2, or no_level for a level outside them.
    std::int32_t level_button() const;
    std::int32_t level() const { return game_.current_level; }
    std::int32_t degree() const { return game_.degree; }
    bool solved() const { return game_.solved; }
    std::int32_t elapsed_seconds() const { return game_.elapsed_seconds; }
    bool help_open() const { return help_open_; }
    std::uint32_t yellow_bits() const { return game_.yellow_bits; }
    std::uint32_t cyan_bits() const { return game_.cyan_bits; }
    // Powers 0..2*degree.
    std::vector<std::int32_t> total_row() const;
    std::vector<std::int32_t> target_row() const;
    // As the last paint or layout left it.
    view::board_geometry geometry() const {
        return {origin_x_, origin_y_, cell_size_, game_.degree};
    }
    // How many paint passes have run.
    std::uint64_t paints() const { return paints_; }
    // A status line's text, such as a live region's: the solved text, or empty.
    std::string status_text() const;
    // The columns in screen order, left to right: powers 2*degree down to 0.
    std::vector<column_state> columns() const;

    // --- the board's state in words, for screen readers ---

    // Columns whose Total differs from their Target.
    int wrong_columns() const;
    // The powers whose Total a toggle of the line would change, highest first.
    std::vector<std::int32_t> changed_powers(board_cursor line) const;
    // Whether the line's bit is set.
    bool line_on(board_cursor line) const;
    // The board's whole state: the solved status or the count of wrong columns, the Target and
    // Total rows, and the cursor's line.
    std::string board_description() const;
    // Where the cursor stands (texts::cursor_text).
    std::string cursor_description() const;
    // What a live region says now: after a toggle, the line and the count of wrong columns (or
    // the solved status); after a cursor move, the cursor's line; after New, Reset, a hint or a
    // level change, the count of wrong columns (or the solved status). Empty before any of
    // these.
    std::string announcement() const { return announcement_; }
    // Goes up by one with every announcement, also when its text is the same as the last.
    std::uint64_t announcements() const { return announcements_; }

  private:
    friend class help_visit;
    // After every change of the masks or the target: the Total row and the solved flag.
    void settle();
    response cursor_key(key_name name, const key_event& k);
    response toggle(model::factor which, std::int32_t bit);
    board_lines lines() const { return {game_.yellow_bits, game_.cyan_bits}; }
    // The board shows these lines now (an undo or a redo).
    response show_lines(std::optional<board_lines> to);
    // A fresh puzzle: no history, no hints, not yet played; a daily only where the caller says.
    void fresh_board();
    // The player changed the board's lines.
    void played(board_lines before);
    // The board in force as an unsolved game, if the player changed it and it was not reported.
    std::optional<game_result> unsolved_result() const;
    // Hands a finished game to the sink; this board is then reported.
    void report(const std::optional<game_result>& result);
    void announce(std::string text);
    void announce_board();
    void clamp_cursor();
    texts::seconds_wording seconds_wording() const;

    model::puzzle game_;
    clock_source clock_;
    session::front_end front_end_;
    session::language language_ = session::language::en;
    line_history history_;
    int hints_used_ = 0;
    std::optional<day_number> daily_;
    std::function<day_number()> today_;
    std::function<void(const game_result&)> result_sink_;
    std::string link_base_;
    // Whether the player changed this board, and whether its game has been reported.
    bool played_ = false;
    bool reported_ = false;
    std::int64_t clock_origin_ms_ = 0;
    std::int64_t seconds_counted_ = 0;
    int origin_x_ = 50;
    int origin_y_ = 30;
    int cell_size_ = 40;
    std::uint64_t paints_ = 0;
    std::optional<std::pair<int, int>> first_size_;
    bool notice_visible_ = true;
    bool started_ = false;
    bool help_open_ = false;
    bool board_focused_ = false;
    board_cursor cursor_;
    std::string announcement_;
    std::uint64_t announcements_ = 0;
    // When the game ended, while it stays ended.
    std::optional<std::int64_t> ended_at_ms_;
};

} // namespace kintrel::session
