/*
 * Builds the gameplay scene's interface in code: the in-game screen, the recipe list, the home
 * screen, the settings card and the rating card, each a stretched panel left switched off.
 * BuildScreens runs the builders in drawing order under one UIManager object, lets AnimateScreens
 * give the elements their movement, then adds the UI manager and the game controller. The builders
 * connect things in two ways: click handlers that capture raw component pointers, and references
 * stored in the panels' fields. AnimateScreens finds elements by object name and reads their
 * places as built, so names, nesting and positions set here matter to it.
 */
#include "ScreensContent.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameplayWorld.h"
#include "PickersContent.h"
#include "RecipePageSwitcher.h"
#include "ScreenAnimations.h"
#include "UiBuild.h"
#include "audio/AudioSetup.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/FloatEventChannelSO.h"
#include "foundation/VoidEventChannelSO.h"
#include "gameplay/CocktailInfoSO.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/GlassController.h"
#include "services/PanelRating.h"
#include "ui/PanelHome.h"
#include "ui/PanelInGame.h"
#include "ui/PanelSelectCocktail.h"
#include "ui/PanelSetting.h"
#include "ui/ToogleSoundHapticSprite.h"
#include "ui/UICameraPopUp.h"
#include "ui/UIItemCocktail.h"
#include "ui/UILevelBoard.h"
#include "ui/UIManager.h"
#include "ui/UIMoneyBoard.h"
#include "ui/UIToast.h"

