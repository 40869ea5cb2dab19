/*
 * Folds in one observation at a time, keeping no single values.
 */
#include "results/Statsrec.h"

void TStatsrec::AddValue(double X) {
    ++Count;
    Sum += X;
    if (X < Min) Min = X;
    if (X > Max) Max = X;
}
