#pragma once
#include <QString>

// The device's settings as one record, read from the settings store when it
// is constructed. Never cached: build a fresh one where a setting is needed.
// The first construction on a new device writes the default settings.
class SysSetting
{
public:
    SysSetting();
    virtual ~SysSetting() = default;

    bool isNotFirstUse = true;
    QString sysIP;
    QString sysPort;
    QString sysTableNo;
    bool sysPayFirst = false;
    bool sysWaiterLogin = true;
    bool sysUseMoney = true;
    bool sysUseWX = true;
    bool sysUseZFB = true;
    int sysDataType = 1;
    QString sysWaiterLoginCode;
    QString sysDevNo;
    bool isSysInit = true;
    bool isAutoKT = false;

    // Fills the fields from the store; on a new device ("SysInit" not true)
    // first writes the defaults and marks the store initialised.
    virtual void loadSysConfig();
    // Writes the twelve stored fields (never ISFIRSTUSE, "SysInit" or
    // SYS_FUNC_PORT).
    virtual void saveSysConfig();
    // Same as initSysConfig.
    virtual void clearSysConfig();
    // Sets the fields to their defaults (isSysInit unchanged) and saves.
    virtual void initSysConfig();
};
