// Writing and strictly reading a saved game in progress.
#include "session/saved_game.hpp"

#include "model/levels.hpp"
#include "session/daily.hpp"

#include <charconv>

namespace kintrel::session {

namespace {

// Turns a game in progress into labelled lines of text and back. The writer puts out a mark with
// the version, then one line for each value in a fixed order; the reader takes the lines in that
// same order, so the two functions must change together. Reading goes from the mark and the
// version to the board, whose level sets which line bits are allowed, and then to the values that
// depend on it. Anything unexpected ends the reading with a reason, and no partly filled game is
// handed out.
std::string lines_text(board_lines l) {
    return std::to_string(l.yellow) + "," + std::to_string(l.cyan);
}

std::string steps_text(const std::vector<board_lines>& steps) {
    std::string text;
    // Each step brings its own leading space, so an empty history adds nothing and the line is
    // just its label; steps_of relies on this.
    for (const board_lines& l : steps)
        (text += ' ') += lines_text(l);
    return text;
}

// Reads the text line by line, each checked against what it must start with.
class reader {
  public:
    explicit reader(std::string_view text) : rest_(text) {}

    // The line after its label ("seconds "), or none.
    std::optional<std::string_view> line(std::string_view label) {
        const std::size_t end = rest_.find('\n');
        // A line counts only with its newline, so a text cut short in its last line is refused.
        if (end == std::string_view::npos)
            return std::nullopt;
        std::string_view got = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        if (got.substr(0, label.size()) != label)
            return std::nullopt;
        return got.substr(label.size());
    }
    bool at_end() const { return rest_.empty(); }

  private:
    std::string_view rest_;
};

template <typename Number> std::optional<Number> number_of(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, hence the test of end, and
    // reports a number too large for the type as an error. It accepts a minus sign for signed
    // types, which is refused here.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
        text.front() == '-' || text.front() == '+')
        return std::nullopt;
    return value;
}

std::optional<board_lines> lines_of(std::string_view text, std::uint32_t mask) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const auto yellow = number_of<std::uint32_t>(text.substr(0, comma));
    const auto cyan = number_of<std::uint32_t>(text.substr(comma + 1));
    // With mask 7, "5,2" is accepted and "8,0" is refused, because 8 sets a bit outside the
    // board's lines.
    if (!yellow || !cyan || (*yellow & ~mask) != 0 || (*cyan & ~mask) != 0)
        return std::nullopt;
    return board_lines{*yellow, *cyan};
}

std::optional<std::vector<board_lines>> steps_of(std::string_view text, std::uint32_t mask) {
    std::vector<board_lines> steps;
    while (!text.empty()) {
        // Tested before a step is added, so exactly depth steps still pass and one more is
        // refused.
        if (text.front() != ' ' || steps.size() == line_history::depth)
            return std::nullopt;
        text.remove_prefix(1);
        const std::size_t end = std::min(text.find(' '), text.size());
        const auto step = lines_of(text.substr(0, end), mask);
        if (!step)
            return std::nullopt;
        steps.push_back(*step);
        text.remove_prefix(end);
    }
    return steps;
}

std::optional<bool> flag_of(std::string_view text) {
    if (text == "0" || text == "1")
        return text == "1";
    return std::nullopt;
}

} // namespace

std::string write_saved_game(const saved_game& game) {
    std::string text(saved_game_mark);
    text += std::to_string(saved_game_version) + "\n";
    // Appended piece by piece: a literal before a temporary string trips a false overlap
    // warning of one cross compiler.
    const auto line = [&text](std::string_view label, const std::string& value) {
        text.append(label).append(value).append("\n");
    };
    line("puzzle ", puzzle_id(game.board));
    line("daily ", game.daily ? day_text(*game.daily) : std::string("-"));
    line("lines ", lines_text(game.lines));
    line("seconds ", std::to_string(game.seconds));
    line("hints ", std::to_string(game.hints));
    line("played ", game.played ? "1" : "0");
    line("reported ", game.reported ? "1" : "0");
    // These two labels have no space at the end because steps_text brings one with each step.
    line("past", steps_text(game.past));
    line("future", steps_text(game.future));
    return text;
}

std::variant<saved_game, record_problem> read_saved_game(std::string_view text) {
    if (text.substr(0, saved_game_mark.size()) != saved_game_mark)
        return record_problem::not_ours;
    if (text.size() > saved_game_limit)
        return record_problem::corrupt;
    reader in(text);
    const auto version = in.line(saved_game_mark);
    const auto number = version ? number_of<int>(*version) : std::nullopt;
    if (!number)
        return record_problem::corrupt;
    // Judged before any other line is read, since a newer version may write them differently. A
    // number below the current version is corrupt.
    if (*number > saved_game_version)
        return record_problem::newer_version;
    if (*number != saved_game_version)
        return record_problem::corrupt;

    saved_game game;
    const auto id = in.line("puzzle ");
    const auto board =
        id ? read_puzzle_id(*id)
           : std::variant<puzzle_name, puzzle_id_problem>(puzzle_id_problem::not_an_id);
    if (!std::holds_alternative<puzzle_name>(board))
        return record_problem::corrupt;
    game.board = std::get<puzzle_name>(board);
    // Sets the lowest degree + 1 bits: degree 3 gives 16 - 1 = 15, four bits. The board has to be
    // read before this, and the lines and steps are tested against it.
    const std::uint32_t mask = (2u << model::levels[game.board.level].degree) - 1;

    const auto daily = in.line("daily ");
    if (!daily)
        return record_problem::corrupt;
    if (*daily != "-") {
        game.daily = read_day(*daily);
        if (!game.daily)
            return record_problem::corrupt;
    }
    // Each call takes the next line, so these must stand in the order they are written in; a
    // missing or wrongly labelled line shows up in the joint test below.
    const auto lines = in.line("lines ");
    const auto seconds = in.line("seconds ");
    const auto hints = in.line("hints ");
    const auto played = in.line("played ");
    const auto reported = in.line("reported ");
    const auto past = in.line("past");
    const auto future = in.line("future");
    if (!lines || !seconds || !hints || !played || !reported || !past || !future || !in.at_end())
        return record_problem::corrupt;
    const auto board_lines_now = lines_of(*lines, mask);
    const auto seconds_value = number_of<std::int32_t>(*seconds);
    const auto hints_value = number_of<int>(*hints);
    const auto played_value = flag_of(*played);
    const auto reported_value = flag_of(*reported);
    const auto past_steps = steps_of(*past, mask);
    const auto future_steps = steps_of(*future, mask);
    if (!board_lines_now || !seconds_value || !hints_value || !played_value || !reported_value ||
        !past_steps || !future_steps)
        return record_problem::corrupt;
    game.lines = *board_lines_now;
    game.seconds = *seconds_value;
    game.hints = *hints_value;
    game.played = *played_value;
    game.reported = *reported_value;
    game.past = *past_steps;
    game.future = *future_steps;
    return game;
}

} // namespace kintrel::session
