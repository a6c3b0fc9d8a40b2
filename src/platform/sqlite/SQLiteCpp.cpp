// SQLiteCpp's classes for the browser build, over the SQLite compiled into it.
//
// The desktop build links Debian's SQLiteCpp library; its headers (Debian's, the same version)
// declare what is defined here, so the game's database code is one code for both builds. Only
// what a WebAssembly build of the game links is defined; a new use shows up as a link error.

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <sqlite3.h>

#include <string>

namespace SQLite {

// The library's headers declare these extern, which gives them external linkage; a namespace-scope
// const without that would be invisible to other source files.
const int OPEN_READONLY = SQLITE_OPEN_READONLY;
const int OPEN_READWRITE = SQLITE_OPEN_READWRITE;
const int OPEN_CREATE = SQLITE_OPEN_CREATE;
const int OPEN_URI = SQLITE_OPEN_URI;
const int OPEN_MEMORY = SQLITE_OPEN_MEMORY;
const int OPEN_NOMUTEX = SQLITE_OPEN_NOMUTEX;
const int OPEN_FULLMUTEX = SQLITE_OPEN_FULLMUTEX;
const int OPEN_SHAREDCACHE = SQLITE_OPEN_SHAREDCACHE;
const int OPEN_PRIVATECACHE = SQLITE_OPEN_PRIVATECACHE;
const int OPEN_NOFOLLOW = SQLITE_OPEN_NOFOLLOW;
const int OK = SQLITE_OK;
const char* const VERSION = SQLITE_VERSION;
const int VERSION_NUMBER = SQLITE_VERSION_NUMBER;
const int INTEGER = SQLITE_INTEGER;
const int FLOAT = SQLITE_FLOAT;
const int TEXT = SQLITE_TEXT;
const int BLOB = SQLITE_BLOB;
const int Null = SQLITE_NULL;

const char* getLibVersion() noexcept {
    return sqlite3_libversion();
}
int getLibVersionNumber() noexcept {
    return sqlite3_libversion_number();
}

// ---- Exception ----

Exception::Exception(const char* aErrorMessage, int ret)
    : std::runtime_error(aErrorMessage), mErrcode(ret), mExtendedErrcode(-1) {}

Exception::Exception(sqlite3* apSQLite) : Exception(apSQLite, sqlite3_errcode(apSQLite)) {}

// The connection's own message says more than the general text for `ret`, so it is preferred.
// runtime_error copies it, so later calls on the connection cannot change it. Without a connection
// the extended code is -1.
Exception::Exception(sqlite3* apSQLite, int ret)
    : std::runtime_error(apSQLite != nullptr ? sqlite3_errmsg(apSQLite) : sqlite3_errstr(ret)), mErrcode(ret),
      mExtendedErrcode(apSQLite != nullptr ? sqlite3_extended_errcode(apSQLite) : -1) {}

const char* Exception::getErrorStr() const noexcept {
    return sqlite3_errstr(mErrcode);
}

// ---- Database ----

void Database::Deleter::operator()(sqlite3* apSQLite) {
    // With statements still open, close_v2 puts the real closing off until the last is finalized,
    // so a Statement or Column may outlive its Database.
    sqlite3_close_v2(apSQLite);
}

Database::Database(const char* apFilename, const int aFlags, const int aBusyTimeoutMs, const char* apVfs)
    : mFilename(apFilename) {
    sqlite3* handle = nullptr;
    const int ret = sqlite3_open_v2(apFilename, &handle, aFlags, apVfs);
    // SQLite usually gives a handle even when opening fails, and it has to be closed too, so it is
    // owned before the result is looked at.
    mSQLitePtr.reset(handle);
    if (ret != SQLITE_OK) {
        // Copied into a string because the text belongs to the connection, which the reset below
        // closes.
        std::string message = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(ret);
        mSQLitePtr.reset();
        throw Exception(message, ret);
    }
    // With 0 or less no wait is set: a locked database then reports SQLITE_BUSY at once.
    if (aBusyTimeoutMs > 0) setBusyTimeout(aBusyTimeoutMs);
}

void Database::setBusyTimeout(const int aBusyTimeoutMs) {
    check(sqlite3_busy_timeout(getHandle(), aBusyTimeoutMs));
}

// Runs every statement in the text, stopping at the first error; those before it stay done unless
// a transaction is rolled back. The count is that of the latest INSERT, UPDATE or DELETE alone, so
// after a CREATE TABLE it can be an older one.
int Database::exec(const char* apQueries) {
    check(sqlite3_exec(getHandle(), apQueries, nullptr, nullptr, nullptr));
    return sqlite3_changes(getHandle());
}

int Database::tryExec(const char* apQueries) noexcept {
    return sqlite3_exec(getHandle(), apQueries, nullptr, nullptr, nullptr);
}

// count(*) gives one row even when nothing matches, so the step's result needs no look. The
// comparison is case-sensitive, and views and temporary tables are not found.
bool Database::tableExists(const char* apTableName) const {
    Statement query(*this, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?");
    query.bind(1, apTableName);
    (void)query.executeStep();
    return query.getColumn(0).getInt() == 1;
}

int64_t Database::getLastInsertRowid() const noexcept {
    return sqlite3_last_insert_rowid(getHandle());
}
int Database::getChanges() const noexcept {
    return sqlite3_changes(getHandle());
}
int Database::getTotalChanges() const noexcept {
    return sqlite3_total_changes(getHandle());
}
int Database::getErrorCode() const noexcept {
    return sqlite3_errcode(getHandle());
}
int Database::getExtendedErrorCode() const noexcept {
    return sqlite3_extended_errcode(getHandle());
}
const char* Database::getErrorMsg() const noexcept {
    return sqlite3_errmsg(getHandle());
}

// ---- Statement ----

Statement::Statement(const Database& aDatabase, const char* apQuery)
    : mQuery(apQuery), mpSQLite(aDatabase.getHandle()), mpPreparedStatement(prepareStatement()) {
    // 0 for a statement that gives no rows, such as a plain INSERT; column indexes are checked
    // against this.
    mColumnCount = sqlite3_column_count(mpPreparedStatement.get());
}

Statement::Statement(Statement&& aStatement) noexcept
    : mQuery(std::move(aStatement.mQuery)), mpSQLite(aStatement.mpSQLite),
      mpPreparedStatement(std::move(aStatement.mpPreparedStatement)), mColumnCount(aStatement.mColumnCount),
      mbHasRow(aStatement.mbHasRow), mbDone(aStatement.mbDone),
      mColumnNames(std::move(aStatement.mColumnNames)) {
    // Moving empties the statement pointer, but plain members are only copied. Clearing them
    // leaves the source without a row, so using it throws instead of reading the moved statement.
    aStatement.mpSQLite = nullptr;
    aStatement.mColumnCount = 0;
    aStatement.mbHasRow = false;
    aStatement.mbDone = false;
}

// Called from the constructor's initializer list, so it needs mQuery and mpSQLite set first. Only
// the first statement of the text is compiled and the rest is ignored. Blank or comment-only text
// succeeds with a null statement, which getPreparedStatement() later refuses.
Statement::TStatementPtr Statement::prepareStatement() {
    sqlite3_stmt* statement = nullptr;
    const int ret =
        sqlite3_prepare_v2(mpSQLite, mQuery.c_str(), static_cast<int>(mQuery.size()), &statement, nullptr);
    if (ret != SQLITE_OK) throw Exception(mpSQLite, ret);
    // Columns share this pointer, so the statement is finalized when the last holder lets go.
    return {statement, [](sqlite3_stmt* s) { sqlite3_finalize(s); }};
}

sqlite3_stmt* Statement::getPreparedStatement() const {
    sqlite3_stmt* statement = mpPreparedStatement.get();
    if (statement == nullptr) throw Exception("Statement was not prepared.");
    return statement;
}

// sqlite3_reset repeats the error of a failed last step, so this can throw after such a failure
// although the statement has been reset. tryReset() avoids the throw. Bound values stay.
void Statement::reset() {
    check(tryReset());
}

int Statement::tryReset() noexcept {
    mbHasRow = false;
    mbDone = false;
    return sqlite3_reset(mpPreparedStatement.get());
}

void Statement::clearBindings() {
    check(sqlite3_clear_bindings(getPreparedStatement()));
}

// The name includes its prefix, as in ":id"; an unknown name gives 0, which no bind accepts since
// parameters count from 1.
int Statement::getIndex(const char* const apName) const {
    return sqlite3_bind_parameter_index(getPreparedStatement(), apName);
}

// As with every bind, a statement that has been stepped must be reset first, or SQLite refuses and
// check() throws.
void Statement::bind(const int aIndex, const int32_t aValue) {
    check(sqlite3_bind_int(getPreparedStatement(), aIndex, aValue));
}
// Bound as 64 bits because values such as 3000000000 do not fit a signed 32-bit integer.
void Statement::bind(const int aIndex, const uint32_t aValue) {
    check(sqlite3_bind_int64(getPreparedStatement(), aIndex, aValue));
}
void Statement::bind(const int aIndex, const int64_t aValue) {
    check(sqlite3_bind_int64(getPreparedStatement(), aIndex, aValue));
}
void Statement::bind(const int aIndex, const double aValue) {
    check(sqlite3_bind_double(getPreparedStatement(), aIndex, aValue));
}
// The explicit size keeps embedded NULs, and SQLITE_TRANSIENT makes SQLite copy the bytes, so the
// caller's string may go right after.
void Statement::bind(const int aIndex, const std::string& aValue) {
    check(sqlite3_bind_text(getPreparedStatement(), aIndex, aValue.c_str(), static_cast<int>(aValue.size()),
                            SQLITE_TRANSIENT));
}
// Length -1 reads up to the first NUL; a null pointer binds SQL NULL.
void Statement::bind(const int aIndex, const char* apValue) {
    check(sqlite3_bind_text(getPreparedStatement(), aIndex, apValue, -1, SQLITE_TRANSIENT));
}
void Statement::bind(const int aIndex, const void* apValue, const int aSize) {
    check(sqlite3_bind_blob(getPreparedStatement(), aIndex, apValue, aSize, SQLITE_TRANSIENT));
}
void Statement::bind(const int aIndex) {
    check(sqlite3_bind_null(getPreparedStatement(), aIndex));
}

bool Statement::executeStep() {
    const int ret = tryExecuteStep();
    if (ret != SQLITE_ROW && ret != SQLITE_DONE) {
        // When the connection recorded the same code, its message fits this failure. A refusal by
        // tryExecuteStep() itself never reached SQLite, so it normally takes the reset message
        // below.
        if (ret == sqlite3_errcode(mpSQLite)) throw Exception(mpSQLite, ret);
        throw Exception("Statement needs to be reset", ret);
    }
    return mbHasRow;
}

int Statement::tryExecuteStep() noexcept {
    // Without this, sqlite3_step would start the statement over by itself, and a second call would
    // repeat an INSERT.
    if (mbDone) return SQLITE_MISUSE; // a statement that is done must be reset first
    const int ret = sqlite3_step(mpPreparedStatement.get());
    if (ret == SQLITE_ROW) {
        mbHasRow = true;
    } else {
        mbHasRow = false;
        // An error leaves this false, so a step that met SQLITE_BUSY can be tried again.
        mbDone = ret == SQLITE_DONE;
    }
    return ret;
}

// For statements that give no rows; running one again needs reset() first. A returned row throws,
// but leaves the statement standing on that row.
int Statement::exec() {
    const int ret = tryExecuteStep();
    if (ret != SQLITE_DONE) {
        if (ret == SQLITE_ROW) throw Exception("exec() does not expect results. Use executeStep.");
        if (ret == sqlite3_errcode(mpSQLite)) throw Exception(mpSQLite, ret);
        throw Exception("Statement needs to be reset", ret);
    }
    return sqlite3_changes(mpSQLite);
}

// The Column holds no copy of the value: it reads the statement's current row, so after another
// step it shows the new row.
Column Statement::getColumn(const int aIndex) const {
    checkRow();
    checkIndex(aIndex);
    return Column(mpPreparedStatement, aIndex);
}

Column Statement::getColumn(const char* apName) const {
    checkRow();
    return Column(mpPreparedStatement, getColumnIndex(apName));
}

bool Statement::isColumnNull(const int aIndex) const {
    checkRow();
    checkIndex(aIndex);
    return sqlite3_column_type(getPreparedStatement(), aIndex) == SQLITE_NULL;
}

bool Statement::isColumnNull(const char* apName) const {
    checkRow();
    return sqlite3_column_type(getPreparedStatement(), getColumnIndex(apName)) == SQLITE_NULL;
}

const char* Statement::getColumnName(const int aIndex) const {
    checkIndex(aIndex);
    return sqlite3_column_name(getPreparedStatement(), aIndex);
}

// The name map is filled on first use. When two columns share a name the later wins: with "id" at
// 0 and 1, the answer is 1. Case must match.
int Statement::getColumnIndex(const char* apName) const {
    if (mColumnNames.empty())
        for (int i = 0; i < mColumnCount; ++i)
            mColumnNames[sqlite3_column_name(getPreparedStatement(), i)] = i;
    const auto it = mColumnNames.find(apName);
    if (it == mColumnNames.end()) throw Exception("Unknown column name.");
    return it->second;
}

// Counts for the whole connection, so another statement's later change replaces this one's.
int Statement::getChanges() const noexcept {
    return sqlite3_changes(mpSQLite);
}
int Statement::getBindParameterCount() const noexcept {
    return sqlite3_bind_parameter_count(mpPreparedStatement.get());
}
int Statement::getErrorCode() const noexcept {
    return sqlite3_errcode(mpSQLite);
}
int Statement::getExtendedErrorCode() const noexcept {
    return sqlite3_extended_errcode(mpSQLite);
}
const char* Statement::getErrorMsg() const noexcept {
    return sqlite3_errmsg(mpSQLite);
}

// ---- Column ----

Column::Column(const Statement::TStatementPtr& aStmtPtr, int aIndex) : mStmtPtr(aStmtPtr), mIndex(aIndex) {
    if (!aStmtPtr) throw Exception("Statement was destroyed");
}

const char* Column::getName() const noexcept {
    return sqlite3_column_name(mStmtPtr.get(), mIndex);
}
// Keeps the low 32 bits of a larger value: 5000000000 reads as 705032704.
int32_t Column::getInt() const noexcept {
    return sqlite3_column_int(mStmtPtr.get(), mIndex);
}
// Goes through 64 bits so that 3000000000 comes back whole.
uint32_t Column::getUInt() const noexcept {
    return static_cast<uint32_t>(getInt64());
}
int64_t Column::getInt64() const noexcept {
    return sqlite3_column_int64(mStmtPtr.get(), mIndex);
}
double Column::getDouble() const noexcept {
    return sqlite3_column_double(mStmtPtr.get(), mIndex);
}
// The default stands in for SQL NULL only, not for empty text. The pointer lasts until the next
// step, reset or type conversion of this column.
const char* Column::getText(const char* apDefaultValue) const noexcept {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mStmtPtr.get(), mIndex));
    return text != nullptr ? text : apDefaultValue;
}
const void* Column::getBlob() const noexcept {
    return sqlite3_column_blob(mStmtPtr.get(), mIndex);
}
// The blob is fetched before its size, the order SQLite asks for, since fetching may convert the
// value. Embedded NULs are kept; NULL and an empty blob both give "".
std::string Column::getString() const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(mStmtPtr.get(), mIndex));
    return data != nullptr ? std::string(data, static_cast<std::size_t>(getBytes())) : std::string();
}
// Ask before reading the value as another type: SQLite leaves the type undefined after a
// conversion.
int Column::getType() const noexcept {
    return sqlite3_column_type(mStmtPtr.get(), mIndex);
}
// A number is measured as text: 123 gives 3.
int Column::getBytes() const noexcept {
    return sqlite3_column_bytes(mStmtPtr.get(), mIndex);
}

} // namespace SQLite
