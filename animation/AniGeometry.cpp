#include "animation/AniGeometry.h"

#include <algorithm>

namespace {

std::int32_t SlotWidth(std::int32_t TokenWidth, std::int32_t IdWidth) {
    return TokenWidth + IdWidth + 5;
}

}  // namespace

std::int32_t SlotsPerRow(std::int32_t LaneWidth, std::int32_t TokenWidth, std::int32_t IdWidth) {
    return std::max<std::int32_t>(1, (LaneWidth - 5) / SlotWidth(TokenWidth, IdWidth));
}

TSlotPos SlotPosition(std::int32_t LaneLeft, std::int32_t LaneTop, std::int32_t LaneWidth,
                      std::int32_t TokenWidth, std::int32_t TokenHeight, std::int32_t IdWidth,
                      std::int32_t Q) {
    const std::int32_t S = SlotWidth(TokenWidth, IdWidth);
    const std::int32_t N = SlotsPerRow(LaneWidth, TokenWidth, IdWidth);
    const std::int32_t Column = Q % N;
    const std::int32_t Row = Q / N;
    return {LaneLeft + 20 + (N - Column - 1) * S, LaneTop + 25 + Row * (TokenHeight + 5)};
}
