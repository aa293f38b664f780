/*
 * Turns the member lists of the enumerations into code: a name lookup for each enumeration, the
 * reverse lookup for galleries, and flat lists of the ids in use. Each use expands a list with a
 * different small macro, so a member added to a list reaches the lookups with no edit here.
 * AllTextIds joins the enumeration ids with the hand-kept screen ids. The ids are views of string
 * literals, so they stay valid for the whole run.
 */
#include "localisation/TextIds.h"

#include <algorithm>
#include <string>

namespace vantor {

// One case for each list member: X(Bullet, 3) becomes case 3 returning "Bullet". Two members of
// one list must not share a number, since a repeated case label does not compile.
#define VANTOR_TXT_CASE(name, value) \
    case value: return #name;
// The switch works on the int because the lists give plain numbers, which a scoped enum does not
// convert to. A number with no member, such as 1 in txtStore, gives an empty view; the member
// Empty is different and gives the word "Empty".
#define VANTOR_TXT_NAME_FN(Enum, LIST)                  \
    std::string_view TextId(Enum m) {                   \
        switch (static_cast<int>(m)) {                  \
            LIST(VANTOR_TXT_CASE)                       \
            default: return {};                         \
        }                                               \
    }
// The argument's type picks the list, so equal numbers in two enumerations do not clash: 1 is
// "TapToStart" in txtMain and "KnowMoreAboutUs" in txtHelp.
VANTOR_TXT_NAME_FN(txtCategoria, VANTOR_TXT_CATEGORIA)
VANTOR_TXT_NAME_FN(txtComunes, VANTOR_TXT_COMUNES)
VANTOR_TXT_NAME_FN(txtMain, VANTOR_TXT_MAIN)
VANTOR_TXT_NAME_FN(txtHelp, VANTOR_TXT_HELP)
VANTOR_TXT_NAME_FN(txtShare, VANTOR_TXT_SHARE)
VANTOR_TXT_NAME_FN(txtFriend, VANTOR_TXT_FRIEND)
VANTOR_TXT_NAME_FN(txtSetting, VANTOR_TXT_SETTING)
VANTOR_TXT_NAME_FN(txtWarning, VANTOR_TXT_WARNING)
VANTOR_TXT_NAME_FN(txtError, VANTOR_TXT_ERROR)
VANTOR_TXT_NAME_FN(txtNews, VANTOR_TXT_NEWS)
VANTOR_TXT_NAME_FN(txtStore, VANTOR_TXT_STORE)
VANTOR_TXT_NAME_FN(txtTutorial, VANTOR_TXT_TUTORIAL)
VANTOR_TXT_NAME_FN(txtAds, VANTOR_TXT_ADS)
VANTOR_TXT_NAME_FN(txtGalerias, VANTOR_TXT_GALERIAS)
#undef VANTOR_TXT_NAME_FN
#undef VANTOR_TXT_CASE

std::optional<txtGalerias> GaleriaFromId(std::string_view id) {
// Compares the whole id, letter case included, with each member's name in turn. "Empty" matches
// too and returns the member Empty, so a result does not by itself mean a gallery text.
#define VANTOR_TXT_MATCH(name, value) \
    if (id == #name) return txtGalerias::name;
    VANTOR_TXT_GALERIAS(VANTOR_TXT_MATCH)
#undef VANTOR_TXT_MATCH
    return std::nullopt;
}

std::vector<TextIdUse> EnumerationTextIds() {
    std::vector<TextIdUse> out;
    // Keeps the first use of an id and ignores later ones. "Gallery" is in both txtComunes and
    // txtMain and is listed once, under txtComunes, because that list is added first.
    auto add = [&](std::string_view id, std::string_view where) {
        // The placeholder at 0 in each list added below, not a text to translate.
        if (id == "Empty") return;
        if (std::any_of(out.begin(), out.end(), [&](const TextIdUse& u) { return u.id == id; })) return;
        out.push_back({id, where});
    };
#define VANTOR_TXT_ADD(name, value) add(#name, where);
// The braces give each expansion its own `where`, so the macro can be used repeatedly in one
// function; VANTOR_TXT_ADD picks that variable up by name.
#define VANTOR_TXT_ADD_ALL(Enum, LIST) \
    {                                  \
        const std::string_view where = #Enum; \
        LIST(VANTOR_TXT_ADD)           \
    }
    // A new enumeration needs its own line here as well as a name lookup above, or its ids stay
    // out of the listing. txtCategoria has no line, so it contributes no ids.
    VANTOR_TXT_ADD_ALL(txtComunes, VANTOR_TXT_COMUNES)
    VANTOR_TXT_ADD_ALL(txtMain, VANTOR_TXT_MAIN)
    VANTOR_TXT_ADD_ALL(txtHelp, VANTOR_TXT_HELP)
    VANTOR_TXT_ADD_ALL(txtShare, VANTOR_TXT_SHARE)
    VANTOR_TXT_ADD_ALL(txtFriend, VANTOR_TXT_FRIEND)
    VANTOR_TXT_ADD_ALL(txtSetting, VANTOR_TXT_SETTING)
    VANTOR_TXT_ADD_ALL(txtWarning, VANTOR_TXT_WARNING)
    VANTOR_TXT_ADD_ALL(txtError, VANTOR_TXT_ERROR)
    VANTOR_TXT_ADD_ALL(txtNews, VANTOR_TXT_NEWS)
    VANTOR_TXT_ADD_ALL(txtStore, VANTOR_TXT_STORE)
    VANTOR_TXT_ADD_ALL(txtTutorial, VANTOR_TXT_TUTORIAL)
    VANTOR_TXT_ADD_ALL(txtAds, VANTOR_TXT_ADS)
    VANTOR_TXT_ADD_ALL(txtGalerias, VANTOR_TXT_GALERIAS)
#undef VANTOR_TXT_ADD_ALL
#undef VANTOR_TXT_ADD
    return out;
}

// Texts that screens show beyond the enumerations, one group per screen. A screen that needs a
// new text adds its id here and its row (English, Spanish, Portuguese) to assets/BaseIdiomas.csv;
// `vantor-texts check` then holds the two together.
const std::vector<TextIdUse>& ScreenTextIds() {
    // Built once, on the first call, and handed out by reference afterwards. The second string
    // only tells a reader where the id is shown; the duplicate checks in this code compare the id
    // alone.
    static const std::vector<TextIdUse> ids = {
        // Start screen.
        {"HowToPlay", "start screen"},
        // Game screen.
        {"TimeCaption", "game screen"},
        {"ComboCaption", "game screen"},
        {"PurseCaption", "game screen"},
        {"GoalMarker", "game screen"},
        {"CannonBombType", "game screen"},
        {"CannonDissolve", "game screen"},
        {"CannonBlastAll", "game screen"},
        {"CannonBlocked", "game screen"},
        // Result panels.
        {"DesignCleared", "victory panel"},
        {"BestComboPurse", "victory panel"},
        {"DefeatReason", "defeat panel"},
        {"PressRHint", "result panels"},
        {"CoinsWon", "victory and bonus victory panels"},
        {"Continue", "gallery-unlocked panel"},
        {"AllGalleriesDone", "game-finished panel"},
        {"AllGalleriesDoneDetail", "game-finished panel"},
        {"Restart", "game-finished panel"},
        // Settings screen.
        {"Volume", "settings screen"},
        {"DesignFiles", "settings screen"},
        {"Close", "settings screen"},
        {"Version", "settings screen"},
        // Tuning screen.
        {"Tuning", "settings screen"},
        {"TuningCharge", "tuning screen"},
        {"TuningRevival", "tuning screen"},
        {"TuningVariants", "tuning screen"},
        {"TuningModes", "tuning screen"},
        {"TuningSave", "tuning screen"},
        {"TuningSaved", "tuning screen"},
        {"TuningRefused", "tuning screen"},
        {"TuningPlague", "tuning screen"},
        {"TuningNoRevival", "tuning screen"},
        {"TuningPhoenix1", "tuning screen"},
        {"TuningPhoenix2", "tuning screen"},
        {"TuningPhoenixLevel", "tuning screen"},
        {"TuningDeveloper", "tuning screen"},
        {"TuningLoadBonus", "tuning screen"},
        {"TuningRebuild", "tuning screen"},
        {"TuningTurntable", "tuning screen"},
        {"TuningLiftBlock", "tuning screen"},
        {"TuningBlockLifted", "tuning screen"},
        // Design-file browser.
        {"ExportPNG", "design browser"},
        {"ExportTXT", "design browser"},
        {"DesignPictures", "design browser"},
        {"DesignTexts", "design browser"},
        {"PngFiles", "design browser"},
        // Skin shop; a skin's name has the id of its card.
        {"ShopCannons", "shop"},
        {"ShopBuy", "shop"},
        {"ShopOwnedHint", "shop"},
        {"ShopDailyPrize", "shop"},
        {"ShopForSale", "shop"},
        {"ShopNotEnoughCoins", "shop"},
        {"ShopClaimCannon", "shop"},
        {"defaultSkin", "shop: skin name"},
        {"skinEstrellas", "shop: skin name"},
        {"skinArcoiris", "shop: skin name"},
        {"skinRubi", "shop: skin name"},
        {"skinMenta", "shop: skin name"},
        {"skinHielo", "shop: skin name"},
        {"skinLava", "shop: skin name"},
        {"skinAjedrez", "shop: skin name"},
        {"skinNeon", "shop: skin name"},
        {"defaultCanonSkin", "shop: skin name"},
        {"canonMortero", "shop: skin name"},
        {"canonPirata", "shop: skin name"},
        {"canonLaser", "shop: skin name"},
        {"canonDragon", "shop: skin name"},
        {"defaultBgSkin", "shop: skin name"},
        {"bgAmanecer", "shop: skin name"},
        {"bgOceano", "shop: skin name"},
        {"bgBosque", "shop: skin name"},
        {"bgEspacio", "shop: skin name"},
        {"bgDesierto", "shop: skin name"},
        {"bgAurora", "shop: skin name"},
        // Video panel (the sponsored clip).
        {"VideoSponsored", "video panel"},
        {"VideoSkip", "video panel"},
        {"VideoRewardIn", "video panel"},
        {"VideoRewardEarned", "video panel"},
        {"VideoCaptionAim", "video panel"},
        {"VideoCaptionStick", "video panel"},
        {"VideoCaptionBlast", "video panel"},
        {"VideoCaptionCoins", "video panel"},
        // Album and gallery screens.
        {"AlbumStandard", "album: standard tab"},
        {"AlbumLocked", "album: locked gallery card"},
        {"AlbumPlay", "gallery screen"},
        // Rating prompt and rating card.
        {"RateHeading", "rating prompt"},
        {"RateBody", "rating prompt"},
        {"RateNow", "rating prompt"},
        {"RateLaterButton", "rating prompt"},
        {"RateNeverButton", "rating prompt"},
        {"RateStars", "rating card"},
        {"RateThanks", "rating card"},
    };
    return ids;
}

std::vector<TextIdUse> AllTextIds() {
    std::vector<TextIdUse> out = EnumerationTextIds();
    // Checks against the growing result, so a screen id that an enumeration already has is
    // dropped, and so is one repeated within the screen list. The enumeration's entry wins, and
    // with it its `where`.
    for (const TextIdUse& u : ScreenTextIds())
        if (std::none_of(out.begin(), out.end(), [&](const TextIdUse& o) { return o.id == u.id; })) out.push_back(u);
    return out;
}

}  // namespace vantor
