// The program in the user's language: the window's own texts, the toolkit's (its standard
// buttons and file dialog) and the core's, from translations built into the program.
#pragma once

#include <QLocale>
#include <QString>
#include <string>

// Puts up the translations for the first of the locale's preferred languages that has one;
// English (the texts as written) when the first preferred language is English or none has one.
// Calling it again replaces what an earlier call put up. Returns the language chosen ("de"),
// empty for English.
QString InstallLanguage(const QLocale& Locale);

// The translator of the core's texts (platform/Messages.h): the toolkit's translation of the
// English text in its context. The toolkit's translate may be called from any thread.
std::string TranslateFromQt(const char* Context, const char* English);
