#pragma once
#include <QPixmap>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class FoodItem;
class QThreadPool;

// The pictures the page-mode menu takes from the application's resources:
// "image_error.png" (the shared one of BundleImages) and, drawn in code,
// "redtwo.png", "clickFeesImage.png",
// "clickFeesImageChange.png", "clickFeesImage_.png", "customTabback.png",
// "floatingcellImage.png", "floatingcellImage_.png", "customfeesdel1.png",
// "customsave2.png", "ArrowButton.png", "RadioSelected.png", "RadioSelect.png",
// "MultiSelected.png", "MultiSelect.png", "ReturnButton.png", "lssc01.png",
// "lssc0102.png", "curvy-drop-shadow-bottom.png", "selected-ribbon.png",
// "cardview-socialbox-background.png", "pagesettingtopimage111.png",
// "aButton77.png", "aButton33.png", and the main screen's own buttons
// ("mmBackButton.png", "mmDirectoryButton.png", "mmCartButton.png",
// "mmMemberHeader.png"). Each is drawn once and kept.
namespace MenuModeImages {

// The picture of that name (".png" may be left out); a null pixmap for a
// name the menu does not know.
QPixmap named(const QString &name);

// The picture in the file at path, from the dish pictures' one store
// (foundation/PictureFiles: decoded once, kept while its file keeps its size
// and time); a null pixmap when the path is empty or the file is missing or
// no picture.
QPixmap readPicture(const QString &path);
// Forgets the kept pictures, decoded and scaled (measurements of a first
// showing).
void clearPictureCache();

// A picture scaled smoothly to size (aspect ratio not kept), kept per
// picture and size: a page shown again draws its tiles without scaling
// them anew.
QPixmap scaledPicture(const QPixmap &picture, QSize size);
// The size at which a view of size bounds shows a picture of size picture
// with its aspect ratio kept (MMImageView's ScaleAspectFit).
QSize fittedSize(QSize picture, QSize bounds);

// One picture a page will show: the files that may hold it, the first that
// decodes wins (as readPicture is asked for them in turn), and the size of
// the view that shows it fitted.
struct PictureRequest
{
    QStringList candidates;
    QSize viewSize;
};
// Decodes and scales pictures on a worker thread before they are shown
// (the pages beside the one on display): they are then kept as readPicture
// and scaledPicture would keep them, so the page is drawn at once. Pictures
// already kept or asked for are passed over.
void prefetchPictures(const QList<PictureRequest> &requests);
// Passes over the asked pictures whose decoding has not started (the menu
// closes, or another page is shown and asks for its own neighbours).
void cancelPrefetch();
// Waits until the asked pictures are kept or passed over (benchmarks and tests).
void waitForPrefetch();
// The prefetch's one worker thread (tests keep it busy to see what is
// passed over).
QThreadPool &prefetchThread();
// Whether the picture of the file at path is kept decoded, as the file
// stands (tests).
bool isPictureKept(const QString &path);
// The pictures of the page about to be shown, decoded and scaled side by
// side on the worker threads that are free, and kept before this returns:
// its tiles then find them. The prefetch asked for before is passed over
// where it has not started, and waited for where it has.
void preparePictures(const QList<PictureRequest> &requests);
// The same, with "image_error.png" in place of a null pixmap.
QPixmap dishPicture(const QString &path);

// The dish's thumbnail as the picture load writes it: "ff" + name + ".jpg"
// in the configuration folder; "" when that is no single file name.
QString thumbnailPath(const FoodItem &dish);

} // namespace MenuModeImages