namespace app {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

constexpr const char* kRound = "sprites/ui/button_round.svg";
constexpr const char* kBig = "sprites/ui/button_big.svg";

// One pill picture serves the mode buttons and the cards' big buttons; these tints tell them
// apart.
const Color kCoral = Color::FromBytes(0xFF, 0x7A, 0x6B);
const Color kMint = Color::FromBytes(0x6E, 0xDC, 0xB4);
const Color kSun = Color::FromBytes(0xFF, 0xCB, 0x45);
const Color kBerry = Color::FromBytes(0xE8, 0x5A, 0x9B);

// A panel fills its parent, so whatever is anchored under it can hold on to the edges and corners
// of that whole area.
SceneObject* Panel(SceneObject* parent, const char* name) {
    SceneObject* o = SceneObject::Create(name, parent);
    StretchedRect(o);
    return o;
}

// A label on a child object of its own.
engine::Text* Label(SceneObject* parent, const char* name, const std::string& text, Vector2 at, Vector2 size,
                    float fontSize, Color color = InkColor()) {
    SceneObject* o = SceneObject::Create(name, parent);
    UiRect(o, at, size);
    return UiText(o, text, fontSize, color);
}

// A big pill button with a mode picture at its left and a label.
engine::Button* ModeButton(SceneObject* parent, const char* name, float y, Color tint, const char* picture,
                           const char* text, std::function<void()> onClick) {
    // No icon is passed to the button itself (the first null): the mode picture stands off centre,
    // so it is added below as a child of its own.
    engine::Button* b =
        UiButton(parent, name, {0.0f, y}, {640.0f, 194.0f}, kBig, std::move(onClick), nullptr, 0.75f, tint);
    SceneObject* pic = SceneObject::Create("Picture", b->gameObject());
    // The picture spans x -335 to -135 on a face that ends at -320, so it juts 15 units past the
    // left edge. The label's box starts at -150 and keeps the text to the right of it.
    UiRect(pic, {-235.0f, 8.0f}, {200.0f, 200.0f});
    UiImage(pic, picture)->preserveAspect = true;
    Label(b->gameObject(), "Label", text, {60.0f, 6.0f}, {420.0f, 150.0f}, 84.0f, Color::white());
    return b;
}

// AnimateHome looks up the two boards, the title, the subtitle and the three mode buttons by name
// directly under this panel; one that is renamed or nested deeper simply stands still, with no
// error.
void BuildHome(SceneObject* parent, PanelHome*& out) {
    SceneObject* root = Panel(parent, "PanelHome");
    out = root->AddComponent<PanelHome>();
    // Siblings are drawn in the order they are made, so the background has to come before the
    // boards, the title and the buttons.
    SceneObject* bg = SceneObject::Create("Background", root);
    StretchedRect(bg);
    UiImage(bg, "sprites/ui/home_background.svg");

    // The player's day and coins from the save; the coin badge pulses and the count runs up on a change.
    SceneObject* level = SceneObject::Create("LevelBoard", root);
    // Held to the top left corner with offsets that point into the screen; the coin board mirrors
    // it from the top right. Both keep to their corners when the screen's shape changes.
    UiRectAnchored(level, {0.0f, 1.0f}, {220.0f, -110.0f}, {360.0f, 110.0f});
    UiImage(level, "sprites/ui/board_level.svg");
    auto* levelBoard = level->AddComponent<UILevelBoard>();
    levelBoard->_tmpLevel = Label(level, "Text", "DAY 1", {48.0f, 0.0f}, {232.0f, 90.0f}, 52.0f);
    SceneObject* coin = SceneObject::Create("CoinBoard", root);
    UiRectAnchored(coin, {1.0f, 1.0f}, {-220.0f, -110.0f}, {360.0f, 110.0f});
    UiImage(coin, "sprites/ui/board_coin.svg");
    SceneObject* coinBadge = SceneObject::Create("Coin", coin);
    UiRect(coinBadge, {-124.0f, 0.0f}, {120.0f, 120.0f}); // on the plaque's round end
    UiImage(coinBadge, "sprites/ui/icon_coin.svg");
    auto* coinBoard = coin->AddComponent<UIMoneyBoard>();
    coinBoard->_tmp = Label(coin, "Text", "0", {48.0f, 0.0f}, {232.0f, 90.0f}, 52.0f);
    coinBoard->_coinObject = coinBadge->transform();
    // The channel asset has to be loaded before the screens are built. When it is missing the
    // board is still made and the build goes on.
    coinBoard->_onChangeCoin = engine::Assets::Get<VoidEventChannelSO>("ChangeCoinChannel");
    if (!coinBoard->_onChangeCoin)
        engine::Debug::LogError("Scene 'Gameplay': the coin board's channel is missing; it shows no changes");

    Label(root, "Title", "Brimful", {0.0f, 560.0f}, {1000.0f, 260.0f}, 210.0f);
    Label(root, "Subtitle", "mix it, tilt it, drink it", {0.0f, 400.0f}, {1000.0f, 90.0f}, 58.0f);

    // The handlers below copy this pointer. `out` refers to a local variable of BuildScreens, so a
    // handler that captured it by reference would be left with a dead variable once the screens
    // are built.
    PanelHome* home = out;
    // The three buttons stand 250 units apart (90, -160, -410); at 194 units tall that leaves 56
    // between them.
    ModeButton(root, "BtnPlay", 90.0f, kCoral, "sprites/ui/mode_drink.svg", "Play",
               [home] { home->Play_OnClick(); });
    ModeButton(root, "BtnDIY", -160.0f, kMint, "sprites/ui/mode_diy.svg", "DIY",
               [home] { home->DIY_OnClick(); });
    ModeButton(root, "BtnBuffet", -410.0f, kSun, "sprites/ui/mode_buffet.svg", "Buffet",
               [home] { home->Buffet_OnClick(); });
    root->SetActive(false);
}

// The pages and tiles are counted once, from the recipes loaded at this moment, so the recipe
// assets have to be in place before this runs; a recipe loaded later gets no tile.
void BuildSelectCocktail(SceneObject* parent, PanelSelectCocktail*& out) {
    SceneObject* root = Panel(parent, "PanelSelectCocktail");
    out = root->AddComponent<PanelSelectCocktail>();
    PanelSelectCocktail* panel = out;
    SceneObject* bg = SceneObject::Create("Background", root);
    StretchedRect(bg);
    UiImage(bg, "sprites/ui/home_background.svg");

    SceneObject* header = SceneObject::Create("Header", root);
    UiRectAnchored(header, {0.5f, 1.0f}, {0.0f, -170.0f}, {700.0f, 140.0f});
    UiImage(header, "sprites/ui/panel_header.svg");
    Label(header, "Text", "Pick a drink", {0.0f, 6.0f}, {640.0f, 110.0f}, 72.0f, Color::white());

    SceneObject* back = UiButton(
                            root, "BtnBack", {0.0f, 0.0f}, {150.0f, 150.0f}, kRound,
                            [panel] { panel->Back_OnClick(); }, "sprites/ui/icon_back.svg")
                            ->gameObject();
    // Replaces the centre placement given to UiButton with one held to the top left corner.
    // AnimateScreens reads the final place later, so this has to be done before it runs.
    UiRectAnchored(back, {0.0f, 1.0f}, {110.0f, -170.0f}, {150.0f, 150.0f});

    // Pages of 3 x 3 tiles, one tile per recipe.
    const std::size_t recipes = engine::Assets::All<CocktailInfoSO>().size();
    // Tied to the 3 x 3 grid worked out below: a tenth tile would land in a fourth row, beneath
    // the page's area.
    const std::size_t perPage = 9;
    // Rounds up: 20 recipes give (20 + 8) / 9 = 3 pages. With no recipes the division gives 0 and
    // the max keeps one empty page, so the switcher still has something to show.
    const std::size_t pageCount = std::max<std::size_t>(1, (recipes + perPage - 1) / perPage);
    // Sits on the panel's root because AnimateSelectCocktail asks that object for it when it hands
    // out the page slides.
    auto* switcher = root->AddComponent<RecipePageSwitcher>();
    SceneObject* pagesRoot = SceneObject::Create("Pages", root);
    UiRect(pagesRoot, {0.0f, 40.0f}, {960.0f, 1140.0f});
    for (std::size_t p = 0; p < pageCount; ++p) {
        // A page should hold tiles and nothing else: AnimateSelectCocktail gives each direct child
        // of a page a pop, timed by its place among the children.
        SceneObject* page = SceneObject::Create("Page" + std::to_string(p), pagesRoot);
        StretchedRect(page);
        switcher->pages.push_back(page);
        for (std::size_t k = 0; k < perPage; ++k) {
            // Position across all pages: the fifth tile (k = 4) of the second page is recipe 13.
            // With 20 recipes the last page gets 18 and 19, and the loop stops at 20.
            const std::size_t index = p * perPage + k;
            if (index >= recipes) break;
            // Columns fall at x -310, 0 and 310 and rows at y 370, 0 and -370, top row first, so k
            // = 5 lands at (310, 0). Tiles of 280 by 340 leave gaps of 30 both ways, and the grid
            // of 900 by 1080 keeps a 30 unit margin inside the 960 by 1140 area.
            const float x = (static_cast<float>(k % 3) - 1.0f) * 310.0f;
            const float y = (1.0f - static_cast<float>(k / 3)) * 370.0f;
            SceneObject* tile = SceneObject::Create("Recipe" + std::to_string(index), page);
            UiRect(tile, {x, y}, {280.0f, 340.0f});
            engine::Image* face = UiImage(tile, "sprites/ui/tile_recipe.svg");
            // The face is the surface that takes the tile's taps; it has to accept raycasts for
            // the button to be pressed.
            face->raycastTarget = true;
            auto* item = tile->AddComponent<UIItemCocktail>();
            auto* button = tile->AddComponent<engine::Button>();
            button->targetGraphic = face;
            // The item and the button live on the same object, so the raw pointer captured here
            // goes away together with the button that holds it.
            button->onClick.AddListener([item] { item->Select_OnClick(); });
            SceneObject* icon = SceneObject::Create("Icon", tile);
            UiRect(icon, {0.0f, 24.0f}, {212.0f, 228.0f}); // inside the card's inner panel
            // No picture is chosen here; the item keeps the image so that a sprite can be put in
            // it later. The aspect is preserved because the box, 212 by 228, is not square.
            item->_imgIcon = UiImage(icon, nullptr);
            item->_imgIcon->preserveAspect = true;
            // Filled page by page in tile order, so an entry's place in the list equals the number
            // in its tile's name, whichever page it is on.
            panel->_uIItemCocktails.push_back(item);
        }
    }
    // Arrows and dots under the tiles.
    engine::Button* prev = UiButton(
        root, "BtnPrevious", {-330.0f, -680.0f}, {150.0f, 150.0f}, kRound,
        [switcher] { switcher->Previous(); }, "sprites/ui/icon_arrow_left.svg");
    engine::Button* next = UiButton(
        root, "BtnNext", {330.0f, -680.0f}, {150.0f, 150.0f}, kRound, [switcher] { switcher->Next(); },
        "sprites/ui/icon_arrow_right.svg");
    // Handed over so that Show can disable the arrow that would lead past the first or last page.
    switcher->previous = prev;
    switcher->next = next;
    switcher->dotSprite = engine::Sprite::Load("sprites/ui/page_dot.svg");
    switcher->dotActiveSprite = engine::Sprite::Load("sprites/ui/page_dot_active.svg");
    for (std::size_t p = 0; p < pageCount; ++p) {
        SceneObject* dot = SceneObject::Create("Dot" + std::to_string(p), root);
        // Centres the row whatever its length, 56 units from dot to dot: three pages give -56, 0
        // and 56, two give -28 and 28, and one gives 0. The sums are done in float because the
        // left half is negative and the counters are unsigned.
        const float x = (static_cast<float>(p) - (static_cast<float>(pageCount) - 1.0f) * 0.5f) * 56.0f;
        UiRect(dot, {x, -680.0f}, {40.0f, 40.0f});
        // Dots are added in page order, as Show matches dot i to page i. They all start with the
        // plain picture and the pages all start switched on; the switcher's Start calls Show,
        // which lights one dot and leaves one page on.
        switcher->dots.push_back(UiImage(dot, "sprites/ui/page_dot.svg"));
    }
    // Called from Step after the page has really changed, so neither the first Show nor a press
    // that leads nowhere reaches the panel.
    switcher->onPageChanged = [panel] { panel->OnChangePage(); };
    root->SetActive(false);
}

// A round icon button held to a point of its parent: anchor {0, 1} is the top left corner, {1,
// 0.5} the middle of the right edge, and `at` is the offset from there.
SceneObject* SideButton(SceneObject* parent, const char* name, Vector2 anchor, Vector2 at, const char* icon,
                        std::function<void()> onClick) {
    SceneObject* o =
        UiButton(parent, name, at, {150.0f, 150.0f}, kRound, std::move(onClick), icon)->gameObject();
    // UiButton takes no anchor, so the rectangle is set a second time; without this the offset
    // would not be measured from the chosen edge.
    UiRectAnchored(o, anchor, at, {150.0f, 150.0f});
    return o;
}

// Hands back the panel's root and its empty pager slot, so that the slot's contents can be added
// from outside. `tints` is null when the scene has no glass controller, and goes to BuildPickers
// as it is.
ScreensRig BuildInGame(SceneObject* parent, PanelInGame*& out, const ColorGradient* tints) {
    ScreensRig screens;
    SceneObject* root = Panel(parent, "PanelInGame");
    screens.inGame = root;
    out = root->AddComponent<PanelInGame>();
    PanelInGame* panel = out;
    // The group sits on the panel's root, above the camera button, the pop-up and the toast as
    // well; `_hideUI` below covers a smaller part of the screen.
    panel->_fadeUI = root->AddComponent<engine::CanvasGroup>();

    // Everything that hides with the interface.
    SceneObject* hide = Panel(root, "HideUI");
    panel->_hideUI = hide;
    // Made first under HideUI, so the buttons and pickers that follow are drawn over it. It goes
    // out in the returned rig and is the object AnimateInGame raises from below.
    screens.pagerSlot = Panel(hide, "WaterPager");

    SideButton(hide, "BtnBack", {0.0f, 1.0f}, {110.0f, -130.0f}, "sprites/ui/icon_back.svg",
               [panel] { panel->Back_OnClick(); });
    SideButton(hide, "BtnSetting", {1.0f, 1.0f}, {-110.0f, -130.0f}, "sprites/ui/icon_settings.svg",
               [panel] { panel->Setting_OnClick(); });
    panel->_btnGlass = SideButton(hide, "BtnGlass", {1.0f, 0.5f}, {-110.0f, 380.0f},
                                  "sprites/ui/icon_glass.svg", [panel] { panel->Glass_OnClick(); });
    panel->_btnStraws = SideButton(hide, "BtnStraws", {1.0f, 0.5f}, {-110.0f, 200.0f},
                                   "sprites/ui/icon_straw.svg", [panel] { panel->Straws_OnClick(); });
    // Shares its place, picture and handler with BtnStraws and differs only in its name and the
    // panel field it fills; a change to the position or the icon belongs in both.
    panel->_btnStraws_2 = SideButton(hide, "BtnStraws2", {1.0f, 0.5f}, {-110.0f, 200.0f},
                                     "sprites/ui/icon_straw.svg", [panel] { panel->Straws_OnClick(); });
    panel->_btnTopping = SideButton(hide, "BtnTopping", {1.0f, 0.5f}, {-110.0f, 20.0f},
                                    "sprites/ui/icon_topping.svg", [panel] { panel->Topping_OnClick(); });
    // Two Next buttons on the same spot with the same handler: entry 0 of _btnNexts is the liquid
    // one, entry 1 the toppings one. Both start off, which keeps them from covering each other
    // until one is switched on.
    for (int i = 0; i < 2; ++i) {
        SceneObject* next =
            UiButton(hide, i == 0 ? "BtnNextLiquid" : "BtnNextToppings", {0.0f, 0.0f}, {300.0f, 130.0f},
                     "sprites/ui/button_next.svg", [panel] { panel->Next_OnClick(); })
                ->gameObject();
        UiRectAnchored(next, {1.0f, 0.0f}, {-180.0f, 420.0f}, {300.0f, 130.0f});
        next->SetActive(false);
        panel->_btnNexts[static_cast<std::size_t>(i)] = next;
    }

    // The pickers, over everything else that hides with the interface.
    BuildPickers(hide, *panel, tints);

    // The tutorial hand over the middle colour button.
    SceneObject* tutorial = SceneObject::Create("Tutorial", hide);
    UiRectAnchored(tutorial, {0.5f, 0.0f}, {40.0f, 140.0f}, {220.0f, 260.0f});
    UiImage(tutorial, "sprites/ui/tutorial_hand.svg")->preserveAspect = true;
    // The hand stands 40 units right of the middle, so the hint's -40 brings the text back to the
    // centre of the screen.
    Label(tutorial, "Hint", "Hold to pour!", {-40.0f, 220.0f}, {600.0f, 90.0f}, 64.0f);
    tutorial->SetActive(false);
    panel->_uiTutorial = tutorial;

    // The camera button stays when the interface hides, so it can be brought back.
    SideButton(root, "BtnCamera", {1.0f, 1.0f}, {-110.0f, -310.0f}, "sprites/ui/icon_camera.svg",
               [panel] { panel->Camera_OnClick(); });
    // Lies outside HideUI, like the camera button that shares its height of -310, so hiding the
    // interface does not take away the control that brings it back.
    SceneObject* popup = SceneObject::Create("CameraPopUp", root);
    UiRectAnchored(popup, {1.0f, 1.0f}, {-380.0f, -310.0f}, {380.0f, 220.0f});
    UiImage(popup, "sprites/ui/popup_panel.svg");
    auto* pop = popup->AddComponent<UICameraPopUp>();
    // The background button shows the background picture as it is: on, or struck through and greyed while
    // off (as it starts); never the camera of the button that opens the pop-up.
    pop->_spBtnCameraOnOff = {engine::Sprite::Load("sprites/ui/icon_background_on.svg"),
                              engine::Sprite::Load("sprites/ui/icon_background_off.svg")};
    // Both pairs list the picture for on first and the one for off second. The eye button starts
    // with its on picture, the background button with its off one.
    pop->_spBtnUIOnOff = {engine::Sprite::Load("sprites/ui/icon_eye.svg"),
                          engine::Sprite::Load("sprites/ui/icon_eye_off.svg")};
    engine::Button* cam = UiButton(
        popup, "BtnUseCam", {-85.0f, 0.0f}, {150.0f, 150.0f}, kRound, [pop] { pop->UseCam_OnClick(); },
        "sprites/ui/icon_background_off.svg");
    engine::Button* eye = UiButton(
        popup, "BtnShowHideUI", {85.0f, 0.0f}, {150.0f, 150.0f}, kRound, [pop] { pop->ShowHideUI_OnClick(); },
        "sprites/ui/icon_eye.svg");
    // The pop-up gets the small picture inside each button, not the round face. The result of Find
    // is used without a test, so both buttons have to be built with an icon.
    pop->_btnCamera = cam->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>();
    pop->_btnUI = eye->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>();
    popup->SetActive(false);
    panel->_uICameraPopUp = pop;

    // The toast strip at the top, made last so it is drawn over the camera button and its pop-up.
    SceneObject* toast = SceneObject::Create("Toast", root);
    UiRectAnchored(toast, {0.5f, 1.0f}, {0.0f, -330.0f}, {900.0f, 140.0f});
    UiImage(toast, "sprites/ui/toast_strip.svg");
    auto* toastComponent = toast->AddComponent<UIToast>();
    toastComponent->_tmpContent = Label(toast, "Text", "", {0.0f, 4.0f}, {840.0f, 110.0f}, 56.0f);
    toast->SetActive(false);
    panel->_uiToast = toastComponent;
    root->SetActive(false);
    return screens;
}

// A card over a dimmed screen, with its title on a ribbon across the top; answers the card.
SceneObject* ModalCard(SceneObject* root, const char* title, float titleSize) {
    // The names Dim and Card, directly under the panel, are what AnimateCard looks for to fade the
    // one and pop the other. The dim is made first so that the card is drawn over it.
    SceneObject* dim = SceneObject::Create("Dim", root);
    StretchedRect(dim);
    // A plain translucent colour with no picture. It takes raycasts so that a tap beside the card
    // stops here and does not reach the screen underneath.
    UiImage(dim, nullptr, Color(0.16f, 0.05f, 0.12f, 0.55f))->raycastTarget = true;
    SceneObject* card = SceneObject::Create("Card", root);
    UiRect(card, {0.0f, 0.0f}, {900.0f, 1100.0f});
    UiImage(card, "sprites/ui/panel_large.svg");
    SceneObject* header = SceneObject::Create("Header", card);
    // The card's top edge is at 550 (half of 1100) and the ribbon spans 450 to 590, so it stands
    // 40 units above the card. As the card's child it grows and shrinks with it.
    UiRect(header, {0.0f, 520.0f}, {700.0f, 140.0f});
    UiImage(header, "sprites/ui/panel_header.svg");
    Label(header, "Text", title, {0.0f, 6.0f}, {640.0f, 110.0f}, titleSize, Color::white());
    return card;
}

void BuildSetting(SceneObject* parent) {
    SceneObject* root = Panel(parent, "PanelSetting");
    auto* panel = root->AddComponent<PanelSetting>();
    SceneObject* card = ModalCard(root, "Settings", 72.0f);
    // Reaches from x 315 to 445, over the end of the ribbon at 350 and just inside the card's edge
    // at 450. Being made after the ribbon, it is drawn on top of it.
    UiButton(
        card, "BtnClose", {380.0f, 480.0f}, {130.0f, 130.0f}, kRound, [panel] { panel->Close_OnClick(); },
        "sprites/ui/icon_close.svg");
    // Sound, music and haptics: a round button each, showing on or off.
    struct Toggle {
        const char* name;
        TypeToogle type;
        // Null for a switch that sends its change on no volume channel, as for haptics.
        const char* channel;
        const char* on;
        const char* off;
        const char* label;
    };
    const Toggle toggles[] = {
        {"ToggleSound", TypeToogle::ToogleSound, audio_assets::SFXVolumeChannel,
         "sprites/ui/icon_sound_on.svg", "sprites/ui/icon_sound_off.svg", "Sound"},
        {"ToggleMusic", TypeToogle::TooggleMusic, audio_assets::MusicVolumeChannel,
         "sprites/ui/icon_music_on.svg", "sprites/ui/icon_music_off.svg", "Music"},
        {"ToggleHaptic", TypeToogle::ToogleHapic, nullptr, "sprites/ui/icon_haptic_on.svg",
         "sprites/ui/icon_haptic_off.svg", "Vibration"},
    };
    for (int i = 0; i < 3; ++i) {
        const Toggle& t = toggles[i];
        // Three columns at x -260, 0 and 260; the divisor-free form holds for three toggles only,
        // so a fourth would be off balance.
        const float x = (static_cast<float>(i) - 1.0f) * 260.0f;
        // Built with no handler because the handler needs the toggle component, which can only be
        // added once the button's object exists; the listener is attached further down.
        engine::Button* b = UiButton(card, t.name, {x, 200.0f}, {190.0f, 190.0f}, kRound, nullptr, t.on);
        auto* toggle = b->gameObject()->AddComponent<ToogleSoundHapticSprite>();
        toggle->_type = t.type;
        // Haptics has no channel by design and gets null here. For sound and music the asset has
        // to be loaded already, as a failed lookup is not reported at this point.
        toggle->_event = t.channel ? engine::Assets::Get<FloatEventChannelSO>(t.channel) : nullptr;
        toggle->_img = b->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>();
        // The picture for on comes first, the one for off second, the same order as in the camera
        // pop-up.
        toggle->_spriteOnOff = {engine::Sprite::Load(t.on), engine::Sprite::Load(t.off)};
        b->onClick.AddListener([toggle] { toggle->ClickMe(); });
        // The button's lower edge is at 105 and the label's box begins at 95, so the caption sits
        // 10 units beneath it.
        Label(card, "Label", t.label, {x, 60.0f}, {250.0f, 70.0f}, 46.0f);
    }
    // Parented to the card and not to the panel, so it pops together with the card; the same holds
    // for the Home button below.
    engine::Button* reset = UiButton(
        card, "BtnReset", {0.0f, -180.0f}, {560.0f, 170.0f}, kBig, [panel] { panel->Reset_OnClick(); },
        nullptr, 0.75f, kMint);
    Label(reset->gameObject(), "Label", "Reset glass", {0.0f, 6.0f}, {500.0f, 120.0f}, 64.0f, Color::white());
    engine::Button* home = UiButton(
        card, "BtnHome", {0.0f, -380.0f}, {560.0f, 170.0f}, kBig, [panel] { panel->Home_OnClick(); }, nullptr,
        0.75f, kBerry);
    Label(home->gameObject(), "Label", "Home", {0.0f, 6.0f}, {500.0f, 120.0f}, 64.0f, Color::white());
    root->SetActive(false);
}

// The rating prompt: a card with five stars, Rate, Later and Never; its second page asks for feedback.
void BuildRating(SceneObject* parent) {
    SceneObject* root = Panel(parent, "PanelRating");
    auto* panel = root->AddComponent<PanelRating>();
    SceneObject* card = ModalCard(root, "Enjoying Brimful?", 64.0f);

    // Both steps are containers of the card's full size laid over each other, so their contents
    // share one set of coordinates and a whole step can be switched with a single SetActive.
    SceneObject* step1 = SceneObject::Create("Step1", card);
    UiRect(step1, {0.0f, 0.0f}, {900.0f, 1100.0f});
    Label(step1, "Question", "How do you like", {0.0f, 330.0f}, {800.0f, 90.0f}, 58.0f);
    Label(step1, "Question2", "mixing your drinks?", {0.0f, 250.0f}, {800.0f, 90.0f}, 58.0f);
    panel->_goldStar = engine::Sprite::Load("sprites/ui/icon_star.svg");
    panel->_silverStar = engine::Sprite::Load("sprites/ui/icon_star_empty.svg");
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Star" + std::to_string(i + 1);
        // Stars stand at x -320, -160, 0, 160 and 320, with 10 units between them. The empty star
        // is the button's own face, not an icon on it, so filling a star means changing the face.
        engine::Button* star = UiButton(step1, name, {(static_cast<float>(i) - 2.0f) * 160.0f, 80.0f},
                                        {150.0f, 150.0f}, "sprites/ui/icon_star_empty.svg", nullptr);
        // Left to right, so entry i belongs to a rating of i + 1.
        panel->_btnArray.push_back(star);
    }
    // Like the stars and the other buttons of this card, it is built without a handler; the panel
    // gets the button itself through a field.
    engine::Button* rate =
        UiButton(step1, "BtnRate", {0.0f, -130.0f}, {560.0f, 170.0f}, kBig, nullptr, nullptr, 0.75f, kMint);
    Label(rate->gameObject(), "Label", "Rate", {0.0f, 6.0f}, {500.0f, 120.0f}, 68.0f, Color::white());
    panel->_btnRate = rate;
    engine::Button* later = UiButton(step1, "BtnLater", {-190.0f, -330.0f}, {360.0f, 140.0f}, kBig, nullptr,
                                     nullptr, 0.75f, kSun);
    Label(later->gameObject(), "Label", "Later", {0.0f, 4.0f}, {320.0f, 100.0f}, 54.0f, Color::white());
    panel->_btnLater = later;
    engine::Button* never = UiButton(step1, "BtnNever", {190.0f, -330.0f}, {360.0f, 140.0f}, kBig, nullptr,
                                     nullptr, 0.75f, kBerry);
    Label(never->gameObject(), "Label", "Never", {0.0f, 4.0f}, {320.0f, 100.0f}, 54.0f, Color::white());
    panel->_btnNever = never;

