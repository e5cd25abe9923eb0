// cavetool fairness: the fairness figures of a cave as JSON for programs and as a short
// report for people, and the reading of the tiles that block the players.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/cave.h"
#include "editor/fairness.h"

namespace cavetool {

// The mirror of --mirror: left-right, top-bottom or point. Nothing, with the reason in error,
// for anything else.
std::optional<cave::MirrorMode> ParseMirror(std::string_view text, std::string& error);

// The tiles of --block: a comma list of codes 0 to 255, such as "2,3,7"; an empty text is
// the empty set. Nothing, with the reason in error, for anything else.
std::optional<cave::TileSet> ParseBlockCodes(std::string_view text, std::string& error);

// The figures of the cave at this list position as one JSON object: cave, name, mirror,
// breaks, break_count, field_breaks, sides, players, equal_gems, blocking, warnings.
nlohmann::ordered_json FairnessJson(int position, const cave::TACave& cave,
                                    const cave::FairnessFigures& figures);

// One cave's object as an element of the array the command prints: a field to a line, and
// a break or a player to a line, so that a cave with thousands of breaks stays readable.
std::string FairnessJsonText(const nlohmann::ordered_json& object);

// The report for people: the mirror, the breaks (the first few), a table of both players'
// figures, the tiles whose counts differ between the sides (each tile on player 1's side
// against its mirrored tile on player 2's), the blocking tiles and the warnings.
std::string FairnessText(int position, const cave::TACave& cave,
                         const cave::FairnessFigures& figures);

}  // namespace cavetool
