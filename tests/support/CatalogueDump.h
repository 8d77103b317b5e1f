#pragma once
#include <QString>

class MenuData;

namespace testsupport {

// Every record the base-data reader fills into a data holder, one line per
// record with all its fields, in catalogue order: two holders read from the
// same file compare equal exactly when their dumps do. Shared by the
// base-data tests and the fuzz target (it needs no test framework).
QString dumpCatalogue(const MenuData &menuData);

} // namespace testsupport
