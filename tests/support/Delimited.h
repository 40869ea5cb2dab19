// Reads CSV or tab-separated text back into rows of fields, for tests of what is written.
#pragma once

#include <string>
#include <vector>

// Fields separated by Separator, quoted fields with doubled quotes, rows ended by LF.
inline std::vector<std::vector<std::string>> ParseDelimited(const std::string& Text,
                                                            char Separator) {
    std::vector<std::vector<std::string>> Rows;
    std::vector<std::string> Row;
    std::string Field;
    bool Quoted = false;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        if (Quoted) {
            if (C == '"' && I + 1 < Text.size() && Text[I + 1] == '"') {
                Field += '"';
                ++I;
            } else if (C == '"') {
                Quoted = false;
            } else {
                Field += C;
            }
        } else if (C == '"') {
            Quoted = true;
        } else if (C == Separator) {
            Row.push_back(std::move(Field));
            Field.clear();
        } else if (C == '\n') {
            Row.push_back(std::move(Field));
            Field.clear();
            Rows.push_back(std::move(Row));
            Row.clear();
        } else {
            Field += C;
        }
    }
    return Rows;
}
