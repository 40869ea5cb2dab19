#include "cli/WhatIfRun.h"
#include "cli/BatchCase.h"

int RunStaffing(const TRunOptions&, const TFormatSettings&, std::ostream&, std::ostream& Err) {
    return Fail(Err, ExitCode::Usage, "not yet");
}
