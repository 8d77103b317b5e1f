/*
 * Gathers app-wide helpers: alerts and a progress overlay, a shared name-to-value map, and layout
 * scale factors against a 1024 by 768 base. It also measures, cuts and pads texts by width, parses
 * and formats numbers in the C locale, and reads colours from hex text. It builds the server
 * address, working folders, GB 18030 text files and request bodies that are logged masked. Shared
 * state lives in function-local statics: the current overlay, the value map and the scale base,
 * which is read once and kept until setScaleSource resets it. Texts are measured in display width,
 * where a character with a three-byte UTF-8 form counts 2 and any other counts 1. stringComplete,
 * stringBySubString and the one-text colorFrom all work in that unit.
 */
#include "foundation/MenuTools.h"

#include "foundation/Constance.h"
#include "foundation/DeviceClock.h"
#include "foundation/LogFile.h"
#include "foundation/Preference.h"
#include "foundation/QRCodePicture.h"
#include "platform/AppFolders.h"
#include "platform/ProgressOverlay.h"
#include "platform/Screen.h"
#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale.h>
#include <optional>

namespace {

// ---- Class-level state ----------------------------------------------------

QPointer<platform::ProgressOverlay> &hudOverlay()
{
    // A weak pointer: once the overlay object is destroyed, hud() and setWiatingDialogMsg see null
    // rather than a dangling overlay.
    static QPointer<platform::ProgressOverlay> overlay;
    return overlay;
}

QMap<QString, QString> &customValues()
{
    // Starts with one entry under the empty name. setCustomDictionary replaces the whole map, that
    // entry included.
    static QMap<QString, QString> values{{QString(), QString()}};
    return values;
}

struct ScaleState
{
    std::function<QSizeF()> source;
    // Empty until scaleBase first runs. setScaleSource clears it so the next call reads the new
    // source.
    std::optional<QSizeF> size; // read once, then fixed
};

ScaleState &scaleState()
{
    static ScaleState state;
    return state;
}

QSizeF scaleBase()
{
    ScaleState &state = scaleState();
    // Without a source, the host window's size at the first call is used. A window resized later
    // does not change scaleX or scaleY.
    if (!state.size) {
        if (state.source)
            state.size = state.source();
        else
            state.size = QSizeF(platform::ScreenHost::window()->size());
    }
    return *state.size;
}

// ---- Characters -------------------------------------------------------------

// The code points of a text; a lone surrogate stands as itself.
QList<char32_t> codePoints(const QString &text)
{
    QList<char32_t> points;
    points.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high surrogate followed by a low one becomes one code point: D83D DE00 yields 0x1F600.
        // An unpaired surrogate passes through as its own value.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            points.append(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            points.append(c.unicode());
        }
    }
    return points;
}

// 2 for a character whose UTF-8 form has three bytes, 1 for any other.
int displayWidth(char32_t point)
{
    // Three-byte UTF-8 covers U+0800 to U+FFFF minus the surrogate range. So 'A' and U+00E9 count
    // 1, U+4E2D counts 2, and a point above U+FFFF counts 1.
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    return (point >= 0x0800 && point <= 0xFFFF && !surrogate) ? 2 : 1;
}

// Built point by point: QString::fromUcs4 reads a leading U+FEFF as a byte
// order mark and drops it.
QString fromCodePoints(const QList<char32_t> &points)
{
    QString text;
    text.reserve(points.size());
    for (char32_t point : points) {
        // Points above U+FFFF go back in as a surrogate pair, which inverts codePoints.
        if (QChar::requiresSurrogates(point)) {
            text.append(QChar(QChar::highSurrogate(point)));
            text.append(QChar(QChar::lowSurrogate(point)));
        } else {
            text.append(QChar(char16_t(point)));
        }
    }
    return text;
}

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only the space character is trimmed. Tabs and other white space stay, unlike with
    // QString::trimmed.
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

// ---- Numbers --------------------------------------------------------------

// A hexadecimal integer: optional sign, then one or more hex digits, nothing else.
std::optional<long long> readHex(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // A lone sign or an empty text is refused.
    if (i >= text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        if (value < (1LL << 40)) // anything larger is far out of range anyway
            value = value * 16 + digit;
    }
    // For example, "-1A" gives -26, while "0x1A" fails because 'x' is not a hex digit.
    return negative ? -value : value;
}