    // Occupies the same space as the first step, so the two must not be on together.
    SceneObject* step2 = SceneObject::Create("Step2", card);
    UiRect(step2, {0.0f, 0.0f}, {900.0f, 1100.0f});
    Label(step2, "Thanks", "Thanks for rating!", {0.0f, 320.0f}, {800.0f, 90.0f}, 62.0f);
    Label(step2, "Ask", "Tell us what would make", {0.0f, 200.0f}, {800.0f, 80.0f}, 52.0f);
    Label(step2, "Ask2", "your next drink better.", {0.0f, 130.0f}, {800.0f, 80.0f}, 52.0f);
    engine::Button* feedback = UiButton(step2, "BtnGiveFeedback", {0.0f, -90.0f}, {560.0f, 170.0f}, kBig,
                                        nullptr, nullptr, 0.75f, kMint);
    Label(feedback->gameObject(), "Label", "Give feedback", {0.0f, 6.0f}, {520.0f, 120.0f}, 60.0f,
          Color::white());
    panel->_btnGiveFeedback = feedback;
    engine::Button* noThanks = UiButton(step2, "BtnNoThanks", {0.0f, -300.0f}, {460.0f, 150.0f}, kBig,
                                        nullptr, nullptr, 0.75f, kBerry);
    Label(noThanks->gameObject(), "Label", "No thanks", {0.0f, 4.0f}, {420.0f, 110.0f}, 56.0f,
          Color::white());
    panel->_btnNoThanks = noThanks;
    // The card opens on its first step; this one waits, switched off, under an otherwise ready
    // card.
    step2->SetActive(false);
    panel->_step1 = step1;
    panel->_step2 = step2;
    root->SetActive(false);
}

} // namespace

