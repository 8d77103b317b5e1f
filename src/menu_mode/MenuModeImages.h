#pragma once
#include <QPixmap>
#include <QString>

class FoodItem;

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

// The picture in the file at path; a null pixmap when the path is empty or
// the file is missing or no picture. A decoded picture is kept (up to 64 MB
// in all) and handed out again while its file keeps its size and time.
QPixmap readPicture(const QString &path);
// Forgets the kept pictures (measurements of a first showing).
void clearPictureCache();
// The same, with "image_error.png" in place of a null pixmap.
QPixmap dishPicture(const QString &path);

// The dish's thumbnail as the picture load writes it: "ff" + name + ".jpg"
// in the configuration folder; "" when that is no single file name.
QString thumbnailPath(const FoodItem &dish);

} // namespace MenuModeImages
