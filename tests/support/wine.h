#pragma once

namespace testing {

// True when this Windows program runs under Wine, whose ntdll alone exports wine_get_version.
// Tests skip, with the reason, what Wine cannot show.
bool underWine();

} // namespace testing
