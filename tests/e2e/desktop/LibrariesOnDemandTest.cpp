// SDL and libcrypto are opened on the first call into them: a headless start loads neither (nor
// the forty libraries SDL brings), a start in a window loads SDL and shows its frames as before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/RunCommand.h"
#include "support/ScratchDir.h"
#include "support/XvfbRun.h"

namespace vantor::test {
namespace {

TEST(LibrariesOnDemand, HeadlessStartLoadsNeitherSdlNorCryptoAndAWindowLoadsSdl) {
    const char* bin = std::getenv("VANTOR_BIN_DIR");
    if (!bin) GTEST_SKIP() << "needs the game";
    const ScratchDir scratch("vantor-e2e-libraries");
    // The dynamic loader names each library it opens on stderr.
    const std::string game = "env LD_DEBUG=files SDL_AUDIODRIVER=dummy " + Quote(std::string(bin) + "/vantor") +
                             " --frames 2 --data-dir " + Quote(scratch.path().string());

    const CommandRun headless = RunCommand(game + " --headless");
    ASSERT_EQ(headless.status, 0) << headless.out;
    EXPECT_NE(headless.out.find("Ran 2 frames headless"), std::string::npos) << headless.out;
    EXPECT_EQ(headless.out.find("libSDL2"), std::string::npos);
    EXPECT_EQ(headless.out.find("libcrypto"), std::string::npos);
    EXPECT_EQ(headless.out.find("libX11"), std::string::npos);

    const CommandRun windowed = RunCommand(XvfbRun() + game + " --size 540x960");
    ASSERT_EQ(windowed.status, 0) << windowed.out;
    EXPECT_NE(windowed.out.find("file=libSDL2-2.0.so.0"), std::string::npos) << windowed.out;
    EXPECT_NE(windowed.out.find("Ran 2 frames"), std::string::npos) << windowed.out;
    EXPECT_EQ(windowed.out.find("Ran 2 frames headless"), std::string::npos) << windowed.out;
}

}  // namespace
}  // namespace vantor::test
