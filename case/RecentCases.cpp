#include "case/RecentCases.h"

#include <algorithm>

std::vector<std::string> WithRecentCase(std::vector<std::string> List, const std::string& Path,
                                        std::size_t Limit) {
    List = WithoutRecentCase(std::move(List), Path);
    List.insert(List.begin(), Path);
    if (List.size() > Limit) List.resize(Limit);
    return List;
}

std::vector<std::string> WithoutRecentCase(std::vector<std::string> List, const std::string& Path) {
    List.erase(std::remove(List.begin(), List.end(), Path), List.end());
    // Empty entries can only come from a damaged settings file; they would open nothing.
    List.erase(std::remove(List.begin(), List.end(), std::string()), List.end());
    return List;
}
