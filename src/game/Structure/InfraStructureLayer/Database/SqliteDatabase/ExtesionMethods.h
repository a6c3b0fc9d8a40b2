#pragma once
// Value conversions used when writing values into statement text.

#include <string>
#include <string_view>

namespace Structure::InfraStructureLayer::Database::SqliteDatabase {

class ExtesionMethods {
public:
    /// A SQL text literal: the text between single quotes, every embedded quote doubled, so a
    /// name such as O'Hara is stored as written instead of ending the literal early.
    static std::string ToQute(std::string_view input);
    static int ToInt(bool input) { return input ? 1 : 0; }
    /// False only for the exact text "0".
    static bool ToBool(std::string_view input) { return input != "0"; }

    /// Decimal digits, "-" when negative.
    static std::string ToText(int value);
    /// The shortest decimal text that reads back to the same float, with "." as separator.
    static std::string ToText(float value);
};

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase
