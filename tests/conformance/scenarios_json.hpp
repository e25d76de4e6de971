// The behaviour table as the reader reads it, written as JSON for the page's driver.
#pragma once

#include "scenarios.hpp"

#include <string>
#include <vector>

namespace kintrel::conformance {

// One step as a JSON object, every value named by the table's own word, never by an enum's
// number, so that an enum that changes cannot shift what the page's driver reads:
//   {"line": 7, "kind": "key", "key": "F1"|"Enter"|"Escape"|"Left"|"Right"|"Up"|"Down"|"Home"|
//      "End"|"Space"|"char", ["character": "h",] "shift": false, "ctrl": true, "alt": false,
//      "place": "levels"|"push_button"|"help_button"|"board"|"picture"|"board_stop"}
//   {"line": 8, "kind": "press"|"move", "x": 10.5, "y": -3}
//   {"line": 9, "kind": "resize", "width": 640, "height": 480}
//   {"line": 10, "kind": "click", "button": <a level button's or a command's name: "easy",
//      "medium", "hard", "reset", "new", "exit", "undo", "redo", "help">}
//   {"line": 11, "kind": "close-help"|"close"}
//   {"line": 12, "kind": "tick", "seconds": 3}
//   {"line": 13, "kind": "expect", "what": "lit-yellow"|"lit-cyan"|"total"|"target"|"solved"|
//      "level"|"degree"|"notice"|"help-open"|"seconds"|"ended"|"stored", "values": [0, 2, 7]}
// An expectation's values are the reader's: bits sorted, rows power 0 first, yes and visible 1,
// no and hidden 0; 'expect stored none' has null.
std::string step_json(const step& s);

// The whole table as a JSON array of scenarios, each
//   {"name": "start", "line": 3,
//    "stored": {"kind": "none"} | {"kind": "integer", "value": 2} |
//              {"kind": "text", "text": "2abc"[, "registry": 2 | null]},
//    "width": 800, "height": 900, "random": [7, "fail"], "needs": ["board_stop", "undo"],
//    "on_page": true (the page offers every command the scenario needs),
//    "steps": [<step_json>, ...]}
std::string scenarios_json(const std::vector<scenario>& table);

} // namespace kintrel::conformance
