#pragma once
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <utility>

#include "platform/Alert.h"

class QObject;
class QWidget;
namespace platform {
class ProgressOverlay;
}

// The application's toolbox: alerts and the progress overlay, named values,
// text, number, colour and layout tools, the server address, the working
// folders, local text files and the request body and file name. Everything
// is class-level; call on the main thread.
//
// Number <-> text conversions here always use the C locale ("12.5", never
// "12,5"), whatever locale the application set.
class MenuTools
{
public:
    MenuTools() = default;
    virtual ~MenuTools() = default;
    virtual void init() {}
    static constexpr const char *TAG = "MenuTools";

    // ---- Alerts, progress overlay, named values ----------------------------

    // The shared notice: title "通知", one button "好". The screen argument is
    // not used (may be null).
    static void showAlertView(const QObject *screen, const QString &message);
    // The same notice; delegate (may be empty) learns of the tap on "好"
    // (button index 0). Returns the alert, whose tag the caller may set.
    static platform::AlertView *showAlertDialog(const QObject *screen, const QString &msg,
                                                platform::Alerts::Done delegate = {});

    // Puts a new progress overlay over view and remembers it as hud (an
    // overlay remembered before stays on its view).
    static void showWaitingDialog(QWidget *view, bool animated, const QString &info);
    // Sets the remembered overlay's text; nothing without one.
    static void setWiatingDialogMsg(const QString &text);
    // Removes the remembered overlay and forgets it; nothing without one.
    static void closeWaitingDialog();
    static platform::ProgressOverlay *hud();
    static void setHud(platform::ProgressOverlay *overlay);

    // Named values handed from one screen to another ("is_open_self").
    static void setCustomValue(const QString &name, const QString &value);
    // A copy of the dictionary; starts with the one entry "" -> "".
    static QMap<QString, QString> getCustomValue();
    static QMap<QString, QString> customDictionary();
    static void setCustomDictionary(const QMap<QString, QString> &dictionary);

    // ---- Layout scale factors ----------------------------------------------

    // Main window width / 1024 and height / 768 (1 on the 1024 x 768 design),
    // read once from the main window's logical size (platform::ScreenHost).
    static float scaleX();
    static float scaleY();
    // Tests: the size the factors are read from; they are read again from
    // it on next use. An empty function returns to the main window.
    static void setScaleSource(std::function<QSizeF()> source);

    // ---- Texts --------------------------------------------------------------

    // Display width: 2 for a character whose UTF-8 form has 3 bytes (Chinese
    // characters, full-width forms), 1 for any other.
    static int stringLength(const QString &text);
    // Pads text with the first character of oneStr (" " when empty) on the
    // left when leftOrRight is "LEFT" (any case), else on the right, to
    // allLength positions; cuts it (stringBySubString from 1) when it is as
    // wide or wider. allLength < 1 returns the text unchanged.
    static QString stringComplete(const QString &text, int allLength, const QString &oneStr,
                                  const QString &leftOrRight);
    // A name inside a text whose numbers must all show (a customer type's
    // name before its count): a name of more than longest characters keeps
    // its first longest - 1 and ends in "…" ("成人长…").
    static QString shortName(const QString &name, qsizetype longest);
    // The characters whose last position lies in [beginIndex, beginIndex +
    // count) (positions from 1), blanks trimmed from both ends.
    static QString stringBySubString(const QString &text, int beginIndex, int count);
    // True when the pattern matches the whole text; \d means an ASCII digit.
    static bool checkRegex(const QString &text, const QString &pattern);
    static bool onlyInputTheNumber(const QString &text);          // [0-9.]*
    static bool onlyInputTheNumberAndLetter(const QString &text); // [0-9.A-Za-z]*
    static QString base64Encode(const QString &text);
    // CR LF pairs removed, then strict Base64; the empty text when the run is
    // not Base64 or the bytes are not UTF-8.
    static QString base64Decode(const QString &text);
    // Removes CR LF, LF, tab, the escaped "\r\n" and LF CR, in that order.
    static QString clearJsonErrWorld(const QString &text);
    // One character of "345689" + "A".."Z", uniformly.
    static QString randomStr();

    // ---- Numbers ----------------------------------------------------------

