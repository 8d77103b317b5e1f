/*
 * Turns a UTF-8 JSON source document into a restaurant folder for the simulator.
 * readSourceDocument parses the source. writeSampleRestaurant then draws one picture for each
 * distinct picture name the dishes carry, records each picture's written byte size in
 * "item_pic_list", draws the cover picture, and last writes the base-data file through
 * encodeBaseDataFile. The base-data file is written only after every picture it lists is on disk.
 * Any failure stops the run at once and reports one reason through the optional error pointer.
 */
#include "SampleRestaurant.h"

#include "DishPicture.h"
#include "platform/AppFolders.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace possimgen {

namespace {
// Every caller may pass a null error pointer; the text is then dropped.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// A drawn picture below this byte count stops the build with an error.
constexpr int MIN_PICTURE_BYTES = 4001;
} // namespace

QByteArray encodeBaseDataFile(const QJsonObject &document)
{
    QByteArray utf8 = QJsonDocument(document).toJson(QJsonDocument::Indented);
    // Indented output ends its lines with bare LF. JSON writes newlines inside strings as the
    // escape \n, so this replacement touches only the line breaks between members.
    utf8.replace("\n", "\r\n");
    return platform::encodeGb18030(QString::fromUtf8(utf8));
}

QJsonObject readSourceDocument(const QString &sourcePath, QString *error)
{
    QFile file(sourcePath);
    // An unreadable file and a non-object document both give an empty object, which
    // writeSampleRestaurant treats as failure.
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("cannot read %1").arg(sourcePath));
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        setError(error, QStringLiteral("%1 is not a JSON object: %2").arg(sourcePath, parseError.errorString()));
        return {};
    }
    return document.object();
}

bool writeSampleRestaurant(const QString &sourcePath, const QString &outDir, QString *error)
{
    QJsonObject document = readSourceDocument(sourcePath, error);
    // Emptiness is the failure signal, so a source that is just {} also ends the build here.
    if (document.isEmpty())
        return false;
    if (!QDir().mkpath(outDir)) {
        setError(error, QStringLiteral("cannot create %1").arg(outDir));
        return false;
    }
    const QDir dir(outDir);

    // The size passed back through written is the drawn byte count, which becomes pic_size in the
    // list entry.
    auto writePicture = [&](const QString &name, const QString &caption, QSize size, qint64 *written) {
        // Names rejected as more than one path component are refused before anything is drawn or
        // written.
        if (!platform::isSinglePathComponent(name)) {
            setError(error, QStringLiteral("picture name %1 is not a file name").arg(name));
            return false;
        }
        const QByteArray bytes = drawDishPicture(caption, name, size);
        if (bytes.size() < MIN_PICTURE_BYTES) {
            setError(error, QStringLiteral("picture %1 has only %2 bytes").arg(name).arg(bytes.size()));
            return false;
        }
        if (!platform::writeFileAtomically(dir.filePath(name), bytes)) {
            setError(error, QStringLiteral("cannot write %1").arg(dir.filePath(name)));
            return false;
        }
        *written = bytes.size();
        return true;
    };

    QJsonArray pictureList;
    // A dish code filed in two kinds names its pictures twice; the server
    // lists each picture once.
    QSet<QString> drawn;
    const QJsonArray items = document.value(QStringLiteral("item_list")).toArray();
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        const QString code = item.value(QStringLiteral("no")).toString();
        const QString name = item.value(QStringLiteral("name")).toString();
        // A dish may carry a horizontal 480x360 picture and a vertical 360x480 picture; "h" or "v"
        // is stored as pic_type.
        const struct { const char *key; QSize size; const char *kind; } sides[] = {
            {"horizontal_picture", QSize(480, 360), "h"},
            {"vertical_picture", QSize(360, 480), "v"},
        };
        for (const auto &side : sides) {
            const QString pictureName = item.value(QLatin1String(side.key)).toString();
            // A name already drawn, from any dish or side, is skipped. Its single list entry
            // therefore carries the code of the first dish that named it.
            if (pictureName.isEmpty() || drawn.contains(pictureName))
                continue;
            drawn.insert(pictureName);
            qint64 size = 0;
            if (!writePicture(pictureName, name, side.size, &size))
                return false;
            QJsonObject entry;
            entry.insert(QStringLiteral("item_no"), code);
            entry.insert(QStringLiteral("pic_name"), pictureName);
            // pic_size is sent as text, for example "5123", not as a JSON number.
            entry.insert(QStringLiteral("pic_size"), QString::number(size));
            entry.insert(QStringLiteral("pic_type"), QLatin1String(side.kind));
            pictureList.append(entry);
        }
    }
    qint64 homeSize = 0;
    // The cover picture is drawn after the dishes and gets no item_pic_list entry.
    if (!writePicture(HOME_PICTURE, QStringLiteral("青禾小馆"), QSize(1024, 768), &homeSize))
        return false;

    // This replaces any item_pic_list the source document already held.
    document.insert(QStringLiteral("item_pic_list"), pictureList);
    if (!platform::writeFileAtomically(dir.filePath(BASE_DATA_FILE), encodeBaseDataFile(document))) {
        setError(error, QStringLiteral("cannot write %1").arg(dir.filePath(BASE_DATA_FILE)));
        return false;
    }
    return true;
}

} // namespace possimgen
