/*
 * Reads and writes UTF-8 text items in the platform secure store and builds the device tag and
 * request identity from them. ensureDeviceTag replaces a stored tag shorter than ten user-visible
 * characters with one of ten random pieces.
 */
#include "foundation/VornsKeyChainHelper.h"

#include "foundation/MenuTools.h"
#include "foundation/SysSetting.h"
#include "platform/SecureStore.h"
#include "platform/TextCodec.h"

#include <QTextBoundaryFinder>

namespace {

// User-perceived characters (grapheme clusters), not code units.
int characterCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // Counts the boundaries after the start. So "ab" counts 2, and a character made of several
    // code points counts 1.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

} // namespace

void VornsKeyChainHelper::save(const QString &value, const QString &key)
{
    platform::SecureStore::update(key, value.toUtf8());
}

QString VornsKeyChainHelper::load(const QString &key)
{
    const std::optional<QByteArray> data = platform::SecureStore::copy(key);
    if (!data || data->isEmpty())
        return QString();
    return platform::decodeUtf8(*data).value_or(QString());
}

QString VornsKeyChainHelper::ensureDeviceTag(bool trim)
{
    const QString stored = load(DEV_TAG);
    const QString counted = trim ? stored.trimmed() : stored;
    if (characterCount(counted) >= 10)
        return stored;
    QString tag;
    for (int i = 0; i < 10; ++i)
        tag += MenuTools::randomStr();
    save(tag, DEV_TAG);
    // Reads the tag back instead of returning it, so the result is what the store holds: empty if
    // the save was refused.
    return load(DEV_TAG);
}

QString VornsKeyChainHelper::requestCode()
{
    return SysSetting().sysDevNo;
}

QString VornsKeyChainHelper::requestMachineNo()
{
    return MenuTools::stringComplete(load(DEV_TAG), 10, QStringLiteral("0"), QStringLiteral("LEFT"));
}
