#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/Screen.h"

// The application's vocabulary: settings keys, server defaults, request
// words, file names, patterns and codes, plus the few process-wide
// variables that several screens share. Everything is class-level; the
// variables live for the process and are never persisted here (a screen
// that changes one that mirrors a setting writes the store itself).
class Constance
{
public:
    Constance() = default;
    virtual ~Constance() = default;
    virtual void init() {}

    // Settings keys: each equals its own name.
    static inline const QString ISFIRSTUSE = QStringLiteral("ISFIRSTUSE");
    static inline const QString SYS_IP = QStringLiteral("SYS_IP");
    static inline const QString SYS_PORT = QStringLiteral("SYS_PORT");
    static inline const QString SYS_FUNC_PORT = QStringLiteral("SYS_FUNC_PORT");
    static inline const QString SYS_DEVNO = QStringLiteral("SYS_DEVNO");
    static inline const QString SYS_FIXTAB = QStringLiteral("SYS_FIXTAB");
    static inline const QString SYS_WAITERLOGIN = QStringLiteral("SYS_WAITERLOGIN");
    static inline const QString SYS_PAYFIRST = QStringLiteral("SYS_PAYFIRST");
    static inline const QString SYS_USE_MONEY = QStringLiteral("SYS_USE_MONEY");
    static inline const QString SYS_USE_ZFB = QStringLiteral("SYS_USE_ZFB");
    static inline const QString SYS_AUTO_KT = QStringLiteral("SYS_AUTO_KT");
    static inline const QString SYS_USE_WX = QStringLiteral("SYS_USE_WX");
    static inline const QString SYS_DATA_TYPE = QStringLiteral("SYS_DATA_TYPE");
    static inline const QString SYS_WAITER_CODE = QStringLiteral("SYS_WAITER_CODE");

    // Server defaults. SYS_DEF_IP is the default address as the user types
    // and sees it, SYS_DEF_REALIP the form stored in its place.
    static inline const QString SYS_DEF_SHOWIP = QStringLiteral("192.168.X.X");
    static inline const QString SYS_DEF_IP = QStringLiteral("192.168.1.100");
    static inline const QString SYS_DEF_REALIP = QStringLiteral("203.0.113.10");
    static inline const QString SYS_DEF_PORT = QStringLiteral("36006");

    // Data-type codes.
    static constexpr int SYS_DATA_BL = 1;
    static constexpr int SYS_DATA_T12 = 2;
    static constexpr int SYS_DATA_T15 = 3;

    // Request-header words and download kinds.
    static inline const QString NET_ACTION = QStringLiteral("action");
    static inline const QString NET_FILENAME = QStringLiteral("filename");
    static inline const QString NET_ACTION_DOWN = QStringLiteral("downfile");
    static inline const QString NET_ACTION_UP = QStringLiteral("upfile");
    static inline const QString NET_ACTION_ADMINDL = QStringLiteral("userdl");
    static inline const QString NET_ACTION_UPDATEBD = QStringLiteral("updateBaseData");
    static inline const QString DOWN_FILE_COVER_MP4 = QStringLiteral("VORN_HomeVideo.mp4");
    static inline const QString DOWN_FILE_BASEDATA = QStringLiteral("basedata");
    static inline const QString DOWN_FILE_CONFIG = QStringLiteral("config");
    static inline const QString DOWN_FILE_TSLOG = QStringLiteral("tslog");
    static inline const QString DOWN_FILE_FUNC = QStringLiteral("function");
    static inline const QString DOWN_FILE_NAME_CONFIG = QStringLiteral("config.dat");
    static inline const QString E_MMYDPX = QStringLiteral("MMSelectItemList.plist");

    // Other texts.
    static inline const QString SYS_DEV_TYPE = QStringLiteral("IPAD");
    static inline const QString SYS_CONFIG_NAME = QStringLiteral("AppMenuConfig.archive");
    static inline const QString TAG_SENDPAPER_SUCC = QStringLiteral("点菜成功");
    static inline const QString RULE_COMPLETE_LEFT = QStringLiteral("LEFT");
    static inline const QString RULE_COMPLETE_RIGHT = QStringLiteral("RIGHT");
    // "JSON": the reply body of a request text is the answer itself.
    static inline const QString NETSENDMODE = QStringLiteral("JSON");

    // Validation patterns, matched against the whole text by
    // MenuTools::checkRegex (which reads \d as an ASCII digit).
    static inline const QString RULE_PATTERN_IP = QStringLiteral(
        "\\b((?!\\d\\d\\d)\\d+|1\\d\\d|2[0-4]\\d|25[0-5])\\.((?!\\d\\d\\d)\\d+|1\\d\\d|2[0-4]\\d|25[0-5])\\."
        "((?!\\d\\d\\d)\\d+|1\\d\\d|2[0-4]\\d|25[0-5])\\.((?!\\d\\d\\d)\\d+|1\\d\\d|2[0-4]\\d|25[0-5])\\b");
    static inline const QString RULE_PATTERN_PORT = QStringLiteral(
        "^([0-9]|[1-9]\\d|[1-9]\\d{2}|[1-9]\\d{3}|[1-5]\\d{4}|6[0-4]\\d{3}|65[0-4]\\d{2}|655[0-2]\\d|6553[0-5])$");
    static inline const QString RULE_PATTERN_NUM = QStringLiteral("^[0-9]\\d*([.][1-9])?$");
    static inline const QString RULE_PATTERN_DEVNO = QStringLiteral("^[0-9]*$");

