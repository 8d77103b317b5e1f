/*
 * Stores each account's bytes as a base64 string under the account's key in one JSON object file.
 * Every call reads the whole file, changes that object in memory and writes it back whole through
 * writeFileAtomically, readable and writable by the owner only. A missing, unreadable or
 * non-object file reads as no items, so add and update then start from an empty object.
 */
#include "platform/SecureStore.h"

#include "platform/AppFolders.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform {

namespace {
QJsonObject readItems()
{
    QFile file(SecureStore::filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    // Invalid JSON or a top-level array counts as no items, and the next write replaces it.
    return doc.isObject() ? doc.object() : QJsonObject();
}

bool writeItems(const QJsonObject &items)
{
    return writeFileAtomically(SecureStore::filePath(), QJsonDocument(items).toJson(QJsonDocument::Compact),
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
} // namespace

QString SecureStore::filePath()
{
    return AppFolders::dataRoot() + QStringLiteral("/keychain.json");
}

bool SecureStore::add(const QString &account, const QByteArray &data)
{
    QJsonObject items = readItems();
    if (items.contains(account))
        return false;
    // Base64 output is plain ASCII, so Latin-1 carries it unchanged.
    items.insert(account, QString::fromLatin1(data.toBase64()));
    return writeItems(items);
}

bool SecureStore::update(const QString &account, const QByteArray &data)
{
    QJsonObject items = readItems();
    items.insert(account, QString::fromLatin1(data.toBase64()));
    return writeItems(items);
}

std::optional<QByteArray> SecureStore::copy(const QString &account)
{
    const QJsonObject items = readItems();
    const auto it = items.constFind(account);
    // A value that is not a string reads as absent, not as empty data.
    if (it == items.constEnd() || !it->isString())
        return std::nullopt;
    return QByteArray::fromBase64(it->toString().toLatin1());
}

bool SecureStore::remove(const QString &account)
{
    QJsonObject items = readItems();
    // Nothing is written when the account is missing, so the file is left untouched.
    if (!items.contains(account))
        return false;
    items.remove(account);
    return writeItems(items);
}

} // namespace platform
