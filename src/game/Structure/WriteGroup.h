#pragma once
// Groups database writes for the layers that must not name the database: what is written while a
// WriteGroup lives lands together on Commit(), or not at all when it goes without one (an
// exception went through). A savepoint of the shared connection (SqliteTransaction) underneath.

#include <memory>

namespace Structure::InfraStructureLayer::Database::SqliteDatabase {
class SqliteTransaction;
}

namespace Structure {

class WriteGroup {
public:
    WriteGroup();
    ~WriteGroup();
    WriteGroup(const WriteGroup&) = delete;
    WriteGroup& operator=(const WriteGroup&) = delete;

    void Commit();

private:
    std::unique_ptr<InfraStructureLayer::Database::SqliteDatabase::SqliteTransaction> transaction_;
};

} // namespace Structure
