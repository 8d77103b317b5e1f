#pragma once
#include <QImage>

// The set-meal cells' own pictures, drawn rather than shipped as files.
namespace PackageImages {
// The mark on a chosen item: a white tick on a red disc.
QImage selectedMark();
// The round plus and minus of the quantity buttons.
QImage plusPicture();
QImage minusPicture();
} // namespace PackageImages
