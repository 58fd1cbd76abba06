#pragma once
// What taking option k of the list on screen does: a line in the history, the script's
// jump to the option's target, the option's taken flag and its route points.
#include <cstdint>
#include <string>
#include <string_view>

class Scenario;

// The history's record of a taken option: "※　" text "　※".
std::string ChoiceHistoryLine(std::string_view option);

// Lists 0 to 23 have rows in the point table and taken flags; other ids still branch.
inline constexpr int kChoiceListsWithPoints = 24;

void CommitChoice(Scenario& s, int k);
