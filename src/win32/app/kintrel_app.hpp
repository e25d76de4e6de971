// The application object: common controls, the level setting, the game window's modal run.
#pragma once

#include "framework/win_app.hpp"
#include "model/prime_draw.hpp"
#include "session/game_session.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace kintrel::app {

// The session's names for where the level is kept, as the registry takes them (ASCII).
inline const std::wstring company_key(session::stored_level_key::company.begin(),
                                      session::stored_level_key::company.end());
inline const std::wstring settings_section(session::stored_level_key::section.begin(),
                                           session::stored_level_key::section.end());
inline const std::wstring level_entry(session::stored_level_key::value.begin(),
                                      session::stored_level_key::value.end());

class CkintrelApp : public framework::CWinApp {
  public:
    // The source of each new puzzle's seed (tests give one that fails) and the game clock's
    // milliseconds (tests give one they move by hand).
    explicit CkintrelApp(model::random_source source = model::system_random,
                         session::clock_source clock = session::steady_milliseconds);

    // Reads the level, runs the game window modally; FALSE: no message loop follows.
    BOOL InitInstance() override;
    // Writes the level, whichever way the window was left, unless the start failed.
    int ExitInstance() override;
    // F1 and typed characters, in any window of the program, go to the main window's keys
    // when it is the game window.
    BOOL PreTranslateMessage(MSG* msg) override;
    // F1 shows the help picture; there is no help file.
    void OnHelp() override;

  private:
    model::random_source source_;
    session::clock_source clock_;
    // What the game window's session asked to store when it closed.
    std::optional<std::int32_t> level_to_store_;
};

} // namespace kintrel::app
