// The case as a document, the parts that more than New and Open share.
#pragma once

class TForm1;

// Before a command replaces the case: asks "Save current case first?" when it has unsaved
// changes. Whether the command may go on (Yes and a save that worked, or No); Cancel, a
// cancelled Save As or a failed save leave everything as it was.
bool MaySetCaseAside(TForm1& Form);
