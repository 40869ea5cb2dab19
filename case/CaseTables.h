// The layout of the two case tables: how many columns, what the two header rows say, how wide
// each column is drawn and which column holds what. The tables themselves are plain
// TStringTable data; the grids on the case page are views on them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/StringTable.h"

// Both tables carry two fixed header rows; data rows start below them.
inline constexpr int CaseHeaderRows = 2;
inline constexpr int CaseRowHeight = 20;  // pixels

// Customer class table (Custgrid).
inline constexpr int CustColCount = 11;
inline constexpr int CustInitialRows = 6;  // two header rows and four empty data rows
namespace CustCol {
inline constexpr int Letter = 0;
inline constexpr int Name = 1;
inline constexpr int ArrivalDist = 2;
inline constexpr int MeanInterarrival = 3;
inline constexpr int ArrivalCV = 4;  // empty for the kinds that take no CV
inline constexpr int MaxWait = 5;
inline constexpr int JobProfit = 6;
inline constexpr int GiveUpCost = 7;
inline constexpr int WaitCostRate = 8;
// After the described columns: empty for the described constant maximum wait, "Exponential"
// when each waiting job draws its patience with the maximum wait as mean.
inline constexpr int Patience = 9;
// The arrival profile as its text ("0:0.2;8:1.5;12:2;17:0.6"), empty for none; the grid shows
// it short ("4 periods").
inline constexpr int Profile = 10;
}  // namespace CustCol
inline constexpr std::array<int, CustColCount> CustColWidths = {30, 50, 77, 90, 30, 50,
                                                                50, 50, 50, 70, 60};
extern const std::array<const char*, CustColCount> CustHeader0;
extern const std::array<const char*, CustColCount> CustHeader1;

// Server table (Servergrid): one row per class line of a server.
inline constexpr int ServerColCount = 11;
inline constexpr int ServerInitialRows = 4;  // two header rows and two empty data rows
namespace ServerCol {
inline constexpr int Number = 0;
inline constexpr int Name = 1;
inline constexpr int Letter = 2;
inline constexpr int ProcessDist = 3;
inline constexpr int MeanProcessTime = 4;
inline constexpr int ProcessCV = 5;  // empty for the kinds that take no CV
inline constexpr int CostRate = 6;
inline constexpr int Protocol = 7;
// After the described columns: the server's shifts as their text ("8-12;13-17"), empty for on
// duty the whole run; the grid shows it short ("2 shifts"). Shifts belong to the server, so
// every line of a server carries them, as it carries the server's name (the case file writes
// them once, with the server's first line).
inline constexpr int Shifts = 8;
// How many identical agents the server stands for, as typed; empty for one. Like the shifts it
// belongs to the server and stands in every line of it.
inline constexpr int Agents = 9;
// What becomes of the jobs waiting when the day's last shift ends: empty (they wait for the next
// shift), "Serve" (in overtime) or "Leave" (as given up). The server's, like its shifts.
inline constexpr int Closing = 10;
}  // namespace ServerCol
inline constexpr std::array<int, ServerColCount> ServerColWidths = {50, 70, 30, 70, 80, 30,
                                                                    60, 70, 60, 45, 60};
extern const std::array<const char*, ServerColCount> ServerHeader0;
extern const std::array<const char*, ServerColCount> ServerHeader1;

// Fresh tables as at program start: headers written, empty data rows below.
TStringTable NewCustTable();
TStringTable NewServerTable();

// (Re)write the header texts of an existing table (the window does this when it is activated).
void WriteCustHeaders(TStringTable& Custgrid);
void WriteServerHeaders(TStringTable& Servergrid);

// Cut a table back to its header rows; the header texts stay.
void CutToHeaders(TStringTable& Table);

// The shifts of the server whose number cell reads Number: those of the first of its lines
// that has any, as the model takes them; "" for none. Skip: a row not looked at (-1: none).
std::string ServerShiftsOf(const TStringTable& Servergrid, std::string_view Number, int Skip = -1);
// Whether the server whose number cell reads Number has a line other than Skip.
bool HasServerLine(const TStringTable& Servergrid, std::string_view Number, int Skip = -1);
// Text as the shifts of every line of the server whose number cell reads Number.
void SetServerShifts(TStringTable& Servergrid, std::string_view Number, const std::string& Text);
// After a read, which finds a server's shifts with its first line only: every line of each
// server gets its server's shifts (and its agents).
void SpreadServerShifts(TStringTable& Servergrid);
// The same for any cell that belongs to the server rather than to one line (the shifts, the
// agents): the text of the first of its lines that has one, and that text set on all of them.
std::string ServerCellOf(const TStringTable& Servergrid, int Col, std::string_view Number,
                         int Skip = -1);
void SetServerCell(TStringTable& Servergrid, int Col, std::string_view Number,
                   const std::string& Text);

// The caption of a column, its two header texts joined ("Avg. time between arrivals").
std::string ColumnCaption(bool ClassTable, int Col);

// The data row number the user sees for a table row (the first row below the headers is 1).
inline int UserRowOf(int Row) { return Row - CaseHeaderRows + 1; }
