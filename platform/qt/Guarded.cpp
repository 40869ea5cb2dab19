/*
 * Runs Work and turns a std::exception into an error shown through Prompts and a false result.
 * Whatever Work changed before it threw stays changed, and exceptions of other types pass on to
 * the caller.
 */
#include "platform/qt/Guarded.h"

#include <QCoreApplication>
#include <exception>
#include <new>

#include "platform/FormatSettings.h"
#include "platform/Prompts.h"

bool Guarded(const std::function<void()>& Work) {
    try {
        Work();
        return true;
    } catch (const EConvertError& Error) {
        Prompts().Error(Error.what());
    } catch (const std::bad_alloc&) {
        Prompts().Error(QCoreApplication::translate(
                            "Guarded", "There is not enough memory to finish this command.")
                            .toStdString());
    } catch (const std::exception& Error) {
        Prompts().Error(Error.what());
    }
    return false;
}
