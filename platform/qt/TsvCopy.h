// Ctrl+C on a table view: the selected rows, or the whole table when nothing is selected, go to
// the clipboard as tab-separated text headed by the view's header lines, so that they paste into
// a spreadsheet as columns.
#pragma once

#include <QAbstractItemView>
#include <QString>

// The text Ctrl+C puts on the clipboard for the view.
QString TableViewAsTsv(const QAbstractItemView& View);

// Makes Ctrl+C (the platform's copy keys) on the view copy as above. The filter is a child of
// the view and goes with it.
void InstallTsvCopy(QAbstractItemView& View);
