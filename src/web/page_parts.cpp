// Run once by the build (under node): prints the page's captions, texts and control places from
// the game's own tables as CMake variables, which the build writes into the page, so that a
// visitor's browser lays the page out before the module has arrived. Every text in the player's
// language is written in English, the catalog's key, on an element that says so (data-catalog).
#include "gfx/css_font.hpp"
#include "gfx/svg_draw_context.hpp"
#include "model/levels.hpp"
#include "session/catalog.hpp"
#include "session/commands.hpp"
#include "session/control_layout.hpp"
#include "session/game_session.hpp"
#include "session/help_picture.hpp"
#include "session/statistics_texts.hpp"
#include "session/texts.hpp"
#include "view/board_painter.hpp"
#include "view/solve_chart.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kintrel;

// Text as HTML.
std::string html(std::string_view text) {
    return gfx::markup_text(text);
}

// One set() line; the value goes inside a quoted CMake argument.
void set(std::string_view name, std::string_view value) {
    std::string quoted;
    for (const char c : value) {
        if (c == '\\' || c == '"' || c == '$')
            quoted += '\\';
        quoted += c;
    }
    std::printf("set(KINTREL_%.*s \"%s\")\n", static_cast<int>(name.size()), name.data(),
                quoted.c_str());
}

// The texts the build found no translation of, in a language of the catalog.
std::vector<std::string> untranslated;

// The page shows the text in the player's language, which the catalog must hold: the build fails
// on a text that a language lacks.
void check_translated(std::string_view text) {
    const std::string english(text);
    for (const session::language lang : session::languages)
        if (lang != session::language::en && !session::in_catalog(lang, english.c_str()))
            untranslated.push_back(std::string(session::language_code(lang)) + ": " + english);
}

// A text of the catalog as HTML, in English.
std::string catalog_text(std::string_view english) {
    check_translated(english);
    return html(english);
}

// The mark of an element whose text (`text`) or attributes (their names) are texts of the
// catalog: the page puts them in the player's language.
std::string mark(std::string_view what) {
    return " data-catalog=\"" + std::string(what) + "\"";
}

// The rest of an opening tag marked as holding a text of the catalog, then that text.
std::string marked_text(std::string_view english) {
    return mark("text") + ">" + catalog_text(english);
}

// A text as a JSON string.
std::string json(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
            continue;
        }
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string px(int value) {
    return std::to_string(value) + "px";
}

// A control's box as CSS declarations.
std::string box(const session::pixel_rect& r) {
    return "left: " + px(r.x) + "; top: " + px(r.y) + "; width: " + px(r.width) +
           "; height: " + px(r.height) + ";";
}

std::string css_colour(gfx::color c) {
    return "rgb(" + std::to_string(c & 0xFF) + ", " + std::to_string((c >> 8) & 0xFF) + ", " +
           std::to_string((c >> 16) & 0xFF) + ")";
}

constexpr session::front_end page = session::front_end::web;

