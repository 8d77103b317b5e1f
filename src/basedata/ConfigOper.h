#pragma once
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// Holder of the configuration: the picture list, the hidden kinds and dishes
// and a device-tag field. A new holder is empty and reads nothing; the
// configuration file is read only by loadConfig.
class ConfigOper
{
public:
    QList<QJsonObject> pic_info; // picture entries ("pic_name", "pic_size", ...)
    QStringList hideKind;        // kind codes to hide
    QStringList hideItem;        // dish codes to hide
    QString devTag;

    // Reads "config.dat" from the configuration folder: GB 18030 text holding
    // Base64 (lines may be broken with CR LF) of a UTF-8 JSON object. Makes
    // sure the device has a tag, replaces hideKind and hideItem, and appends
    // the file's pictures and the cover picture to pic_info. False, with
    // nothing changed, when there is no file or it does not hold such an
    // object.
    bool loadConfig();
};

using ConfigOperPtr = std::shared_ptr<ConfigOper>;
