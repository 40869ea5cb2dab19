/*
 * Turns lane and token sizes into slot counts and slot corners by integer arithmetic; counting and
 * placing share one slot width, so both agree on where a row ends.
 */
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

std::int32_t SlotRows(std::int32_t LaneHeight, std::int32_t TokenHeight) {
    // The first row starts 25 pixels down; a row's tokens keep 2 pixels off the lane's bottom.
    const std::int32_t Room = LaneHeight - 25 - 2;
    if (Room < TokenHeight) return 1;
    // With tokens 20 high in a lane of 100, Room is 73 and 1 + 53 / 25 gives 3 rows.
    return 1 + (Room - TokenHeight) / (TokenHeight + 5);
}

TSlotPos SlotPosition(std::int32_t LaneLeft, std::int32_t LaneTop, std::int32_t LaneWidth,
                      std::int32_t TokenWidth, std::int32_t TokenHeight, std::int32_t IdWidth,
                      std::int32_t Q) {
    const std::int32_t S = SlotWidth(TokenWidth, IdWidth);
    const std::int32_t N = SlotsPerRow(LaneWidth, TokenWidth, IdWidth);
    const std::int32_t Column = Q % N;
    const std::int32_t Row = Q / N;
    // Row has no upper bound here, so a Q past the lane's last row lands below it.
    return {LaneLeft + 20 + (N - Column - 1) * S, LaneTop + 25 + Row * (TokenHeight + 5)};
}
