// Where the tokens of a lane stand: slots in rows from right to left, rows downward.
#pragma once

#include <cstdint>

struct TSlotPos {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool operator==(const TSlotPos&) const = default;
};

// Tokens per row of a lane. A lane narrower than one slot still holds one token per row, so
// the slot arithmetic never divides by zero.
std::int32_t SlotsPerRow(std::int32_t LaneWidth, std::int32_t TokenWidth, std::int32_t IdWidth);

// Rows of slots that fit a lane of that height, below its caption: at least one.
std::int32_t SlotRows(std::int32_t LaneHeight, std::int32_t TokenHeight);

// The top-left corner of slot Q (from 0) of a lane. Slot 0 is the right-most of the first row,
// the end nearest the servers; the first row starts 25 pixels below the lane's top, clear of
// its caption.
TSlotPos SlotPosition(std::int32_t LaneLeft, std::int32_t LaneTop, std::int32_t LaneWidth,
                      std::int32_t TokenWidth, std::int32_t TokenHeight, std::int32_t IdWidth,
                      std::int32_t Q);