locale_t cLocale()
{
    // Made once and shared by str2Float and formatNumber, so number text never depends on the
    // process locale.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

// ---- Folders --------------------------------------------------------------

QString workingFolder(const char *name)
{
    // Each call rebuilds the path under the documents root and makes the folder when it is
    // missing. The result ends with '/'.
    const QString path = platform::AppFolders::documentsRoot() + QStringLiteral("/vornelix/app_menu/")
                         + QLatin1String(name) + QLatin1Char('/');
    if (!QFileInfo::exists(path))
        QDir().mkpath(path);
    return path;
}

// text in GB 18030. The converter refuses a whole text for one character it
// has no form for (a few private-use code points), which would drop a request
// line; then each character is encoded alone and a refused one becomes "?".
QByteArray gbBytes(const QString &text)
{
    QByteArray bytes = platform::encodeGb18030(text);
    // An empty result for a non-empty text means the converter refused the text.
    if (!bytes.isEmpty() || text.isEmpty())
        return bytes;
    for (char32_t point : codePoints(text)) {
        const QByteArray one = platform::encodeGb18030(fromCodePoints({point}));
        bytes += one.isEmpty() ? QByteArray("?") : one;
    }
    return bytes;
}

QString readGbText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // A file that cannot be opened and bytes that do not decode as GB 18030 both give the empty
    // text.
    return platform::decodeGb18030(file.readAll()).value_or(QString());
}

} // namespace

// ---- Alerts, progress overlay, named values --------------------------------

void MenuTools::showAlertView(const QObject *, const QString &message)
{
    // The object argument is ignored, and so is the dialog that showAlertDialog returns.
    showAlertDialog(nullptr, message);
}

platform::AlertView *MenuTools::showAlertDialog(const QObject *, const QString &msg, platform::Alerts::Done delegate)
{
    platform::AlertSpec spec;
    spec.title = QStringLiteral("通知");
    spec.message = msg;
    spec.cancelButton = QStringLiteral("好");
    // A single-button notice. delegate is passed through to Alerts::show unchanged.
    return platform::Alerts::show(spec, std::move(delegate));
}

void MenuTools::showWaitingDialog(QWidget *view, bool animated, const QString &info)
{
    // Without a view, the overlay covers the host window. Only the overlay shown last is
    // remembered, so closeWaitingDialog and setWiatingDialogMsg act on that one.
    QWidget *target = view ? view : platform::ScreenHost::window();
    hudOverlay() = platform::ProgressOverlay::showOver(target, info, animated);
}

void MenuTools::setWiatingDialogMsg(const QString &text)
{
    if (hudOverlay())
        hudOverlay()->setText(text);
}

void MenuTools::closeWaitingDialog()
{
    // The shared pointer is cleared before remove() runs, so hud() is already null during removal.
    if (QPointer<platform::ProgressOverlay> overlay = hudOverlay()) {
        hudOverlay() = nullptr;
        overlay->remove();
    }
}

platform::ProgressOverlay *MenuTools::hud()
{
    return hudOverlay();
}

void MenuTools::setHud(platform::ProgressOverlay *overlay)
{
    hudOverlay() = overlay;
}

void MenuTools::setCustomValue(const QString &name, const QString &value)
{
    customValues().insert(name, value);
}

QMap<QString, QString> MenuTools::getCustomValue()
{
    // Returns a copy of the map; changing it leaves the shared map as it is.
    return customValues();
}

QMap<QString, QString> MenuTools::customDictionary()
{
    return customValues();
}

void MenuTools::setCustomDictionary(const QMap<QString, QString> &dictionary)
{
    customValues() = dictionary;
}

// ---- Layout scale factors ---------------------------------------------------

float MenuTools::scaleX()
{
    // A base width of 2048 gives 2.0, and a base of exactly 1024 by 768 gives 1.0 on both axes.
    return float(scaleBase().width()) / 1024.0f;
}

float MenuTools::scaleY()
{
    return float(scaleBase().height()) / 768.0f;
}

void MenuTools::setScaleSource(std::function<QSizeF()> source)
{
    scaleState().source = std::move(source);
    scaleState().size.reset();
}

// ---- Texts ------------------------------------------------------------------

