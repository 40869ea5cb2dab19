// The one place where errors raised in event handlers are shown. Every handler runs its work
// through Guarded: a conversion error or any other std::exception ends the command and its
// message appears in a message box, as the user expects from a failed command.
#pragma once

#include <functional>

// Runs Work; on an exception shows its message through the prompt seam. Returns false when the
// work ended with an error.
bool Guarded(const std::function<void()>& Work);
