#include "Structure/InfraStructureLayer/Database/SqliteDatabase/ExtesionMethods.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
    char buffer[32];
#ifdef __cpp_lib_to_chars
    // to_chars without a format gives the shortest round-trip form and never uses the locale.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
#else
    // A C++ library without floating-point to_chars (the browser build's): the shortest %g form
    // that reads back as the same float; that build runs in the "C" locale only.
    if (!std::isfinite(value)) return "0";
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, double(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
#endif
}

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase
