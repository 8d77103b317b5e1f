#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace possimgen {

// The name under which the POS server hands out the base data.
inline const QString BASE_DATA_FILE = QStringLiteral("基础数据.txt");
// The cover picture that every sync fetches besides the dish pictures.
inline const QString HOME_PICTURE = QStringLiteral("VORN_首页.jpg");

// A base-data document as the POS server writes it: GB 18030, one member per
// line with CR LF line breaks (the reader removes them before parsing).
QByteArray encodeBaseDataFile(const QJsonObject &document);

// Builds the sample restaurant into outDir from the UTF-8 source document:
// draws a picture for every dish picture name the dishes carry (named as the
// dish names it, so "1014.JPG" stays upper case on the server; a name carried
// twice is drawn and listed once), draws the
// cover picture, then writes "基础数据.txt" whose "item_pic_list" gives each
// picture's real size. Returns false with a reason when anything fails.
// Needs a QGuiApplication.
bool writeSampleRestaurant(const QString &sourcePath, const QString &outDir, QString *error = nullptr);

// Reads a UTF-8 JSON object file (the sample's source); empty on failure.
QJsonObject readSourceDocument(const QString &sourcePath, QString *error = nullptr);

} // namespace possimgen
