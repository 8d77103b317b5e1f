#pragma once
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QString>

// The dish pictures the menus read from the configuration folder, decoded
// once and handed out again while the file stays the same: both menus draw
// their tiles afresh after every change of the cart and at every keystroke
// of their searches. One store for both menus; the page-mode menu also
// keeps here what its prefetch decoded on a worker thread.
namespace PictureFiles {

// The picture in the file at path; a null pixmap when the path is empty or
// the file is missing or no picture. A decoded picture is kept (up to 64 MB
// in all) and handed out again while its file keeps its size and time.
QPixmap read(const QString &path);
// The kept picture of the file at path while the file is as info found it
// (same size, same time); a null pixmap otherwise.
QPixmap kept(const QString &path, const QFileInfo &info);
// Keeps a picture decoded elsewhere for the file as info found it.
void keep(const QString &path, const QFileInfo &info, const QPixmap &picture);
// The picture in the file, turned as the file says; a null image when it
// holds none. Safe on any thread (read and kept are for the main thread).
QImage decode(const QString &path);
// Forgets the kept pictures (measurements of a first showing).
void clearCache();

} // namespace PictureFiles
