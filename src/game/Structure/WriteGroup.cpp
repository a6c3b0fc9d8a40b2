/*
 * Forwards to a database transaction that opens with the object, so only the header's users stay
 * free of SQLite.
 */
#include "Structure/WriteGroup.h"

#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"

namespace Structure {

WriteGroup::WriteGroup()
    : transaction_(std::make_unique<InfraStructureLayer::Database::SqliteDatabase::SqliteTransaction>()) {}

WriteGroup::~WriteGroup() = default;

void WriteGroup::Commit() {
    transaction_->Commit();
}

} // namespace Structure
