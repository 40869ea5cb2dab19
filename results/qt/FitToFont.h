// Column widths that follow the font. The result grids were laid out for a narrow window font;
// with the fonts of most desktops their longest texts would end in "...". These keep every
// label, caption and value whole, within the space each grid has on its page, and again
// whenever the grid's font or style changes (a page takes the main window's font when it is put
// into it).
#pragma once

#include <QRect>
#include <QTableView>
#include <functional>
#include <string>

#include "platform/qt/StringGrid.h"

// The general table at its place: the label column grows to its widest label (never below
// LabelWidth), the grid to the right as far as the widest money value then needs (never below
// Place's width, never past RightLimit). The value column takes the rest.
void FitGeneralGridToFont(TStringGrid& Grid, QRect Place, int LabelWidth, int RightLimit);

// The detail list and the server table: every column as wide as the widest caption or value any
// column may hold (never below MinWidth), as long as all columns fit inside the grid.
void FitServerGridToFont(TStringGrid& Grid, int MinWidth);
// The detail list likewise, and its clock columns at least as wide as LatestClock (the list's
// widest clock text) even where the grid must then scroll; refitted whenever the list changes.
void FitDetailGridToFont(QTableView& Grid, int MinWidth, std::function<std::string()> LatestClock);
