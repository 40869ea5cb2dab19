// The texts of the toolkit-free core that a person reads (refusals, table headings, report
// lines shown in the window) pass through Tr, so the desktop program can show them in the
// user's language while the core stays free of the toolkit. Until a translator is installed,
// Tr gives the English text itself, which is what the batch runner, the files and the tests
// use. Machine outputs (JSON keys, CSV identifiers, case file keys) never pass through here.
//
// The translation tools find the texts by the call's name: Tr("Context", "text") is read like
// the toolkit's translate(context, text), so the two arguments must be string literals. A text
// kept in a table (an array of const char*) is marked where it is written with
// TrNoop("Context", "text") and translated where it is shown with Tr("Context", Table[i]), the
// same context at both places. The contexts are the rooms: "Case", "Results", "Session",
// "Staffing", "Engine", "Platform". scripts/update-translations.sh gathers the texts with
//   lupdate -locations none -tr-function-alias translate+=Tr,QT_TRANSLATE_NOOP+=TrNoop
//           FILES -ts translations/waitline_core_de.ts
// where FILES are the .cpp and .h files of case, engine, platform, results, session and staffing
// outside their qt/ folders (the window's own tr() texts belong in the window's files).
#pragma once

#include <initializer_list>
#include <string>

using TTranslator = std::string (*)(const char* Context, const char* English);

// The text in the installed language, or the English text when none is installed or the
// translation lacks it.
std::string Tr(const char* Context, const char* English);

// Marks a text of a table for the translation tools and gives it back unchanged, so the table
// keeps the English text that files and comparisons use.
constexpr const char* TrNoop(const char* /*Context*/, const char* English) { return English; }

// Installs the translator (nullptr: English again) and returns the one before.
TTranslator SetTranslator(TTranslator Translator);

// Text with its places %1 to %9 filled in order from Args; a place without an argument stays
// as it is. Translations may reorder the places, so a sentence is translated whole.
std::string TrArgs(std::string Text, std::initializer_list<std::string> Args);