// The controls where the Win32 program puts them at 96 dpi. The level group stands where the
// first level's button does; each level button and push button keeps at least the Win32 width
// and is never less than a finger's target high. The push buttons' places come from the button
// row at each size; in the page's own layout they keep the row's order. The notice keeps its
// distance from the client's bottom edge.
std::string control_style() {
    const session::base_units units = session::win32_base_units_96dpi;
    const int client_height = session::to_pixels(session::game_client, units).height;
    const int client_width = session::to_pixels(session::game_client, units).width;
    std::string css = ":root { --level-text: " + css_colour(session::level_text_colour) +
                      "; --level-background: " + css_colour(session::level_background_colour) +
                      "; --touch: " + px(session::touch_target_size) +
                      "; --gap: " + px(session::page_gap) + "; }\n";
    const std::vector<session::command> row = session::button_row(page);
    for (const session::control& c : session::game_controls) {
        if (!session::makes(page, c))
            continue;
        const session::pixel_rect r = session::to_pixels(c.place, units);
        const std::string selector = "#" + std::string(c.name);
        switch (c.kind) {
        case session::control_kind::radio:
            if (c.id == 0)
                css += "#levels { left: " + px(r.x) + "; top: " + px(r.y) + "; }\n";
            css += selector + " { min-width: " + px(r.width) + "; }\n";
            break;
        case session::control_kind::push_button:
        case session::control_kind::default_push_button: {
            if (c.right_anchored) {
                // It keeps its distance from the right edge, and grows to the left.
                css += "#puzzle-menu { right: " + px(client_width - r.x - r.width) +
                       "; top: " + px(r.y) + "; }\n" + selector + " { min-width: " + px(r.width) +
                       "; min-height: " + px(std::max(r.height, session::touch_target_size)) +
                       "; }\n";
                break;
            }
            const auto at = std::find(row.begin(), row.end(), *c.does) - row.begin();
            css += selector + " { min-width: " + px(r.width) +
                   "; min-height: " + px(std::max(r.height, session::touch_target_size)) +
                   "; order: " + std::to_string(at) + "; }\n";
            break;
        }
        default:
            css += selector + " { left: " + px(r.x) +
                   "; bottom: " + px(client_height - r.bottom()) + "; height: " + px(r.height) +
                   "; }\n";
        }
    }
    css += "#help-button { " + box(session::help_button_pixels) + " }\n";
    const session::pixel_rect ok = session::to_pixels(session::help_control(session::help_ok).place,
                                                      session::win32_base_units_96dpi);
    css += "#help-ok { width: " + px(ok.width) + "; height: " + px(ok.height) + "; }\n";
    return css;
}

// The level group: a radio button for each level, in the table's order.
std::string level_controls() {
    std::string out = "<fieldset id=\"levels\">\n    <legend class=\"visually-hidden\"" +
                      marked_text(session::texts::level_group) + "</legend>\n";
    for (const session::control& c : session::game_controls)
        if (c.kind == session::control_kind::radio)
            out += "    <label id=\"" + std::string(c.name) +
                   "\"><input type=\"radio\" name=\"level\" value=\"" + std::to_string(c.id) +
                   "\"><span" + marked_text(c.text) + "</span></label>\n";
    return out + "  </fieldset>";
}

// A push button that runs a command of the table, with its keys; `attributes` come first.
std::string command_button(session::command what, std::string_view attributes) {
    const session::command_info& c = session::info(what);
    const std::string keys = session::key_shortcuts(page, what);
    return "<button " + std::string(attributes) + " type=\"button\" data-command=\"" +
           std::string(c.name) + "\"" +
           (keys.empty() ? "" : " aria-keyshortcuts=\"" + keys + "\"") + marked_text(c.caption) +
           "</button>";
}

// What follows the board in the tab order: the push buttons the page offers, in the table's
// order, in the row that the page's own layout flows, then the notice.
std::string row_controls() {
    std::string buttons;
    std::string notice;
    for (const session::control& c : session::game_controls) {
        if (!session::makes(page, c) || c.right_anchored)
            continue;
        if (c.does) {
            buttons +=
                "    " +
                command_button(*c.does, "id=\"" + std::string(c.name) + "\" class=\"push\"") + "\n";
        } else if (c.kind == session::control_kind::text) {
            notice = "  <p id=\"" + std::string(c.name) + "\">" + html(c.text) + "</p>";
        }
    }
    return "<div id=\"row\">\n" + buttons + "  </div>\n" + notice;
}

// The puzzle menu: its button, then its list under a heading that names the board. It opens and
// closes in place, a list of push buttons the tab order runs through.
std::string menu_controls() {
    const session::command_info& menu = session::info(session::command::puzzle_menu);
    std::string entries;
    for (const session::command what : session::menu_entries(page))
        entries += "    " + command_button(what, "class=\"entry\"") + "\n";
    return "<div id=\"puzzle-menu\">\n    <button id=\"" + std::string(menu.name) +
           "\" type=\"button\" aria-expanded=\"false\" aria-controls=\"menu-list\"" +
           marked_text(menu.caption) +
           "</button>\n    <div id=\"menu-list\" hidden>\n    <p id=\"menu-heading\"></p>\n" +
           entries + "    </div>\n  </div>";
}

