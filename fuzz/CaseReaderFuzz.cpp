// Feeds arbitrary bytes to the case file reader: it must never crash, hang or leak, and what it
// reads must build (or fail with a conversion message) and save again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "case/BuildModel.h"
#include "case/CaseFile.h"
#include "case/CaseTables.h"
#include "case/RunCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
    TStringTable Custgrid = NewCustTable();
    TStringTable Servergrid = NewServerTable();
    TFormatSettings Comma;
    Comma.DecimalSeparator = ",";
    const TCaseDocumentData Case =
        ReadCaseText(Bytes, Custgrid, Servergrid, Size % 2 ? Comma : TFormatSettings{});
    TSim Sim;
    try {
        BuildModel(Sim, Custgrid, Servergrid, Case.Timeunits);
        (void)RunRefusal(Custgrid, Servergrid);
    } catch (const EConvertError&) {
        return 0;  // e.g. a server number that does not fit: the message is the answer
    }
    // What was read saves and reads back to the same tables.
    const std::string Saved = CaseFileText(Sim, Case);
    TStringTable Custgrid2 = NewCustTable();
    TStringTable Servergrid2 = NewServerTable();
    const TCaseDocumentData Again = ReadCaseText(Saved, Custgrid2, Servergrid2);
    TSim Sim2;
    BuildModel(Sim2, Custgrid2, Servergrid2, Again.Timeunits);
    if (CaseFileText(Sim2, Again) != Saved) __builtin_trap();
    (void)ReadRunLength(Case.RunTime);
    return 0;
}
