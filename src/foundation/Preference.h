#pragma once
#include <QString>

// Typed access to the settings store (platform::SettingsStore). Every write
// is flushed at once; nothing caches a value read here.
class Preference
{
public:
    Preference() = default;
    virtual ~Preference() = default;
    virtual void init() {}

    static void commitInfo(const QString &key, const QString &valueStr);
    // A literal text is a text, never a Boolean.
    static void commitInfo(const QString &key, const char *valueStr);
    static void commitInfo(const QString &key, int valueInt);
    static void commitInfo(const QString &key, bool valueBool);
    static void commitInfo(const QString &key, float valueFloat);

    // 0 when the key is absent.
    static int getInfoInt(const QString &key);
    // The empty text when the key is absent.
    static QString getInfoStr(const QString &key);
    // false when the key is absent.
    static bool getInfoBool(const QString &key);
    // defaultValue when the key is absent.
    static QString getInfoStr(const QString &key, const QString &defaultValue);
    // defValFloat when the stored number (0 when absent) is zero of either
    // sign or not a number; any other value, infinities included, as stored.
    static float getInfo(const QString &key, float defValFloat);
};
