// The Staffing page on the main window's case: the case as the Run command would run it (the
// same checks, said in the same words), its tables put in the file's form for the studies.
#include <chrono>
#include <random>

#include "case/BuildModel.h"
#include "case/CaseFile.h"
#include "case/RunCheck.h"
#include "case/StudySettings.h"
#include "desktop/MainUnit.h"
#include "desktop/StaffingPage.h"
#include "platform/Messages.h"
#include "session/RunSession.h"

std::string ReadWindowCase(TForm1& Form, TStudyCase& Case) {
    Case.Custgrid = Form.CustTable;
    Case.Servergrid = Form.ServerTable;
    Case.UnitsIndex = Form.UnitsIndex();
    if (std::string Refusal = RunRefusal(Form.CustTable, Form.ServerTable); !Refusal.empty())
        return Refusal;
    if (std::string Refusal = RunLengthRefusal(Form.Widgets().RunTimeEdt->text().toStdString());
        !Refusal.empty())
        return Refusal;
    Case.RunLength = ReadRunLength(Form.Widgets().RunTimeEdt->text().toStdString());
    TStudySettings Study;
    if (std::string Refusal =
            ReadStudySettings(Form.Widgets().SeedEdt->text().toStdString(), DefaultReplicationsText,
                              Form.Widgets().WarmUpEdt->text().toStdString(), Study);
        !Refusal.empty())
        return Refusal;
    if (std::string Refusal =
            WarmUpRefusal(Study.WarmUp, Case.RunLength, Tr("Case", "the Warm-up box"));
        !Refusal.empty())
        return Refusal;
    Case.WarmUp = Study.WarmUp;
    // An empty Seed box seeds from the clock, as a run does.
    Case.Seed = Study.Seed ? *Study.Seed
                           : static_cast<std::uint64_t>(
                                 std::chrono::steady_clock::now().time_since_epoch().count());
    // The cells as typed follow the regional settings; the studies read the file's form.
    TSim Model;
    try {
        ::BuildModel(Model, Form.CustTable, Form.ServerTable, Case.UnitsIndex);
    } catch (const EConvertError& Error) {
        return Error.what();
    }
    if (Model.Classes.empty() || Model.Servers.empty()) return NoClassOrServerText;
    TCaseDocumentData Data;
    Data.Timeunits = Case.UnitsIndex;
    ReadCaseText(CaseFileText(Model, Data), Case.Custgrid, Case.Servergrid, TFormatSettings{});
    return {};
}

TStaffingPage* CreateStaffingPage(TForm1& Form) {
    return new TStaffingPage([&Form](TStudyCase& Case) { return ReadWindowCase(Form, Case); });
}
