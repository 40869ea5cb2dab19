/*
 * Builds the two case tables, writes their header rows, and keeps the cells that belong to a whole
 * server equal on all its lines. Header texts are held in English and translated each time they
 * are written or joined, so a language change shows once the headers are written again. A server
 * is known only by the text of its number cell: the lookups walk the data rows below the fixed
 * ones and compare that text exactly. When lines of one server disagree, the first one with a text
 * decides, both in a single lookup and in the spreading after a read.
 */
#include "case/CaseTables.h"

#include <unordered_map>

#include "platform/Messages.h"

// The tables keep the English captions; the grids are given them in the user's language.
const std::array<const char*, CustColCount> CustHeader0 = {
    TrNoop("Case", "Class"),     TrNoop("Case", "Name"),    TrNoop("Case", "Arrival"),
    TrNoop("Case", "Avg. time"), TrNoop("Case", "CV"),      TrNoop("Case", "Max wait"),
    TrNoop("Case", "Proft per"), TrNoop("Case", "Cost of"), TrNoop("Case", "Cost/time of"),
    TrNoop("Case", "Patience"),  TrNoop("Case", "Profile")};
// Pairs with CustHeader0 by index, so a column with a one-line caption still needs its empty entry
// here; leaving it out would shift the captions after it.
const std::array<const char*, CustColCount> CustHeader1 = {"",
                                                           "",
                                                           TrNoop("Case", "dist. type"),
                                                           TrNoop("Case", "between arrivals"),
                                                           "",
                                                           TrNoop("Case", "time"),
                                                           TrNoop("Case", "processed job"),
                                                           TrNoop("Case", "giveup"),
                                                           TrNoop("Case", "waiting"),
                                                           "",
                                                           ""};

const std::array<const char*, ServerColCount> ServerHeader0 = {
    TrNoop("Case", "Server #"), TrNoop("Case", "Name"),         TrNoop("Case", "Class"),
    TrNoop("Case", "Process"),  TrNoop("Case", "Mean process"), TrNoop("Case", "CV"),
    TrNoop("Case", "Cost per"), TrNoop("Case", "Selection"),    TrNoop("Case", "Shifts"),
    TrNoop("Case", "Agents"),   TrNoop("Case", "At closing")};
// Pairs with ServerHeader0 by index in the same way. The order in both must follow the ServerCol
// numbers.
const std::array<const char*, ServerColCount> ServerHeader1 = {"",
                                                               "",
                                                               "",
                                                               TrNoop("Case", "Distribution"),
                                                               TrNoop("Case", "time"),
                                                               "",
                                                               TrNoop("Case", "time unit"),
                                                               TrNoop("Case", "protocol"),
                                                               "",
                                                               "",
                                                               ""};

namespace {

// An empty text stays empty without going through the translation.
std::string Caption(const char* English) { return *English ? Tr("Case", English) : std::string(); }

// N is deduced from both arrays, so header rows of different lengths do not compile.
template <std::size_t N>
void WriteHeaders(TStringTable& Table, const std::array<const char*, N>& Row0,
                  const std::array<const char*, N>& Row1) {
    // Only ever adds rows. A table already filled keeps its data when its headers are rewritten.
    if (Table.RowCount() < CaseHeaderRows) Table.SetRowCount(CaseHeaderRows);
    for (std::size_t Col = 0; Col < N; ++Col) {
        Table.SetCell(static_cast<int>(Col), 0, Caption(Row0[Col]));
        Table.SetCell(static_cast<int>(Col), 1, Caption(Row1[Col]));
    }
}

}  // namespace

void WriteCustHeaders(TStringTable& Custgrid) { WriteHeaders(Custgrid, CustHeader0, CustHeader1); }

void WriteServerHeaders(TStringTable& Servergrid) {
    WriteHeaders(Servergrid, ServerHeader0, ServerHeader1);
}

TStringTable NewCustTable() {
    TStringTable Table(CustColCount, CustInitialRows, CaseHeaderRows);
    WriteCustHeaders(Table);
    return Table;
}

TStringTable NewServerTable() {
    TStringTable Table(ServerColCount, ServerInitialRows, CaseHeaderRows);
    WriteServerHeaders(Table);
    return Table;
}

// Relies on the table keeping its first rows when shortened, so the header texts need no
// rewriting.
void CutToHeaders(TStringTable& Table) { Table.SetRowCount(CaseHeaderRows); }