    static constexpr float kTolerance = 0.0005f;
    // 0 when |a - b| < 0.0005 (single precision), 1 when a is greater, else -1
    // (also when either is not a number).
    static int isFloat(float a, float b);
    // "%.0f" when the remainder of x by 1 is within 0.0005, else "%.1f".
    static QString showNumStr(float x);
    // "%.0f" when the remainder of x by 1 is within 0.0005, else "%.2f".
    static QString showMoneyStr(float x);
    // Leading blanks skipped, the longest leading decimal number read, 0 when
    // there is none; the empty text gives 0.
    static float str2Float(const QString &text, float defVal = 0.0f);
    // Removes every trailing zero after the point, then a trailing point
    // ("2.000000" -> "2", "1.50" -> "1.5"); a text without "." is unchanged.
    static QString quxiaoshudianhoudeling(const QString &text);
    // The default text of a float: printf "%g" (precision 6), then ".0"
    // appended when that has no '.', 'e' or 'n' (38 -> "38.0", 12.345678 ->
    // "12.3457", 1234567 -> "1.23457e+06").
    static QString floatStr(float value);
    // printf-style formatting of one number in the C locale ("%f", "%.2f").
    static QString formatNumber(const char *format, double value);

    // ---- Colours ----------------------------------------------------------

    // Arguments red, blue, green, alpha (hexadecimal texts, in that order);
    // defaultValue when any does not read as a hexadecimal number.
    static QColor colorFrom(const QString &strR, const QString &strB, const QString &strG,
                            const QString &strA, const QColor &defaultValue);
    // A text AARRGGBB; defaultValue when a part does not read.
    static QColor colorFrom(const QString &argb, const QColor &defaultValue);

    // ---- Server address ---------------------------------------------------

    // Stored address ":" stored port; the stored default address
    // (Constance::SYS_DEF_REALIP) is replaced by the fixed host name.
    static QString getTotalIP();
    // The same text as getTotalIP (the function port is in no address).
    static QString getTotalIPFuncPort();
    // The host name that stands for the default address, and the host of
    // the upgrade page: settings with built-in defaults.
    static inline const QString SETTING_FIXED_HOST = QStringLiteral("FixedServerHost");
    static inline const QString SETTING_UPGRADE_HOST = QStringLiteral("UpgradeHost");
    static QString fixedHostName();
    static QString upgradeHostName();

    // ---- Working folders (under the documents root, each ending in "/",
    // created when missing) ---------------------------------------------------

    static QString getFuncDataDir();
    static QString getBaseDataDir();
    static QString getConfigDir();
    static void getUpLoadDir();
    static QString getDownLoadDir();
    // folder + name when name (from the server or the base data) is a single
    // path component; the empty text otherwise.
    static QString joinFileName(const QString &folder, const QString &name);

    // ---- Files --------------------------------------------------------------

    // Writes contents to path atomically, replacing a file there. Returns
    // whether it was written (callers may ignore it).
    static bool writerDataToFile(const QString &path, const QByteArray &contents);
    // The whole GB 18030 file; the empty text when missing, unreadable or not
    // valid GB 18030.
    static QString readTxtToString(const QString &path);
    // The file's CR LF lines, blanks trimmed; empty ones skipped but counted
    // in the index. Both callbacks run before the call returns.
    static void readTxtFile(const QString &path, const std::function<void(int index, const QString &line)> &readLind,
                            const std::function<void()> &finash);
    static void readTxtFile(const QString &path, const std::function<void(const QStringList &lines)> &finash);
    static void readTxtLines(const QString &path, const std::function<void(const QStringList &lines)> &finash);

    // ---- Request text -----------------------------------------------------

    // A value as it stands between the quotes of a request line: '"', '\\'
    // and control characters escaped (\n, \r, \t, the others as \u00XX), and
    // U+0085, U+2028 and U+2029 as \u0085, \u2028, \u2029; any other
    // character unchanged. Every request builder puts its values through it.
    static QString jsonEscape(const QString &value);
    // jsonEscape(value) between double quotes.
    static QString jsonValue(const QString &value);
    // A value line: indent blanks, "key":"value" and a comma unless last.
    static QString valueLine(int indent, const QString &key, const QString &value, bool last = false);

    // The request body: each line in GB 18030 followed by CR LF. Logs the
    // lines (secrets masked) and calls success with the body, or failed when
    // there are no lines. Exactly one callback runs, before the call returns.
    static void makeData(const QStringList &lines, const std::function<void()> &failed,
                         const std::function<void(const QByteArray &body)> &success);
    // operation "_" time "yyyyMMddHHmmssSSS" "_" stored device number ".TXT".
    static QString makeFileName(const QString &operation);
    // The current time "HH:mm:ss" (the order-ticket number).
    static QString getSendPaperNo();

    // ---- Version and upgrade ----------------------------------------------

    // The application's version and build number.
    static std::pair<QString, QString> getAppVersionInfo();
    // "http://" upgrade host ":88/Moudle/DownloadiPa.html?ipaType=zvtp_v1.0.781".
    static QUrl upgradePageUrl();
    // Opens the upgrade page in the system browser.
    static void downLoadNewVersion();

    // The QR code of text with qrImageName drawn in its centre when such a
    // picture exists; a null picture for no text.
    static QImage createQRForString(const QString &text, const QString &qrImageName = QString());
};