// The statistics view: a row of figures per level, the chart of one level's latest solve times
// with the same times as a sentence, and Reset statistics, which asks first.
std::string statistics_view() {
    namespace t = session::texts;
    std::string headers = "<td></td>";
    for (const char* header : t::statistics_headers)
        headers += "<th scope=\"col\"" + marked_text(header) + "</th>";
    std::string rows;
    std::string options;
    for (std::size_t level = 0; level < std::size(model::levels); ++level) {
        const std::string name = catalog_text(model::levels[level].name);
        rows += "      <tr><th scope=\"row\"" + mark("text") + ">" + name + "</th>";
        for (std::size_t i = 0; i < std::size(t::statistics_headers); ++i)
            rows += "<td></td>";
        rows += "</tr>\n";
        options += "<option value=\"" + std::to_string(level) + "\"" + mark("text") + ">" + name +
                   "</option>";
    }
    return "<dialog id=\"statistics\" aria-labelledby=\"statistics-title\">\n"
           "  <h2 id=\"statistics-title\"" +
           marked_text(t::statistics_title) +
           "</h2>\n  <table id=\"statistics-table\" "
           "aria-labelledby=\"statistics-title\" data-not-kept=\"" +
           catalog_text(t::statistics_not_kept) + "\">\n    <thead><tr>" + headers +
           "</tr></thead>\n    <tbody>\n" + rows +
           "    </tbody>\n  </table>\n  <p class=\"chart-row\"><label for=\"chart-level\"" +
           marked_text(t::chart_level_label) + "</label> <select id=\"chart-level\">" + options +
           "</select></p>\n  <div id=\"chart\" data-width=\"" + std::to_string(view::chart_width) +
           "\" data-height=\"" + std::to_string(view::chart_height) +
           "\" role=\"img\" aria-label=\"" + catalog_text(t::solve_chart_name) +
           "\" aria-describedby=\"chart-text\"" + mark("aria-label") +
           "></div>\n  <p id=\"chart-text\" class=\"visually-hidden\"></p>\n"
           "  <form method=\"dialog\" class=\"buttons\">\n    <button id=\"reset-statistics\" "
           "type=\"button\"" +
           marked_text(t::reset_statistics) +
           "</button>\n    <button id=\"close-statistics\" value=\"close\" autofocus" +
           marked_text(t::close_statistics) +
           "</button>\n  </form>\n</dialog>\n"
           "<dialog id=\"reset-question\" aria-labelledby=\"reset-question-text\">\n"
           "  <p id=\"reset-question-text\"" +
           marked_text(t::reset_question) +
           "</p>\n  <form method=\"dialog\" class=\"buttons\">\n    <button value=\"reset\"" +
           marked_text(t::reset_statistics) + "</button>\n    <button value=\"keep\" autofocus" +
           marked_text(t::keep_statistics) + "</button>\n  </form>\n</dialog>";
}

} // namespace

