// The list of recently used case files behind File → "Open recent": newest first, each path
// once, at most RecentCaseLimit entries.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

inline constexpr std::size_t RecentCaseLimit = 8;

// The list with Path in front (moved there when it was in the list already), cut to Limit.
std::vector<std::string> WithRecentCase(std::vector<std::string> List, const std::string& Path,
                                        std::size_t Limit = RecentCaseLimit);
// The list without Path (a file that could not be opened any more).
std::vector<std::string> WithoutRecentCase(std::vector<std::string> List, const std::string& Path);