int MenuTools::stringLength(const QString &text)
{
    // For example, "ab" followed by U+4E2D gives 1 + 1 + 2 = 4.
    int width = 0;
    for (char32_t point : codePoints(text))
        width += displayWidth(point);
    return width;
}

QString MenuTools::shortName(const QString &name, qsizetype longest)
{
    // Counts UTF-16 units, not display width. With longest 4, "abcdef" becomes "abc…". When the
    // cut would split a surrogate pair, its high half is left out too, leaving one unit fewer
    // before the ellipsis.
    if (longest < 1 || name.size() <= longest)
        return name;
    qsizetype kept = longest - 1;
    if (kept > 0 && name.at(kept - 1).isHighSurrogate())
        --kept;
    return name.left(kept) + QChar(0x2026);
}

QString MenuTools::stringComplete(const QString &text, int allLength, const QString &oneStr, const QString &leftOrRight)
{
    if (allLength < 1)
        return text;
    const int width = stringLength(text);
    // A text already as wide as allLength, or wider, is cut to that width instead of padded.
    if (width >= allLength)
        return stringBySubString(text, 1, allLength);
    QString fill = QStringLiteral(" ");
    // Only the first code point of oneStr is used, once per missing width unit, whatever its own
    // width. Padding "ab" to 5 with U+4E2D therefore adds three of it.
    if (!oneStr.isEmpty())
        fill = fromCodePoints({codePoints(oneStr).first()});
    // Any value other than "left", in any case, pads on the right.
    const bool left = leftOrRight.toUpper() == QLatin1String("LEFT");
    QString result = text;
    for (int i = 0; i < allLength - width; ++i) {
        if (left)
            result.prepend(fill);
        else
            result.append(fill);
    }
    return result;
}

QString MenuTools::stringBySubString(const QString &text, int beginIndex, int count)
{
    if (text.isEmpty())
        return QString();
    // beginIndex is a 1-based width position. A character is kept when the running width after it
    // equals b, or lies above b and below e. For "a", U+4E2D, "b" (running widths 1, 3, 4),
    // beginIndex 1 and count 2 keep 'a' and stop at the second character, since 3 reaches e = 3.
    const long long b = beginIndex;
    const long long e = b + count;
    long long p = 0;
    QList<char32_t> taken;
    for (char32_t point : codePoints(text)) {
        p += displayWidth(point);
        if (p == b)
            taken.append(point);
        else if (p < b)
            continue;
        else if (p >= e)
            break;
        else
            taken.append(point);
    }
    // The kept piece is trimmed of spaces at both ends, so it can come out narrower than count.
    return trimBlanks(fromCodePoints(taken));
}

bool MenuTools::checkRegex(const QString &text, const QString &pattern)
{
    // Without Unicode properties, \d, \w and \b are ASCII-only, as digits in
    // addresses, ports and numbers must be.
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
    if (!re.isValid())
        return false;
    return re.match(text).hasMatch();
}

bool MenuTools::onlyInputTheNumber(const QString &text)
{
    // Digits and points in any number and order pass, so "1.2.3" and the empty text are accepted.
    return checkRegex(text, QStringLiteral("[0-9.]*"));
}

bool MenuTools::onlyInputTheNumberAndLetter(const QString &text)
{
    return checkRegex(text, QStringLiteral("[0-9.A-Za-z]*"));
}

