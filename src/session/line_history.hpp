// The undo and redo history of one board: the lines before each change, and those undone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace kintrel::session {

// Both factors' lines at one moment.
struct board_lines {
    std::uint32_t yellow = 0;
    std::uint32_t cyan = 0;
    friend bool operator==(const board_lines&, const board_lines&) = default;
};

class line_history {
  public:
    // The oldest steps are forgotten beyond this many, so that a key held down for an hour
    // costs a fixed amount of memory.
    static constexpr std::size_t depth = 1000;

    // A change took the board from `before` to `after`; a change that changed no line is no step.
    // A new step forgets what was undone.
    void changed(board_lines before, board_lines after) {
        if (before == after)
            return;
        if (past_.size() == depth)
            past_.pop_front();
        past_.push_back(before);
        future_.clear();
    }

    // The lines to go back to from `now`, or none when nothing is left to undo.
    std::optional<board_lines> undo(board_lines now) {
        if (past_.empty())
            return std::nullopt;
        const board_lines back = past_.back();
        past_.pop_back();
        future_.push_back(now);
        return back;
    }

    // The lines to go forward to from `now`, or none when nothing was undone.
    std::optional<board_lines> redo(board_lines now) {
        if (future_.empty())
            return std::nullopt;
        const board_lines forward = future_.back();
        future_.pop_back();
        past_.push_back(now);
        return forward;
    }

    void clear() {
        past_.clear();
        future_.clear();
    }

    bool can_undo() const { return !past_.empty(); }
    bool can_redo() const { return !future_.empty(); }

    // The steps to undo, oldest first, and those to redo, the next one last: as a saved game
    // keeps them.
    std::vector<board_lines> past() const { return {past_.begin(), past_.end()}; }
    const std::vector<board_lines>& future() const { return future_; }
    // A saved history back in place; beyond the depth only the newest steps are kept.
    void restore(const std::vector<board_lines>& past, const std::vector<board_lines>& future) {
        const std::size_t skip = past.size() > depth ? past.size() - depth : 0;
        past_.assign(past.begin() + static_cast<std::ptrdiff_t>(skip), past.end());
        const std::size_t skip_future = future.size() > depth ? future.size() - depth : 0;
        future_.assign(future.begin() + static_cast<std::ptrdiff_t>(skip_future), future.end());
    }

  private:
    std::deque<board_lines> past_;
    std::vector<board_lines> future_;
};

} // namespace kintrel::session
