// The page's game: painting and hovering go to the canvas, the help picture's visit is kept.
#include "web/web_game.hpp"

namespace kintrel::web {

web_game::web_game(model::random_source source)
    : game_session(std::move(source), session::steady_milliseconds, session::front_end::web) {
    // The sink holds this object's address, so it is valid only while the game stays where it was
    // constructed. Two results before the next take_statistics() are both counted but give one
    // record.
    set_result_sink([this](const session::game_result& result) {
        statistics_.record(result);
        statistics_changed_ = true;
    });
}

std::optional<session::record_problem> web_game::read_statistics(std::string_view record) {
    session::record_reading reading = session::read_record(record);
    // Returning before the assignment leaves the figures as they were. Success does not set
    // statistics_changed_, so reading a record alone never causes it to be written back.
    if (reading.problem)
        return reading.problem;
    statistics_ = reading.figures;
    return std::nullopt;
}

std::optional<std::string> web_game::take_statistics() {
    if (!statistics_changed_)
        return std::nullopt;
    statistics_changed_ = false;
    return session::write_record(statistics_);
}

void web_game::reset_statistics() {
    statistics_ = {};
    statistics_changed_ = true;
}

canvas_context& web_game::canvas() {
    // Made on first use and shared by every game, so the mirror's state outlives any one of them.
    static canvas_context page_canvas;
    return page_canvas;
}

void web_game::keep_pixels() {
    canvas().keep_pixels();
}

void web_game::paint(int client_width, int client_height) {
    game_session::paint(canvas(), client_width, client_height);
    canvas().flush();
}

view::hover_result web_game::hover(double x, double y) {
    const view::hover_result result = game_session::hover(canvas(), x, y);
    canvas().flush();
    return result;
}

bool web_game::open_help() {
    // Tested before it is stored: a refused visit ends here and help_ keeps what it held.
    auto visit = std::make_unique<session::help_visit>(*this);
    if (!*visit)
        return false;
    help_ = std::move(visit);
    return true;
}

void web_game::close_help() {
    help_.reset();
}

} // namespace kintrel::web