QString MenuTools::base64Encode(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString MenuTools::base64Decode(const QString &text)
{
    // CRLF pairs are dropped before decoding. Any character above ASCII, any Base64 error or bytes
    // that are not UTF-8 give the empty text.
    const QString joined = text.split(QStringLiteral("\r\n")).join(QString());
    for (QChar c : joined) {
        if (c.unicode() > 127)
            return QString();
    }
    const auto decoded = QByteArray::fromBase64Encoding(joined.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return QString();
    return platform::decodeUtf8(*decoded).value_or(QString());
}

QString MenuTools::clearJsonErrWorld(const QString &text)
{
    QString out = text;
    // CRLF goes first as a pair. The later removals also drop the four-character escape text of a
    // CRLF. A lone carriage return with no line feed after it stays.
    out.remove(QStringLiteral("\r\n"));
    out.remove(QLatin1Char('\n'));
    out.remove(QLatin1Char('\t'));
    out.remove(QStringLiteral("\\r\\n"));
    out.remove(QStringLiteral("\n\r"));
    return out;
}

QString MenuTools::randomStr()
{
    static const QString alphabet = QStringLiteral("345689ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // One character, drawn uniformly from the 32 in alphabet.
    return alphabet.at(QRandomGenerator::global()->bounded(alphabet.size()));
}

// ---- Numbers ----------------------------------------------------------------

int MenuTools::isFloat(float a, float b)
{
    const float d = a - b;
    // A NaN difference counts as less (-1); a difference within kTolerance counts as equal (0).
    if (std::isnan(d))
        return -1;
    if (std::fabs(d) < kTolerance)
        return 0;
    return d > 0.0f ? 1 : -1;
}

QString MenuTools::showNumStr(float x)
{
    // fmod keeps the sign, so fabs lets -3.0 count as whole: 3.0 shows "3" and 2.5 shows "2.5".
    const bool whole = std::fabs(std::fmod(x, 1.0f)) < kTolerance;
    return formatNumber(whole ? "%.0f" : "%.1f", double(x));
}

QString MenuTools::showMoneyStr(float x)
{
    const bool whole = std::fabs(std::fmod(x, 1.0f)) < kTolerance;
    // For example, 12.5 gives "12.50" and 12.0 gives "12".
    return formatNumber(whole ? "%.0f" : "%.2f", double(x));
}

float MenuTools::str2Float(const QString &text, float)
{
    if (text.isEmpty())
        return 0.0f;
    // Reads like strtof but only from ASCII: leading white space, a sign, digits with at most one
    // point, then an exponent only when a digit follows the 'e'. " -1.5e3kg" gives -1500, "1.5e"
    // gives 1.5, and "." or "abc" give 0. The second argument is not used.
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    // The longest beginning that reads as a decimal number (ASCII only).
    QByteArray number;
    auto digitAt = [&](qsizetype k) {
        return k < text.size() && text.at(k).unicode() >= '0' && text.at(k).unicode() <= '9';
    };
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        number += char(text.at(i++).unicode());
    int digits = 0;
    while (digitAt(i)) {
        number += char(text.at(i++).unicode());
        ++digits;
    }
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        number += '.';
        ++i;
        while (digitAt(i)) {
            number += char(text.at(i++).unicode());
            ++digits;
        }
    }
    // A sign or point with no digit is not a number, so 0 is returned before strtof_l sees it.
    if (digits == 0)
        return 0.0f;
    if (i < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        qsizetype k = i + 1;
        QByteArray exponent = "e";
        if (k < text.size() && (text.at(k) == QLatin1Char('+') || text.at(k) == QLatin1Char('-')))
            exponent += char(text.at(k++).unicode());
        if (digitAt(k)) {
            while (digitAt(k))
                exponent += char(text.at(k++).unicode());
            number += exponent;
        }
    }
    // Read in the C locale, so '.' is the point whatever the process locale is. Text after the
    // collected piece is ignored.
    return strtof_l(number.constData(), nullptr, cLocale());
}

QString MenuTools::quxiaoshudianhoudeling(const QString &text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return text;
    // Only a plain decimal part is trimmed: the zeros of an exponent
    // ("1.5e+10") belong to the number.
    for (qsizetype i = point + 1; i < text.size(); ++i) {
        if (text.at(i).unicode() < '0' || text.at(i).unicode() > '9')
            return text;
    }
    QString out = text;
    // "12.500" becomes "12.5" and "12.000" becomes "12"; a text without a point stays as it is.
    while (out.endsWith(QLatin1Char('0')))
        out.chop(1);
    if (out.endsWith(QLatin1Char('.')))
        out.chop(1);
    return out;
}

QString MenuTools::floatStr(float value)
{
    QString text = formatNumber("%g", double(value));
    // %g prints 3.0 as "3", which gets ".0" appended. "0.5" and "1e+10" already carry a point or
    // an exponent, and "nan" or "inf" contain 'n' and are left alone.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

QString MenuTools::formatNumber(const char *format, double value)
{
    // The C locale for this thread only, whatever the process locale is.
    const locale_t previous = uselocale(cLocale());
    // snprintf reports the full length even when it had to cut, so the length used below is capped
    // at the buffer.
    char buffer[512];
    const int length = std::snprintf(buffer, sizeof buffer, format, value);
    // The thread's previous locale is restored before either return.
    uselocale(previous);
    if (length < 0)
        return QString();
    return QString::fromLatin1(buffer, qMin<qsizetype>(length, qsizetype(sizeof buffer) - 1));
}

// ---- Colours ----------------------------------------------------------------

QColor MenuTools::colorFrom(const QString &strR, const QString &strB, const QString &strG, const QString &strA,
                            const QColor &defaultValue)
{
    // The texts are hex in the parameter order red, blue, green, alpha. Each value is divided by
    // 255, so "80" gives about 0.502. Any unreadable part returns defaultValue.
    const auto r = readHex(strR);
    const auto b = readHex(strB);
    const auto g = readHex(strG);
    const auto a = readHex(strA);
    if (!r || !g || !b || !a)
        return defaultValue;
    return QColor::fromRgbF(float(*r) / 255.0f, float(*g) / 255.0f, float(*b) / 255.0f, float(*a) / 255.0f);
}

QColor MenuTools::colorFrom(const QString &argb, const QColor &defaultValue)
{
    // Width positions 1-2, 3-4, 5-6 and 7-8 hold alpha, red, green and blue, so "FF336699" gives
    // alpha FF, red 33, green 66 and blue 99.
    const auto a = readHex(stringBySubString(argb, 1, 2));
    const auto r = readHex(stringBySubString(argb, 3, 2));
    const auto g = readHex(stringBySubString(argb, 5, 2));
    const auto b = readHex(stringBySubString(argb, 7, 2));
    if (!r || !g || !b || !a)
        return defaultValue;
    return QColor::fromRgbF(float(*r) / 255.0f, float(*g) / 255.0f, float(*b) / 255.0f, float(*a) / 255.0f);
}

// ---- Server address -------------------------------------------------------

QString MenuTools::fixedHostName()
{
    return Preference::getInfoStr(SETTING_FIXED_HOST, QStringLiteral("pos.vornelix.example"));
}

QString MenuTools::upgradeHostName()
{
    return Preference::getInfoStr(SETTING_UPGRADE_HOST, QStringLiteral("download.vornelix.example"));
}

QString MenuTools::getTotalIP()
{
    QString address = Preference::getInfoStr(Constance::SYS_IP);
    // When the stored address equals Constance::SYS_DEF_REALIP, the fixed host name is used
    // instead. The stored port follows a ':', even when it is empty.
    if (address == Constance::SYS_DEF_REALIP)
        address = fixedHostName();
    return address + QLatin1Char(':') + Preference::getInfoStr(Constance::SYS_PORT);
}

QString MenuTools::getTotalIPFuncPort()
{
    return getTotalIP();
}

// ---- Working folders ----------------------------------------------------------

QString MenuTools::getFuncDataDir() { return workingFolder("function"); }
QString MenuTools::getBaseDataDir() { return workingFolder("basedata"); }
QString MenuTools::getConfigDir() { return workingFolder("config"); }
// Only makes sure the upload folder exists; no path is returned.
void MenuTools::getUpLoadDir() { workingFolder("upload"); }
QString MenuTools::getDownLoadDir() { return workingFolder("download"); }

QString MenuTools::joinFileName(const QString &folder, const QString &name)
{
    // A name that platform::isSinglePathComponent refuses gives the empty text instead of a path.
    if (!platform::isSinglePathComponent(name))
        return QString();
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// ---- Files --------------------------------------------------------------------

bool MenuTools::writerDataToFile(const QString &path, const QByteArray &contents)
{
    return platform::writeFileAtomically(path, contents);
}

QString MenuTools::readTxtToString(const QString &path)
{
    return readGbText(path);
}

void MenuTools::readTxtFile(const QString &path, const std::function<void(int, const QString &)> &readLind,
                            const std::function<void()> &finash)
{
    // Lines are split at CRLF only. The index passed to readLind is the line's position in the
    // file with blank lines counted, so skipped blank lines leave gaps.
    const QStringList pieces = readGbText(path).split(QStringLiteral("\r\n"));
    for (int i = 0; i < pieces.size(); ++i) {
        const QString line = trimBlanks(pieces.at(i));
        if (!line.isEmpty() && readLind)
            readLind(i, line);
    }
    if (finash)
        finash();
}

void MenuTools::readTxtFile(const QString &path, const std::function<void(const QStringList &)> &finash)
{
    QStringList lines;
    // Collects the non-blank lines and hands them over once at the end; the inner call gets no
    // finish callback.
    readTxtFile(
        path, [&lines](int, const QString &line) { lines.append(line); }, {});
    if (finash)
        finash(lines);
}

void MenuTools::readTxtLines(const QString &path, const std::function<void(const QStringList &)> &finash)
{
    readTxtFile(path, finash);
}

// ---- Request text -------------------------------------------------------------

QString MenuTools::jsonEscape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        switch (c.unicode()) {
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            // Below U+0020, and the characters that Unicode counts as line
            // ends (NEL, LS, PS): a reader that splits lines by Unicode's
            // rules must not see a line end inside a value.
            if (c.unicode() < 0x20 || c.unicode() == 0x85 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

QString MenuTools::jsonValue(const QString &value)
{
    return QLatin1Char('"') + jsonEscape(value) + QLatin1Char('"');
}

QString MenuTools::valueLine(int indent, const QString &key, const QString &value, bool last)
{
    // valueLine(2, "a", "b", false) gives two spaces, then "a":"b" with a trailing comma. A
    // negative indent counts as 0.
    QString line(qMax(indent, 0), QLatin1Char(' '));
    line += jsonValue(key) + QLatin1Char(':') + jsonValue(value);
    if (!last)
        line += QLatin1Char(',');
    return line;
}

void MenuTools::makeData(const QStringList &lines, const std::function<void()> &failed,
                         const std::function<void(const QByteArray &)> &success)
{
    // The entries go to the day log in one append.
    QStringList logged;
    logged.reserve(lines.size() + 2);
    // The log gets an opening marker, one masked copy per line, and a closing marker only when a
    // body was built. The body itself carries the lines unmasked.
    logged << QStringLiteral("222222222222222222222222222222222开始进入请求阶段");
    QByteArray body;
    for (const QString &line : lines) {
        logged << QStringLiteral("，。，。，。，。，。，。，。。，。开始进入请求阶段") + LogFile::masked(line);
        // Each line is sent in GB 18030 with a CRLF. gbBytes gives bytes for any non-empty text,
        // so body is empty only when lines is empty.
        body += gbBytes(line + QStringLiteral("\r\n"));
    }
    if (body.isEmpty()) {
        LogFile::writeLogs(LogFile::folderPath(), logged);
        if (failed)
            failed();
        return;
    }
    logged << QStringLiteral("滚蛋草成功了。。。");
    LogFile::writeLogs(LogFile::folderPath(), logged);
    if (success)
        success(body);
}

QString MenuTools::makeFileName(const QString &operation)
{
    // The stamp runs from the year down to the milliseconds in the C locale. The device number
    // from preferences comes last, before ".TXT".
    const QString stamp = QLocale::c().toString(DeviceClock::now(), QStringLiteral("yyyyMMddHHmmsszzz"));
    return operation + QLatin1Char('_') + stamp + QLatin1Char('_') + Preference::getInfoStr(Constance::SYS_DEVNO)
           + QStringLiteral(".TXT");
}

QString MenuTools::getSendPaperNo()
{
    return QLocale::c().toString(DeviceClock::now(), QStringLiteral("HH:mm:ss"));
}

// ---- Version and upgrade ----------------------------------------------------

std::pair<QString, QString> MenuTools::getAppVersionInfo()
{
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral("1.0");
    // The second item is a fixed build number. An application without a version string reports
    // "1.0".
    return {version, QStringLiteral("781")};
}

QUrl MenuTools::upgradePageUrl()
{
    return QUrl(QStringLiteral("http://") + upgradeHostName()
                + QStringLiteral(":88/Moudle/DownloadiPa.html?ipaType=zvtp_v1.0.781"));
}

void MenuTools::downLoadNewVersion()
{
    const QUrl url = upgradePageUrl();
    // The page opens only when the assembled URL is valid and has a host, so an empty upgrade host
    // opens nothing.
    if (url.isValid() && !url.host().isEmpty())
        QDesktopServices::openUrl(url);
}

QImage MenuTools::createQRForString(const QString &text, const QString &qrImageName)
{
    return QRCodePicture::createQRForString(text, qrImageName);
}
