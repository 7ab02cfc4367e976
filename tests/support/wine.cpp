/*
 * Recognises Wine by whether a Wine version is reported.
 */
#include "wine.h"

#include "helper_programs.h"

namespace testing {

bool underWine() {
    return helpers::wineVersion().has_value();
}

} // namespace testing
