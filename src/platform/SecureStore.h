#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// Stand-in for the keychain's generic-password items: one file of items in
// the application's data folder, readable by the owner only (0600), kept
// apart from the settings so that clearing the settings keeps the items.
class SecureStore
{
public:
    static QString filePath();

    // Adds an item; fails when an item of that account already exists.
    static bool add(const QString &account, const QByteArray &data);
    // Adds the item or replaces its data, in one atomic write of the file:
    // a stop at any moment leaves the old item or the new one, never none.
    static bool update(const QString &account, const QByteArray &data);
    static std::optional<QByteArray> copy(const QString &account);
    // Deletes the item; false when there was none.
    static bool remove(const QString &account);
};

} // namespace platform
