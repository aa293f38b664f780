// The text enumerations: every text id the screens are authored with. A member's name is its id
// in the localisation table ("TapToStart" for txtMain::TapToStart). Texts a screen shows that
// no enumeration names are listed in ScreenTextIds() (TextIds.cpp), one group per screen.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vantor {

// X(member, value) lists, one per enumeration.
#define VANTOR_TXT_CATEGORIA(X) \
    X(Comunes, 0) X(Main, 1) X(Help, 2) X(Share, 3) X(Friend, 4) X(Setting, 5) X(Warning, 6) X(Error, 7) \
    X(News, 8) X(Store, 9) X(Tutorial, 10) X(Ads, 11) X(Galerias, 12)

#define VANTOR_TXT_COMUNES(X)                                                                            \
    X(Empty, 0) X(Gallery, 1) X(Back, 2) X(Album, 3) X(Pedestal, 4) X(Vantor, 5) X(Artist, 6) X(Friends, 7) \
    X(Bonus, 8) X(Level, 9) X(Destroy, 10) X(Customize, 11) X(Reward, 12) X(Next, 13) X(Fantastic, 14)      \
    X(Claim, 15) X(Day, 16) X(Exit, 17) X(GalleryCompleted, 18) X(GalleryUnlocked, 19) X(LevelComplete, 20) \
    X(UpgradedtoLevel, 21) X(GoToMain, 22) X(Completo, 23)

#define VANTOR_TXT_MAIN(X)                                                                                  \
    X(Empty, 0) X(TapToStart, 1) X(BonusLevel, 2) X(NoThanks, 3) X(PlayAgain, 4) X(YouWon, 5) X(TimeOut, 6) \
    X(OhhAlmost, 7) X(Claimx2, 8) X(DailyReward, 9) X(CheckNow, 10) X(Retry10, 11) X(Claimx3, 12)            \
    X(FinalScore, 13) X(NewBG, 14) X(UseNow, 15) X(TimeReward, 16) X(BonusReward, 17) X(Store, 18) X(Gallery, 19)

#define VANTOR_TXT_HELP(X) X(Empty, 0) X(KnowMoreAboutUs, 1) X(ReportProblems, 2) X(ReportProblems2, 3)
#define VANTOR_TXT_SHARE(X) X(Empty, 0)
#define VANTOR_TXT_FRIEND(X) X(Empty, 0)
#define VANTOR_TXT_SETTING(X) \
    X(Empty, 0) X(English, 1) X(Spanish, 2) X(Portuguese, 3) X(Setting, 4) X(Sound, 5) X(ChangeLanguage, 6) X(Music, 7)
#define VANTOR_TXT_WARNING(X) X(Empty, 0) X(CommingSoon, 1)
#define VANTOR_TXT_ERROR(X) X(Empty, 0)
#define VANTOR_TXT_NEWS(X)                                                                          \
    X(Empty, 0) X(ToxicosTitle, 1) X(ToxicosEnunciado, 2) X(ToxicosCardTitle, 3) X(ToxicosCardEnunciado, 4) \
    X(ToxicosJugarBTN, 5)
#define VANTOR_TXT_STORE(X) X(Empty, 0) X(Bullet, 3) X(Scenario, 4) X(GotIt, 5) X(Equipped, 6)
#define VANTOR_TXT_TUTORIAL(X) X(Empty, 0) X(TapToShoot, 1) X(AvoidHitting, 2) X(TheRed, 3) X(RedBlocks, 4)
#define VANTOR_TXT_ADS(X) X(Empty, 0)
#define VANTOR_TXT_GALERIAS(X)                                                                                 \
    X(Empty, 0) X(galeriaNameBuilding, 1) X(galeriaDescriptBuilding, 2) X(galeriaNameAnimal1, 3)                \
    X(galeriaDescriptAnimal1, 4) X(galeriaNameAnimal2, 5) X(galeriaDescriptAnimal2, 6) X(galeriaNameComic, 7)    \
    X(galeriaDescriptComic, 8) X(galeriaNamePet, 9) X(galeriaDescriptPet, 10) X(galeriaNameCharacter, 11)        \
    X(galeriaDescriptCharacter, 12) X(galeriaNameVehicles, 13) X(galeriaDescriptVehicles, 14)                    \
    X(galeriaNameCartoon, 15) X(galeriaDescriptCartoon, 16) X(galeriaNameFood, 17) X(galeriaDescriptFood, 18)    \
    X(galeriaNameRetrogames, 19) X(galeriaDescriptRetrogames, 20) X(galeriaNameToxic, 21)                        \
    X(galeriaDescriptToxic, 22) X(galeriaNamePandemia, 23) X(galeriaDescriptPandemia, 24) X(Challenge, 25)       \
    X(Special, 26)

#define VANTOR_TXT_MEMBER(name, value) name = value,
enum class txtCategoria { VANTOR_TXT_CATEGORIA(VANTOR_TXT_MEMBER) };
enum class txtComunes { VANTOR_TXT_COMUNES(VANTOR_TXT_MEMBER) };
enum class txtMain { VANTOR_TXT_MAIN(VANTOR_TXT_MEMBER) };
enum class txtHelp { VANTOR_TXT_HELP(VANTOR_TXT_MEMBER) };
enum class txtShare { VANTOR_TXT_SHARE(VANTOR_TXT_MEMBER) };
enum class txtFriend { VANTOR_TXT_FRIEND(VANTOR_TXT_MEMBER) };
enum class txtSetting { VANTOR_TXT_SETTING(VANTOR_TXT_MEMBER) };
enum class txtWarning { VANTOR_TXT_WARNING(VANTOR_TXT_MEMBER) };
enum class txtError { VANTOR_TXT_ERROR(VANTOR_TXT_MEMBER) };
enum class txtNews { VANTOR_TXT_NEWS(VANTOR_TXT_MEMBER) };
enum class txtStore { VANTOR_TXT_STORE(VANTOR_TXT_MEMBER) };
enum class txtTutorial { VANTOR_TXT_TUTORIAL(VANTOR_TXT_MEMBER) };
enum class txtAds { VANTOR_TXT_ADS(VANTOR_TXT_MEMBER) };
enum class txtGalerias { VANTOR_TXT_GALERIAS(VANTOR_TXT_MEMBER) };
#undef VANTOR_TXT_MEMBER

// The member's name: its text id. Empty for a value the enumeration lacks.
std::string_view TextId(txtCategoria m);
std::string_view TextId(txtComunes m);
std::string_view TextId(txtMain m);
std::string_view TextId(txtHelp m);
std::string_view TextId(txtShare m);
std::string_view TextId(txtFriend m);
std::string_view TextId(txtSetting m);
std::string_view TextId(txtWarning m);
std::string_view TextId(txtError m);
std::string_view TextId(txtNews m);
std::string_view TextId(txtStore m);
std::string_view TextId(txtTutorial m);
std::string_view TextId(txtAds m);
std::string_view TextId(txtGalerias m);

// The member of txtGalerias named `id`, if any (gallery names and descriptions come as ids).
std::optional<txtGalerias> GaleriaFromId(std::string_view id);

struct TextIdUse {
    std::string_view id;
    std::string_view where;  // the enumeration, or the screen that shows it
};

// Every id of the enumerations (their Empty members left out; an id in two enumerations once).
std::vector<TextIdUse> EnumerationTextIds();
// The ids screens show beyond the enumerations.
const std::vector<TextIdUse>& ScreenTextIds();
// Both lists, each id once, enumerations first.
std::vector<TextIdUse> AllTextIds();

}  // namespace vantor
