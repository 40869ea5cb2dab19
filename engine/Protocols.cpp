/*
 * Looks a protocol name up in the shared table, row by row.
 */
#include "engine/Protocols.h"

#include "platform/AsciiText.h"

int ProtocolOf(std::string_view Text) {
    for (const TProtocolRow& Row : Protocols)
        if (SameTextAscii(Text, Row.Name)) return ProtocolNumber(Row.Protocol);
    return 0;
}
