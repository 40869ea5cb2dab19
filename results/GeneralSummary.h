// The general summary: thirteen labelled values describing the whole run.
#pragma once

#include <array>
#include <string>

#include "engine/SimUnit.h"
#include "platform/FormatSettings.h"
#include "results/ResultRows.h"

constexpr int GeneralSummaryRowCount = 13;

extern const std::array<const char*, GeneralSummaryRowCount> GeneralSummaryLabels;

// Column 1 of the table, row by row. Rates are over the run length EndTime; averages over the
// finished jobs ("-" when none finished).
std::array<std::string, GeneralSummaryRowCount> GeneralSummaryValues(
    const TSim& Sim, const TFormatSettings& Settings = FormatSettings);

// Label and value per row, as the batch runner prints them.
TTextRows GeneralSummaryRows(const TSim& Sim, const TFormatSettings& Settings = FormatSettings);