// Col is checked by at(): a number outside the table raises std::out_of_range, and so does -1,
// which the cast turns into a huge index.
std::string ColumnCaption(bool ClassTable, int Col) {
    const auto Index = static_cast<std::size_t>(Col);
    const char* const Top = ClassTable ? CustHeader0.at(Index) : ServerHeader0.at(Index);
    const char* const Bottom = ClassTable ? CustHeader1.at(Index) : ServerHeader1.at(Index);
    // The test is on the English text, so a one-line caption such as "Patience" comes back without
    // a trailing blank.
    if (!*Bottom) return Caption(Top);
    // A word a translation splits over the two header rows ("Warte-", "zeit") joins up again.
    std::string Upper = Caption(Top);
    if (!Upper.empty() && Upper.back() == '-') {
        Upper.pop_back();
        return Upper + Caption(Bottom);
    }
    return Upper + " " + Caption(Bottom);
}

// The columns that belong to a server, not to one of its lines.
constexpr int ServerOwnColumns[] = {ServerCol::Shifts, ServerCol::Agents, ServerCol::Closing};

// An empty result has two meanings: the server has no other line, or none of its lines has a text
// in this column. HasServerLine tells them apart. Passing the row being edited as Skip asks what
// the server's other lines say, leaving out that row's own cell.
std::string ServerCellOf(const TStringTable& Servergrid, int Col, std::string_view Number,
                         int Skip) {
    for (int Row = Servergrid.FixedRows(); Row < Servergrid.RowCount(); ++Row)
        if (Row != Skip && Servergrid.IsEntry(Row) &&
            Servergrid.Cell(ServerCol::Number, Row) == Number && !Servergrid.Cell(Col, Row).empty())
            return Servergrid.Cell(Col, Row);
    return {};
}

std::string ServerShiftsOf(const TStringTable& Servergrid, std::string_view Number, int Skip) {
    return ServerCellOf(Servergrid, ServerCol::Shifts, Number, Skip);
}

// Counts a line even when its shifts, agents and closing cells are empty, unlike ServerCellOf.
bool HasServerLine(const TStringTable& Servergrid, std::string_view Number, int Skip) {
    for (int Row = Servergrid.FixedRows(); Row < Servergrid.RowCount(); ++Row)
        if (Row != Skip && Servergrid.IsEntry(Row) &&
            Servergrid.Cell(ServerCol::Number, Row) == Number)
            return true;
    return false;
}

// Has no Skip, so the row an edit came from is covered too. An empty Text clears the cell on all
// the server's lines. Cells that already hold Text are not written again.
void SetServerCell(TStringTable& Servergrid, int Col, std::string_view Number,
                   const std::string& Text) {
    for (int Row = Servergrid.FixedRows(); Row < Servergrid.RowCount(); ++Row)
        if (Servergrid.IsEntry(Row) && Servergrid.Cell(ServerCol::Number, Row) == Number &&
            Servergrid.Cell(Col, Row) != Text)
            Servergrid.SetCell(Col, Row, Text);
}

void SetServerShifts(TStringTable& Servergrid, std::string_view Number, const std::string& Text) {
    SetServerCell(Servergrid, ServerCol::Shifts, Number, Text);
}

void SpreadServerShifts(TStringTable& Servergrid) {
    // Two passes over the table with the cells found by server number: a case of 100,000
    // servers opens in well under a second, where a search of the table per line would not end.
    for (const int Col : ServerOwnColumns) {
        // A new map for each column lets the values come from different lines: the shifts may
        // stand in a server's first line and its agents in the second.
        std::unordered_map<std::string, std::string> ByServer;
        // emplace does nothing for a number already in the map, so the first text met wins, as in
        // ServerCellOf. Lines of server 1 with the shifts "", "8-12" and "13-17" all end up with
        // "8-12".
        for (int Row = Servergrid.FixedRows(); Row < Servergrid.RowCount(); ++Row)
            if (Servergrid.IsEntry(Row) && !Servergrid.Cell(Col, Row).empty())
                ByServer.emplace(Servergrid.Cell(ServerCol::Number, Row),
                                 Servergrid.Cell(Col, Row));
        // Nobody uses this column, so there is nothing to spread and the second pass can be left
        // out.
        if (ByServer.empty()) continue;
        for (int Row = Servergrid.FixedRows(); Row < Servergrid.RowCount(); ++Row) {
            if (!Servergrid.IsEntry(Row)) continue;
            const auto Found = ByServer.find(Servergrid.Cell(ServerCol::Number, Row));
            // A server without a text in this column is not in the map, and its cells stay empty.
            if (Found != ByServer.end() && Servergrid.Cell(Col, Row) != Found->second)
                Servergrid.SetCell(Col, Row, Found->second);
        }
    }
}
