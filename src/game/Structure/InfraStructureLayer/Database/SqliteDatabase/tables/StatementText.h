#pragma once
// Joins the pieces of a statement text with nothing between them.

#include <string>
#include <string_view>

namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables::detail {

template <class... Pieces>
std::string Concat(const Pieces&... pieces) {
    std::string text;
    text.reserve((std::string_view(pieces).size() + ...));
    (text.append(std::string_view(pieces)), ...);
    return text;
}

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase::tables::detail
