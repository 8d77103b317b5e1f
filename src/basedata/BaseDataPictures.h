#pragma once
#include <QString>
#include <optional>

class MenuData;

// The dish pictures in the configuration folder: their local names, the
// size check of the sync, and the resized copies the menu screens show.
class BaseDataPictures
{
public:
    // The cover screen's picture, fetched by every sync besides the dishes'.
    static inline const QString HOME_PICTURE = QStringLiteral("VORN_首页.jpg");

    // The local file name of a picture: every "JPG" turned into "jpg". The
    // dishes carry their picture names in this form, so a picture the server
    // lists as "1014.JPG" is stored as "1014.jpg"; the server is still asked
    // for the name it listed.
    static QString localName(const QString &picName);

    // The size of the file at path in bytes; nothing when it is missing or
    // cannot be read.
    static std::optional<qint64> fileSize(const QString &path);

    // A stored picture is current when its size is within 2 bytes of the
    // size the picture list declares.
    static bool isCurrent(qint64 actualSize, const QString &declaredSize);

    // Writes the resized pictures into configDir after a sync: for every
    // page tile with a picture and at least 100 points high, the dish's
    // picture scaled to the tile as name + ".jpg" (JPEG quality 0.5); then for
    // every dish of the catalogue the 80 x 80 thumbnail "ff" + name + ".jpg"
    // of that tile picture. Names that are not a single file name (a dish
    // name with "/", a picture name "../x") are passed over.
    static void makeDishPictures(const MenuData &menuData, const QString &configDir);
};