int main() {
    namespace t = session::texts;
    const session::command_info& help = session::info(session::command::help);
    set("CONTROL_STYLE", control_style());
    set("LEVEL_CONTROLS", level_controls());
    set("ROW_CONTROLS", row_controls());
    set("MENU_CONTROLS", menu_controls());
    set("STATISTICS_VIEW", statistics_view());
    // The board takes the keys-only commands' keys.
    std::string board_keys;
    for (const session::command_info& c : session::commands)
        if (c.where == session::placement::keys_only && session::offers(page, c.what))
            board_keys += (board_keys.empty() ? "" : " ") + session::key_shortcuts(page, c.what);
    set("BOARD_KEYS", board_keys);
    // The board's font other than the stock one, in pixels: the page has it made while the
    // module is still on its way. The page's script makes each font from the stock one and the
    // face.
    set("BOARD_FONTS", std::to_string(gfx::css::size_pixels(view::title_tenths)));
    set("STOCK_FONT", gfx::css::stock_font());
    set("FONT_FACE", std::string(gfx::css::face));
    namespace key = session::stored_level_key;
    // Each key under the company's and the program's names, as the registry path has them.
    const auto program_key = [](std::string_view rest) {
        return html(std::string(key::company) + "/" + std::string(key::program) + "/" +
                    std::string(rest));
    };
    set("LEVEL_KEY", program_key(std::string(key::section) + "/" + std::string(key::value)));
    // The game in progress beside the level.
    set("GAME_KEY", program_key("Game"));
    // And the statistics' record, in the one format every front end keeps them in.
    set("STATISTICS_KEY", program_key("Statistics"));
    set("TEXT_BOARD", catalog_text(t::board_name));
    set("TEXT_BOARD_ROLE", catalog_text(t::board_role));
    set("TEXT_HELP_TITLE", html(t::help_title));
    set("TEXT_HELP_BUTTON", catalog_text(help.caption));
    const std::string help_keys = session::key_shortcuts(page, help.what);
    set("HELP_KEYS", help_keys);
    // The "?" button's tooltip, its name and its key, is a text of the catalog as a whole.
    set("TEXT_HELP_TOOLTIP", catalog_text(std::string(help.caption) + " (" + help_keys + ")"));
    set("TEXT_HELP_OK", catalog_text(session::help_control(session::help_ok).text));
    set("TEXT_HELP_COPYRIGHT", html(session::help_control(session::help_copyright).text));
    set("TEXT_HELP_PICTURE", html(session::help_picture_words(session::language::en)));
    set("TEXT_COLUMNS_CAPTION", catalog_text(t::columns_caption));
    std::string headers;
    for (const char* header : t::column_headers)
        headers += "<th scope=\"col\"" + marked_text(header) + "</th>";
    set("COLUMN_HEADERS", headers);
    set("TEXT_DESCRIPTION", catalog_text(t::summary));
    // The web app manifests' descriptions, one manifest per language (a browser reads one
    // language from a manifest), as JSON strings; English first, as manifest.webmanifest.
    std::string codes;
    for (const session::language lang : session::languages) {
        const std::string code = session::language_code(lang);
        codes += (codes.empty() ? "" : ";") + code;
        set("DESCRIPTION_" + code, json(session::translate(lang, t::summary)));
    }
    set("LANGUAGE_CODES", codes);
    set("TEXT_START_FAILURE", catalog_text(t::start_failure));
    set("TEXT_ENDED_LEVEL_KEPT", catalog_text(t::ended_level_kept));
    set("TEXT_CANNOT_START", catalog_text(t::ended_cannot_start));
    set("TEXT_ENDED_TITLE", catalog_text(t::ended_title));
    set("TEXT_PLAY_AGAIN", catalog_text(t::play_again));
    set("TEXT_NEW_PUZZLE_INSTEAD", catalog_text(t::new_puzzle_instead));
    // What the page shows when its module cannot run, and so cannot pick the player's language:
    // these texts in every language, by the language's code, for the page to pick from (English,
    // the keys, has none of its own).
    std::string failure;
    for (const session::language lang : session::languages) {
        std::string texts;
        for (const char* text : {t::ended_title, t::ended_cannot_start})
            if (lang != session::language::en)
                texts += (texts.empty() ? "" : ",") + json(text) + ":" +
                         json(session::translate(lang, text));
        failure +=
            (failure.empty() ? "" : ",") + json(session::language_code(lang)) + ":{" + texts + "}";
    }
    set("FAILURE_TEXTS", html("{" + failure + "}"));
    // Without a script the page cannot tell the player's language: it says so in every one.
    check_translated(t::needs_script);
    std::string needs_script;
    for (const session::language lang : session::languages)
        needs_script += std::string(needs_script.empty() ? "" : "\n") + "<p class=\"message\"" +
                        (lang == session::language::en
                             ? ""
                             : " lang=\"" + std::string(session::language_code(lang)) + "\"") +
                        ">" + html(session::translate(lang, t::needs_script)) + "</p>";
    set("NOSCRIPT", needs_script);
    if (!untranslated.empty()) {
        for (const std::string& text : untranslated)
            std::fprintf(stderr, "page_parts: the page's text has no translation in %s\n",
                         text.c_str());
        return EXIT_FAILURE;
    }
    return 0;
}
