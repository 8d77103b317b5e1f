#pragma once
#include <QString>

// The device's secure items (platform::SecureStore): at most one item per
// key, its value the UTF-8 bytes of a text.
class VornsKeyChainHelper
{
public:
    VornsKeyChainHelper() = default;
    virtual ~VornsKeyChainHelper() = default;
    virtual void init() {}

    // Replaces the item of the key with value. A refusal of the store is
    // not reported (the next check makes a new tag and tries again).
    static void save(const QString &value, const QString &key);
    // The item's text, untrimmed; the empty text when there is no item or
    // its bytes are not UTF-8.
    static QString load(const QString &key);

    // Keychain key of the device tag.
    static inline const QString DEV_TAG = QStringLiteral("DEV_TAG");
    static inline const QString STOREID = QStringLiteral("STOREID");

    // Makes sure a usable device tag exists: when the stored tag, trimmed,
    // has fewer than 10 characters, stores a new one of ten random
    // characters. A tag of ten or more characters is left as stored.
    // With trim false the stored text is counted untrimmed (the reader of
    // the configuration file does so). Returns the tag as stored afterwards.
    static QString ensureDeviceTag(bool trim = true);

    // The request identity: `code` (the device number as stored) and
    // `machine_no` (the stored tag filled on the left with "0" to 10
    // positions, or cut to 10). Read afresh on every call.
    static QString requestCode();
    static QString requestMachineNo();
};
