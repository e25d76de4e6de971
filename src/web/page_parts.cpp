// Run once by the build (under node): prints the page's captions, texts and control places from
// the game's own tables as CMake variables, which the build writes into the page, so that a
// visitor's browser lays the page out before the module has arrived.
#include "session/control_layout.hpp"
#include "session/game_session.hpp"
#include "session/texts.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

using namespace kintrel;

// Text as HTML: the characters markup gives a meaning to become references.
std::string html(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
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

std::string px(int value) {
    return std::to_string(value) + "px";
}

// A control's box as CSS declarations.
std::string box(const session::pixel_rect& r) {
    return "left: " + px(r.x) + "; top: " + px(r.y) + "; width: " + px(r.width) +
           "; height: " + px(r.height) + ";";
}

const char* game_control_selector(int id) {
    switch (id) {
    case session::easy:
        return "#easy";
    case session::medium:
        return "#medium";
    case session::hard:
        return "#hard";
    case session::exit_button:
        return "#exit";
    case session::new_button:
        return "#new";
    case session::reset_button:
        return "#reset";
    default:
        return "#notice";
    }
}

// The controls where the Win32 program puts them at 96 dpi. The level group stands where Easy
// does; each level button and push button keeps at least the Win32 width and is never less than
// a finger's target high. The push buttons' places come from the button row at each size; the
// notice keeps its distance from the client's bottom edge.
std::string control_style() {
    const session::base_units units = session::win32_base_units_96dpi;
    const int client_height = session::to_pixels(session::game_client, units).height;
    std::string css;
    for (const session::control& c : session::game_controls) {
        const session::pixel_rect r = session::to_pixels(c.place, units);
        const std::string selector = game_control_selector(c.id);
        switch (c.kind) {
        case session::control_kind::radio:
            if (c.id == session::easy)
                css += "#levels { left: " + px(r.x) + "; top: " + px(r.y) + "; }\n";
            css += selector + " { min-width: " + px(r.width) + "; }\n";
            break;
        case session::control_kind::push_button:
        case session::control_kind::default_push_button:
            css += selector + " { min-width: " + px(r.width) +
                   "; min-height: " + px(std::max(r.height, session::touch_target_size)) + "; }\n";
            break;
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

} // namespace

int main() {
    namespace t = session::texts;
    set("CONTROL_STYLE", control_style());
    for (const session::control& c : session::game_controls) {
        std::string name = "TEXT_" + std::string(game_control_selector(c.id) + 1);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char ch) { return static_cast<char>(std::toupper(ch)); });
        set(name, html(c.text));
    }
    set("TEXT_HELP_TITLE", html(t::help_title));
    set("TEXT_HELP_BUTTON", html(t::help_button));
    set("TEXT_HELP_OK", html(session::help_control(session::help_ok).text));
    set("TEXT_HELP_COPYRIGHT", html(session::help_control(session::help_copyright).text));
    set("TEXT_COLUMNS_CAPTION", html(t::columns_caption));
    std::string headers;
    for (const char* header : t::column_headers)
        headers += "<th scope=\"col\">" + html(header) + "</th>";
    set("COLUMN_HEADERS", headers);
    set("TEXT_START_FAILURE", html(t::start_failure));
    set("TEXT_ENDED_LEVEL_KEPT", html(t::ended_level_kept));
    set("TEXT_CANNOT_START", html(t::ended_cannot_start));
    return 0;
}
