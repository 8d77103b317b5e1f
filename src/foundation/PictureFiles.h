#pragma once
#include <QPixmap>
#include <QString>

// The dish pictures the menus read from the configuration folder, decoded
// once and handed out again while the file stays the same: both menus draw
// their tiles afresh after every change of the cart and at every keystroke
// of their searches.
namespace PictureFiles {

// The picture in the file at path; a null pixmap when the path is empty or
// the file is missing or no picture. A decoded picture is kept (up to 64 MB
// in all) and handed out again while its file keeps its size and time.
QPixmap read(const QString &path);
// Forgets the kept pictures (measurements of a first showing).
void clearCache();

} // namespace PictureFiles
