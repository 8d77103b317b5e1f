#include "app/PersistentStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// SQLITE_ROW when the store's metadata names a model, SQLITE_DONE when the
// store has no metadata yet (a new file), else the error of the read (a file
// that is no database).
int metadataState(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'Z_METADATA'", -1,
                                &stmt, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW)
        return rc;
    stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT Z_MODEL FROM Z_METADATA WHERE Z_VERSION = 1", -1, &stmt, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    return rc;
}

} // namespace

PersistentStore::PersistentStore(const QString &path, const QString &modelName)
    : m_path(path)
    , m_modelName(modelName)
{
}

PersistentStore::~PersistentStore()
{
    if (m_db)
        sqlite3_close(m_db);
}

bool PersistentStore::open(QString *error)
{
    if (m_db)
        return true;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(m_path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return false;
    }
    // A store made before is opened as it is: reading its metadata writes
    // nothing, so its file keeps its bytes and its modification time.
    switch (metadataState(db)) {
    case SQLITE_ROW:
        m_db = db;
        return true;
    case SQLITE_DONE:
        break;
    default:
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    // The metadata table names the model the store was made for; the model
    // has no entities, so there is nothing else to create.
    sqlite3_stmt *stmt = nullptr;
    const char *create = "CREATE TABLE IF NOT EXISTS Z_METADATA (Z_VERSION INTEGER PRIMARY KEY, Z_MODEL TEXT)";
    char *message = nullptr;
    if (sqlite3_exec(db, create, nullptr, nullptr, &message) != SQLITE_OK
        || sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO Z_METADATA (Z_VERSION, Z_MODEL) VALUES (1, ?1)", -1, &stmt,
                              nullptr)
            != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
        sqlite3_free(message);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return false;
    }
    const QByteArray model = m_modelName.toUtf8();
    sqlite3_bind_text(stmt, 1, model.constData(), int(model.size()), SQLITE_TRANSIENT);
    const int step = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (step != SQLITE_DONE) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    return true;
}

bool PersistentStore::save(QString *error)
{
    if (!m_db) {
        if (error)
            *error = QStringLiteral("store is not open");
        return false;
    }
    m_changes = false;
    return true;
}