// Has to run after the scene's glass and the channel and recipe assets exist, as it looks them up
// once while building.
ScreensRig BuildScreens(engine::Scene& scene, GameplayRig& rig) {
    SceneObject* managerObject = SceneObject::Create("UIManager", rig.canvas);
    StretchedRect(managerObject);
    PanelHome* home = nullptr;
    PanelSelectCocktail* select = nullptr;
    PanelInGame* inGame = nullptr;
    // In-game first: the other screens draw over it.
    const GlassController* glasses = nullptr;
    // Searches switched-off objects too and keeps the first controller found; later roots are
    // passed over.
    for (SceneObject* r : scene.GetRootGameObjects())
        if (!glasses) glasses = r->GetComponentInChildren<GlassController>(true);
    // Passes the address of the controller's own gradient, not a copy. With no controller in the
    // scene the pickers are built with null tints.
    ScreensRig screens = BuildInGame(managerObject, inGame, glasses ? &glasses->_gradient : nullptr);
    BuildSelectCocktail(managerObject, select);
    BuildHome(managerObject, home);
    BuildSetting(managerObject);
    BuildRating(managerObject);
    // Comes after all five builders because it takes each element's present place and size as the
    // one to arrive at. The panels are already off by now, which is why its search includes
    // inactive objects.
    AnimateScreens(managerObject);
    managerObject->AddComponent<UIManager>();

    // Gets a root object of its own in the scene, apart from the canvas, so switching interface
    // objects on and off does not touch it.
    auto* game = scene.CreateObject("GamePlayController")->AddComponent<GamePlayController>();
    game->_onGameReady = engine::Assets::Get<VoidEventChannelSO>("SceneReadyChannel");
    game->_onChangeMusicVolume = engine::Assets::Get<FloatEventChannelSO>("OnChangeMusicVolume");
    // One message covers both channels; the controller stays in the scene with whichever was
    // found.
    if (!game->_onGameReady || !game->_onChangeMusicVolume)
        engine::Debug::LogError("Scene 'Gameplay': the game loop's channels are missing");
    return screens;
}

} // namespace app
