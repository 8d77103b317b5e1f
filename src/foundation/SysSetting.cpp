/*
 * Holds the device settings as plain fields backed by the Preference store. The constructor seeds
 * a few defaults, then loadSysConfig reads every field from the store. On a store without the
 * "SysInit" mark, loadSysConfig first runs initSysConfig. saveSysConfig writes twelve fields.
 * initSysConfig resets them to defaults and saves at once, so a reset lasts. Edits to the fields
 * stay in memory until saveSysConfig is called.
 */
#include "foundation/SysSetting.h"

#include "foundation/Constance.h"
#include "foundation/Preference.h"

namespace {
const QString kSysInit = QStringLiteral("SysInit");
}

SysSetting::SysSetting()
    : sysIP(Constance::SYS_DEF_SHOWIP)
    , sysPort(Constance::SYS_DEF_PORT)
    , sysDataType(Constance::SYS_DATA_BL)
{
    // Loading here means each new instance reflects the store as it is at construction.
    loadSysConfig();
}

void SysSetting::loadSysConfig()
{
    // isNotFirstUse is only read from the store; saveSysConfig never writes it, and initSysConfig
    // clears it in memory only.
    isNotFirstUse = Preference::getInfoBool(Constance::ISFIRSTUSE);
    isSysInit = Preference::getInfoBool(kSysInit);
    if (!isSysInit) {
        // A new device: write every default once, then mark the store.
        initSysConfig();
        // The mark is committed only after initSysConfig has saved the defaults. Every later
        // construction therefore skips the reset and keeps the stored values.
        Preference::commitInfo(kSysInit, true);
    }
    // These reads run even right after initialisation, so the fields always come from the store
    // rather than from initSysConfig's assignments.
    sysIP = Preference::getInfoStr(Constance::SYS_IP);
    sysPort = Preference::getInfoStr(Constance::SYS_PORT);
    sysTableNo = Preference::getInfoStr(Constance::SYS_FIXTAB);
    sysPayFirst = Preference::getInfoBool(Constance::SYS_PAYFIRST);
    sysWaiterLogin = Preference::getInfoBool(Constance::SYS_WAITERLOGIN);
    sysUseMoney = Preference::getInfoBool(Constance::SYS_USE_MONEY);
    sysUseWX = Preference::getInfoBool(Constance::SYS_USE_WX);
    sysUseZFB = Preference::getInfoBool(Constance::SYS_USE_ZFB);
    sysDataType = Preference::getInfoInt(Constance::SYS_DATA_TYPE);
    sysWaiterLoginCode = Preference::getInfoStr(Constance::SYS_WAITER_CODE);
    sysDevNo = Preference::getInfoStr(Constance::SYS_DEVNO);
    isAutoKT = Preference::getInfoBool(Constance::SYS_AUTO_KT);
}

void SysSetting::saveSysConfig()
{
    Preference::commitInfo(Constance::SYS_IP, sysIP);
    Preference::commitInfo(Constance::SYS_PORT, sysPort);
    Preference::commitInfo(Constance::SYS_FIXTAB, sysTableNo);
    Preference::commitInfo(Constance::SYS_PAYFIRST, sysPayFirst);
    Preference::commitInfo(Constance::SYS_WAITERLOGIN, sysWaiterLogin);
    Preference::commitInfo(Constance::SYS_USE_MONEY, sysUseMoney);
    Preference::commitInfo(Constance::SYS_USE_WX, sysUseWX);
    Preference::commitInfo(Constance::SYS_USE_ZFB, sysUseZFB);
    Preference::commitInfo(Constance::SYS_DATA_TYPE, sysDataType);
    Preference::commitInfo(Constance::SYS_WAITER_CODE, sysWaiterLoginCode);
    Preference::commitInfo(Constance::SYS_DEVNO, sysDevNo);
    Preference::commitInfo(Constance::SYS_AUTO_KT, isAutoKT);
}

void SysSetting::clearSysConfig()
{
    // isSysInit stays true both here and in the store; only the stored values go back to their
    // defaults.
    initSysConfig();
}

void SysSetting::initSysConfig()
{
    isNotFirstUse = false;
    sysIP = Constance::SYS_DEF_SHOWIP;
    sysPort = Constance::SYS_DEF_PORT;
    sysTableNo.clear();
    sysPayFirst = false;
    sysWaiterLogin = true;
    sysUseMoney = true;
    sysUseWX = true;
    sysUseZFB = true;
    sysDataType = Constance::SYS_DATA_BL;
    sysWaiterLoginCode.clear();
    sysDevNo.clear();
    isAutoKT = false;
    // Without this save, the next construction would reload the old values and undo the reset.
    saveSysConfig();
}