    // Base-data table file names.
    static inline const QString E_JCSJ = QStringLiteral("基础数据.txt");
    static inline const QString E_CP = QStringLiteral("菜品表.txt");
    static inline const QString E_BFMC = QStringLiteral("包房名称表.txt");
    static inline const QString E_CPLB = QStringLiteral("菜品类别表.txt");
    static inline const QString E_CPTC = QStringLiteral("菜品套餐表.txt");
    static inline const QString E_CPTCNR = QStringLiteral("菜品套餐内容表.txt");
    static inline const QString E_JDMC = QStringLiteral("酒店名称表.txt");
    static inline const QString E_KHYQ = QStringLiteral("客户要求表.txt");
    static inline const QString E_QCFS = QStringLiteral("起菜方式表.txt");
    static inline const QString E_TCYY = QStringLiteral("退菜理由表.txt");
    static inline const QString E_LSCLB = QStringLiteral("临时菜类别表.txt");
    static inline const QString E_ZCYY = QStringLiteral("赠菜原因表.txt");
    static inline const QString E_WEBDATA = QStringLiteral("E_WEBDATA");
    static inline const QString E_CPLBFZ = QStringLiteral("菜品类别分组表.txt");
    static inline const QString E_CPLBFZNR = QStringLiteral("菜品类别分组内容表.txt");
    static inline const QString E_BFFZ = QStringLiteral("包房分组表.txt");
    static inline const QString E_BFFZNR = QStringLiteral("包房分组内容表.txt");
    static inline const QString E_FBZT = QStringLiteral("包房状态表.txt");
    static inline const QString E_CPZT = QStringLiteral("菜品状态表.txt");
    static inline const QString E_CPGG = QStringLiteral("菜品规格表.txt");
    static inline const QString E_KHYQLB = QStringLiteral("客户要求类别表.txt");
    static inline const QString E_LSCPB = QStringLiteral("临时菜品表.txt");
    static inline const QString E_SJCPB = QStringLiteral("时价菜品表.txt");
    static inline const QString E_CPZFB = QStringLiteral("菜品做法表.txt");
    static inline const QString E_LYB = QStringLiteral("理由表.txt");
    static inline const QString E_CPMSB = QStringLiteral("菜品描述表.txt");

    // Error and result codes.
    static constexpr int ERROR_CODE_9001 = 9001;
    static constexpr int ERROR_CODE_9002 = 9002;
    static constexpr int ERROR_CODE_9003 = 9003;
    static constexpr int ERROR_CODE_9004 = 9004;
    static constexpr int RESULT_CODE_YES = 1;
    static constexpr int RESULT_CODE_NO = 0;

    // The text encoding of request texts, data files and base-data tables:
    // the tablet platform's identifier of GB 18030-2000. The bytes are made
    // and read by platform::encodeGb18030 / decodeGb18030.
    static constexpr unsigned long CHARSET_GB18030 = 0x80000632UL;

    // Function codes of the waiter main screen's list, in display order.
    static inline const QStringList WAITER_FUNC_T12{
        QStringLiteral("KT"),          QStringLiteral("DC"),         QStringLiteral("ZDCX"),
        QStringLiteral("donateOrder"), QStringLiteral("TD"),         QStringLiteral("SwitchTable"),
        QStringLiteral("PrintTable"),  QStringLiteral("QiCai"),      QStringLiteral("BFZT")};

    // Process-wide variables (main thread only).
    static inline bool HASYDPX = true;
    static inline QString LAST_SELLOUT_LIMIT_TIME;
    static inline int NOW_BASE_DATA_DOWNLOAD_COUNT = 0;
    static inline QString OLD_BASE_DATA_VERSION;
    static inline QString NOW_BASE_DATA_VERSION;
    static inline bool BASE_DATA_USING = false;
    // The cover screen last presented by the settings screen or a base-data
    // sync. The screen host owns screens, so this only follows it.
    static inline QPointer<platform::Screen> usingCoverViewCtl;
    static inline bool QUICK_PLUS = false;
    static inline bool MENU_MODE = true;
    static inline bool SOME_MODE = true;
    static inline bool HideClickButton = false;
    static inline int NOW_PAGE = 0;
    static inline int NOW_Controller = 0;

    static void setHASYDPX(bool value) { HASYDPX = value; }
    static void setLAST_SELLOUT_LIMIT_TIME(const QString &value) { LAST_SELLOUT_LIMIT_TIME = value; }
    static void setNOW_BASE_DATA_DOWNLOAD_COUNT(int value) { NOW_BASE_DATA_DOWNLOAD_COUNT = value; }
    static void setOLD_BASE_DATA_VERSION(const QString &value) { OLD_BASE_DATA_VERSION = value; }
    static void setNOW_BASE_DATA_VERSION(const QString &value) { NOW_BASE_DATA_VERSION = value; }
    static void setBASE_DATA_USING(bool value) { BASE_DATA_USING = value; }
    static void setUsingCoverViewCtl(platform::Screen *screen) { usingCoverViewCtl = screen; }
    static void setQUICK_PLUS(bool value) { QUICK_PLUS = value; }
    static void setMENU_MODE(bool value) { MENU_MODE = value; }
    static void setSOME_MODE(bool value) { SOME_MODE = value; }
    static void setHideClickButton(bool value) { HideClickButton = value; }
    static void setNOW_PAGE(int value) { NOW_PAGE = value; }
    static void setNOW_Controller(int value) { NOW_Controller = value; }
};
