#pragma once
#include <QString>

struct sqlite3;

// The application's persistent store: one SQLite database file holding the
// (empty) object model "kitora_pad1_2". Opening it creates the file when it
// is missing; nothing in the application writes objects to it.
class PersistentStore
{
public:
    PersistentStore(const QString &path, const QString &modelName);
    ~PersistentStore();
    PersistentStore(const PersistentStore &) = delete;
    PersistentStore &operator=(const PersistentStore &) = delete;

    // Opens (creating when missing) the database and records the model in
    // its metadata table; a store whose metadata names a model is opened
    // without a write. On failure error holds the store's own message.
    bool open(QString *error);
    bool isOpen() const { return m_db != nullptr; }
    // Pending changes: none, as no object is ever inserted.
    bool hasChanges() const { return m_changes; }
    bool save(QString *error);

    QString path() const { return m_path; }
    QString modelName() const { return m_modelName; }

private:
    QString m_path;
    QString m_modelName;
    sqlite3 *m_db = nullptr;
    bool m_changes = false;
};
