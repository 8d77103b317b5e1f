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

} // namespace testsupport
