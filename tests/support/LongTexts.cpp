/*
 * Makes base data whose names are all stretched to a fixed length and loads it for screen tests.
 * longText cuts or pads one string. longTextBaseData applies it to the named fields of the listed
 * arrays in a copy of the sample. loadBaseData clears the shared data holder, stores and loads the
 * document, then builds the dish pictures that depend on the loaded names.
 */
#include "support/LongTexts.h"

#include "support/ServerSample.h"

#include "basedata/BaseDataPictures.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace testsupport {

// start is cut to length, then filler characters are added in a cycle counted from the filler's
// first character. For start "AB", length 5 and filler "xy", the result is "ABxyx".
QString longText(const QString &start, int length, const QString &fill)
{
    // Characters of the width of the names around them, none of them a
    // digit, a blank or a sign the screens read.
    static const QString chinese = QStringLiteral("长名称之特别说明文字");
    const QString &filler = fill.isEmpty() ? chinese : fill;
    QString text = start.left(length);
    for (qsizetype i = 0; text.size() < length; ++i)
        text += filler.at(i % filler.size());
    return text;
}

QJsonObject longTextBaseData(const QJsonObject &sample, int length, const QString &filler)
{
    // The lists and their fields that hold names.
    static const QList<std::pair<QString, QStringList>> named = {
        {QStringLiteral("desk_state_list"), {QStringLiteral("name")}},
        {QStringLiteral("desk_group_list"), {QStringLiteral("name")}},
        {QStringLiteral("desk_name_list"), {QStringLiteral("name")}},
        {QStringLiteral("kind_group_list"), {QStringLiteral("name"), QStringLiteral("other_name")}},
        {QStringLiteral("kind_list"), {QStringLiteral("name"), QStringLiteral("other_name")}},
        {QStringLiteral("request_kind_list"), {QStringLiteral("name")}},
        {QStringLiteral("request_list"), {QStringLiteral("name")}},
        {QStringLiteral("up_item_mode_list"), {QStringLiteral("name")}},
        {QStringLiteral("customer_type_list"), {QStringLiteral("name")}},
        {QStringLiteral("item_list"), {QStringLiteral("name"), QStringLiteral("other_name"), QStringLiteral("unit")}},
        {QStringLiteral("item_spec_list"), {QStringLiteral("unit_name")}},
        {QStringLiteral("package_detail_list"), {QStringLiteral("unit_name")}},
        {QStringLiteral("package_group_list"), {QStringLiteral("package_group_name")}},
        {QStringLiteral("reason_free_list"), {QStringLiteral("name")}},
        {QStringLiteral("reason_cancel_list"), {QStringLiteral("name")}},
    };
    // Works on a copy. A listed array absent from the sample is inserted as an empty array.
    QJsonObject document = sample;
    for (const auto &[list, fields] : named) {
        QJsonArray rows = document.value(list).toArray();
        // Each edited entry is written back through the reference into rows, and rows then
        // replaces the list in the document.
        for (QJsonValueRef row : rows) {
            QJsonObject entry = row.toObject();
            for (const QString &field : fields) {
                QString value = entry.value(field).toString();
                // Every dish gets an other name, so that each screen shows one.
                if (value.isEmpty() && list == QLatin1String("item_list") && field == QLatin1String("other_name"))
                    value = QStringLiteral("又名") + entry.value(QStringLiteral("name")).toString();
                // Fields that are empty or absent stay as they are, so no name appears where the
                // sample had none.
                if (!value.isEmpty())
                    entry.insert(field, longText(value, length, filler));
            }
            row = entry;
        }
        document.insert(list, rows);
    }
    return document;
}

void loadBaseData(const QJsonObject &document)
{
    // Cleared first so nothing of the earlier data outlives the load.
    MenuData::sharedInstance().clear();
    // A fatal failure in storing or loading returns from here before the pictures are made.
    ASSERT_NO_FATAL_FAILURE(
        storeAndLoadBaseData(QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact))));
    // The tiles' pictures and the thumbnails go by the dishes' names.
    BaseDataPictures::makeDishPictures(MenuData::sharedInstance(), MenuTools::getConfigDir());
}

} // namespace testsupport
