#pragma once
#include <QPixmap>
#include <QString>

// The cover screen's picture, kept decoded beside its file.
//
// The picture ("VORN_首页.jpg" from the server, as large as the screen)
// fills the cover screen. Decoding the JPEG took a quarter of the start-up;
// the decoded picture is therefore kept, its pixels as they stand, in the
// caches folder (3 MB for a 1024 x 768 picture), and read back at the next
// start in one go. The copy names the file it was made from by its size and
// time of change: after a sync brings a new picture, its first showing
// decodes it and makes a new copy.
namespace CoverPicture {

// The picture of the file at path: read from the copy when it is current,
// else decoded, and the copy made once the screen is drawn. A null pixmap
// when the file does not decode.
QPixmap load(const QString &path);

// Where the copy of the picture is kept.
QString copyPath();

} // namespace CoverPicture
