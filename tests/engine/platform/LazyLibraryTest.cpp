#include "engine/platform/LazyLibrary.h"

#include <gtest/gtest.h>

#include "core/Log.h"

namespace vantor::test {
namespace {

// A library that is not there: every lookup gives null, the reason is kept, and it is logged once.
TEST(LazyLibrary, AMissingLibraryGivesNullAndIsLoggedOnce) {
    LogCapture log;
    LazyLibrary missing("libvantor-no-such-library.so.7");
    EXPECT_TRUE(missing.failure().empty());
    EXPECT_EQ(missing.Symbol("anything"), nullptr);
    EXPECT_EQ(missing.Symbol("other"), nullptr);
    EXPECT_NE(missing.failure().find("cannot load libvantor-no-such-library.so.7"), std::string::npos);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A library that is there: its functions work, a name it lacks gives null with a line naming it.
TEST(LazyLibrary, OpensOnFirstLookupAndNamesAMissingFunction) {
    LogCapture log;
    LazyLibrary math("libm.so.6");
    const auto cosine = reinterpret_cast<double (*)(double)>(math.Symbol("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(math.Symbol("vantor_no_such_function"), nullptr);
    EXPECT_TRUE(math.failure().empty());
    EXPECT_TRUE(log.Contains("libm.so.6 has no vantor_no_such_function"));
}

}  // namespace
}  // namespace vantor::test
