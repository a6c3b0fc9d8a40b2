#include "Structure/InfraStructureLayer/Database/SqliteDatabase/ExtesionMethods.h"

#include <charconv>
#include <system_error>

namespace Structure::InfraStructureLayer::Database::SqliteDatabase {

std::string ExtesionMethods::ToQute(std::string_view input) {
    std::string out;
    out.reserve(input.size() + 2);
    out.push_back('\'');
    for (char c : input) {
        if (c == '\'') out.push_back('\'');
        out.push_back(c);
    }
    out.push_back('\'');
    return out;
}

std::string ExtesionMethods::ToText(int value) {
    return std::to_string(value);
}

std::string ExtesionMethods::ToText(float value) {
    // to_chars without a format gives the shortest round-trip form and never uses the locale.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase
