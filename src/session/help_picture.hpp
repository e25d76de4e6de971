// The help picture in each language: the name of its files and the texts drawn into it, in
// English, the catalog's keys.
#pragma once

#include "session/catalog.hpp"

#include <string>

namespace kintrel::session {

// The name of the language's help picture files without scale or extension: "help_picture" for
// English, the picture the Win32 program carries, and "help_picture_de" and so on for the
// others. A scale-2 drawing adds "@2x"; the page's copies spell '_' as '-'.
std::string help_picture_stem(language lang);

// The picture's texts in the language, one after another: its words for a player who cannot see
// it (the page's alternative text).
std::string help_picture_words(language lang);

// The texts of the help picture (tools/art draws them with session::translate). The English
// picture reads exactly these words.
namespace help_picture_texts {
inline constexpr const char* heading = "Simple to play, yet mind-boggling!";
// Down the left, each pointing into the board.
inline constexpr const char* toggle_lines =
    "Click the yellow and blue blobs to make their diagonal lines appear and disappear.";
inline constexpr const char* crossings =
    "A white blob marks each place where a yellow line crosses a blue line.";
inline constexpr const char* totals = "The white blobs in every column are counted, and the count "
                                      "is shown below as that column's total.";
inline constexpr const char* goal = "Add and remove yellow and blue diagonals until the totals "
                                    "match the target further down.";
// The tips at the bottom right.
inline constexpr const char* new_target =
    "Press \"n\" or click the New button to get a new target.";
inline constexpr const char* way_to_play = "A good way to play: work from right to left, adding "
                                           "white blobs and keeping every error at zero.";
inline constexpr const char* hover_arrows =
    "Hover over a yellow or blue blob and green arrows may appear. They mark the totals that "
    "would change if you clicked it.";

inline constexpr const char* all[] = {heading, toggle_lines, crossings,   totals,
                                      goal,    new_target,   way_to_play, hover_arrows};
} // namespace help_picture_texts

} // namespace kintrel::session
