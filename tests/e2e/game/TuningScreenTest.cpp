// The tuning screen in the real game under a virtual display, reached from the start screen
// through the settings panel: a value that is not a number is refused and nothing is stored, a
// corrected one is stored, its variant buttons start the plague and the phoenix level, and its
// developer buttons load the bonus level, rebuild the design, show it on the turntable and lift
// the cannon's block.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/platform/SqliteSettingsStore.h"

#include "support/GameBinary.h"
#include "support/RunCommand.h"

namespace vantor::test {
namespace {

// Screen pixels at 540 x 960, from the bottom-left: the settings button, the panel's tuning
// entry, the cannon's TimeForCycle input and its save button, and (after the drag that scrolls
// to the bottom) the plague, phoenix-level and developer buttons.
const std::string kOpen = " --autotap 75,30@5 --autotap 380,320@10";
const std::string kEditTime = " --autotap 420,634@14 --autokey Backspace@16";
const std::string kSaveCharge = " --autotap 270,341@19";
const std::string kScrollDown = " --autodrag 270,200:270,900@14";

class TuningScreen : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = Game();
        if (game_.empty() || RunCommand("command -v xvfb-run").out.empty()) GTEST_SKIP() << "needs the game and xvfb-run";
        dir_ = std::filesystem::temp_directory_path() / ("vantor_e2e_tuning_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
    }
    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    // On the one design corazon, or (design empty) in the progression from its first level.
    CommandRun Run(const std::string& input, int frames, const std::string& design = "corazon") {
        return RunCommand("xvfb-run -a " + game_ + " --data-dir " + (dir_ / "data").string() +
                          (design.empty() ? "" : " --design " + design) + " --size 540x960 --step 0.016 --frames " +
                          std::to_string(frames) + input);
    }
    std::string game_;
    std::filesystem::path dir_;
};

TEST_F(TuningScreen, RefusesAValueThatIsNotANumberAndStoresACorrectedOne) {
    const CommandRun refused = Run(kOpen + kEditTime + kSaveCharge, 24);
    ASSERT_EQ(refused.status, 0) << refused.out;
    EXPECT_NE(refused.out.find("Tuning open"), std::string::npos) << refused.out;
    EXPECT_NE(refused.out.find("TimeForCycle is not a number: ''; nothing saved"), std::string::npos) << refused.out;
    {
        SqliteSettingsStore store((dir_ / "data" / "settings.db").string(), SqliteSettingsStore::Access::ReadOnly);
        EXPECT_FALSE(store.HasKey("TimeForCycle"));
    }

    const CommandRun saved = Run(kOpen + kEditTime + " --autotype 2.5@17" + kSaveCharge, 24);
    ASSERT_EQ(saved.status, 0) << saved.out;
    EXPECT_EQ(saved.out.find("nothing saved"), std::string::npos) << saved.out;
    SqliteSettingsStore store((dir_ / "data" / "settings.db").string(), SqliteSettingsStore::Access::ReadOnly);
    EXPECT_FLOAT_EQ(store.GetFloat("TimeForCycle", 0), 2.5f);
    EXPECT_EQ(store.GetInt("FireForCycle", 0), 10000);
}

TEST_F(TuningScreen, VariantAndDeveloperButtonsReachTheirOperations) {
    const struct {
        const char* button;
        const char* log;
        const char* design;
    } cases[] = {
        {" --autotap 142,793@40", "NIVEL ESPECIAL", "corazon"},
        {" --autotap 270,540@40", "NIVEL FENIX", "corazon"},
        // The developer's block: the first bonus level (a progression's), the design built
        // again, the design on the preview turntable.
        {" --autotap 142,401@40", "Tuning open\n[info] NIVEL BONUS\n[info] Tuning: bonus level ", ""},
        {" --autotap 397,401@40", "Tuning: corazon rebuilt, 116 cubes", "corazon"},
        {" --autotap 142,329@40", "Tuning: corazon on the turntable", "corazon"},
        // Stored PunishReduce 0.1 and PunishMinimo 0.5 by default: the rate goes from 1 to 0.9.
        {" --autotap 397,329@40", "Tuning: the cannon's block lifted, charge rate 0.90", "corazon"},
    };
    for (const auto& c : cases) {
        const CommandRun run = Run(kOpen + kScrollDown + c.button, 60, c.design);
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find(c.log), std::string::npos) << c.button << "\n" << run.out;
    }
    // The plague stored the values it started with.
    SqliteSettingsStore store((dir_ / "data" / "settings.db").string(), SqliteSettingsStore::Access::ReadOnly);
    EXPECT_EQ(store.GetInt("InfectionCubes", 0), 1);
}

}  // namespace
}  // namespace vantor::test
