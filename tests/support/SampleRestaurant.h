#pragma once
#include <QString>

class MenuData;

namespace testsupport {

// The generated sample restaurant in sampleDir as a sync leaves it: data
// cleared and the catalogue loaded from its base data, its pictures copied
// into the configuration folder under their local names and the resized
// dish pictures made. Fails the test (fatally) when the sample is missing or
// does not load.
void loadSampleRestaurant(MenuData &data, const QString &sampleDir);

// A folder with the sample restaurant's pictures as a sync leaves them in the
// configuration folder (the served pictures under their local names, the
// tile pictures and the thumbnails), made once per test process.
QString preparedSamplePictures(const QString &sampleDir);
// Links every picture of preparedSamplePictures into the configuration
// folder (the files stay as they are) and loads the sample into data.
void loadSampleRestaurantLinked(MenuData &data, const QString &sampleDir);

} // namespace testsupport
