/*
 * Assembles three sliding boards of item tiles out of scene objects and hands them to the in-game
 * panel. Each board gets a move component holding its two places, a clipped scroll row, and one
 * tile for each entry in the matching list of type names. Taps go from a tile's button to its item
 * component, while scrolling and slider changes go to the board. Placing the tiles is left to the
 * PickerRow on each row, so the tile builders set no positions.
 */
#include "PickersContent.h"

#include <string>

#include "IconFit.h"
#include "PickerRow.h"
#include "UiBuild.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "gameplay/ColorGradient.h"
#include "gameplay/TypeGlass.h"
#include "gameplay/TypeStraws.h"
#include "gameplay/TypeTopping.h"
#include "ui/PanelInGame.h"
#include "ui/UIGlassBoard.h"
#include "ui/UIGlassItem.h"
#include "ui/UIMove.h"
#include "ui/UIStrawsBoard.h"
#include "ui/UIStrawsItem.h"
#include "ui/UIToppingBoard.h"
#include "ui/UIToppingItem.h"

namespace app {

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// The tile size has to agree with PickerRow's tileWidth, which is also 200, because the row is
// spaced and sized from that field. The well's height leaves 14 units above and below a tile, the
// same as the row's default end padding.
constexpr float kTile = 200.0f;
constexpr float kWellHeight = 228.0f;
constexpr float kWellWidth = 1020.0f;

// A strip's sliding element: it starts hidden, and slides between the two places.
UIMove* Slide(SceneObject* board, Vector3 hidden, Vector3 shown) {
    // The component is only given its two places here. The caller must also create the board at
    // the hidden one, as both kinds of board do, so that it starts out of view.
    auto* move = board->AddComponent<UIMove>();
    move->_hidePos = hidden;
    move->_showPos = shown;
    move->_ease = engine::Ease::OutCubic;
    move->m_duration = kBoardSlideSeconds;
    return move;
}

// What a board needs from its scroll row: the parent to create tiles under, and the scroll
// component to listen to.
struct Row {
    SceneObject* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
};

// The well of a strip: a clipped viewport that takes drags, and the row of tiles inside it.
Row ScrollRow(SceneObject* board, float centreY) {
    SceneObject* viewport = SceneObject::Create("Viewport", board);
    UiRect(viewport, {0.0f, centreY}, {kWellWidth, kWellHeight});
    // Invisible, but it catches drags that start between the tiles.
    UiImage(viewport, nullptr, Color(1.0f, 1.0f, 1.0f, 0.0f))->raycastTarget = true;
    // The mask cuts tiles off 8 units inside the left and right edges of the well.
    viewport->AddComponent<engine::RectMask>()->padding = {8.0f, 0.0f, 8.0f, 0.0f};

    SceneObject* content = SceneObject::Create("Content", viewport);
    auto* rt = content->AddComponent<engine::RectTransform>();
    // Anchor and pivot both sit at the left middle, so when PickerRow changes the width the row
    // grows to the right and its first tile stays put. The size below is a starting value: the
    // width is replaced on arranging, the height is kept.
    rt->anchorMin = rt->anchorMax = {0.0f, 0.5f};
    rt->pivot = {0.0f, 0.5f};
    rt->sizeDelta = {kWellWidth, kWellHeight};
    rt->setAnchoredPosition({0.0f, 0.0f});
    content->AddComponent<PickerRow>();

    // The scroll component shares its object with the invisible image above, which receives the
    // drags.
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->content = rt;
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Elastic;
    return {content, scroll};
}

// A tile: the face (it takes the taps), the icon in its upper part.
struct Tile {
    SceneObject* object = nullptr;
    engine::Button* button = nullptr;
    engine::Image* icon = nullptr;
};

// Builds the part common to the three kinds of tile. The object has a size but no position; the
// anchor at the row's left middle is what PickerRow's x values are measured from.
Tile MakeTile(SceneObject* row, const std::string& name, Vector2 iconSize) {
    Tile t;
    t.object = SceneObject::Create(name, row);
    auto* rt = t.object->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.0f, 0.5f};
    rt->sizeDelta = {kTile, kTile};
    engine::Image* face = UiImage(t.object, "sprites/ui/item_tile.svg");
    face->raycastTarget = true;
    t.button = t.object->AddComponent<engine::Button>();
    // The button tints the face only, so a press darkens the tile to 86 percent while the icon
    // keeps its colours.
    t.button->targetGraphic = face;
    t.button->colors.pressedColor = Color(0.86f, 0.86f, 0.86f, 1.0f);
    SceneObject* icon = SceneObject::Create("Icon", t.object);
    UiRect(icon, {0.0f, 10.0f}, iconSize);
    t.icon = UiImage(icon, nullptr);
    t.icon->preserveAspect = true;
    return t;
}

// The index is used only in the object's name. What ties a tile to its glass is its place in the
// board's list, which follows the order of creation.
UIGlassItem* GlassTile(SceneObject* row, int index) {
    Tile t = MakeTile(row, "Glass" + std::to_string(index), {150.0f, 132.0f});
    auto* item = t.object->AddComponent<UIGlassItem>();
    item->_imgIcon = t.icon;

    // Locked: the glass fades behind a padlock, with the watch-an-ad badge in the corner.
    SceneObject* ads = SceneObject::Create("Ads", t.object);
    StretchedRect(ads);
    SceneObject* veil = SceneObject::Create("Veil", ads);
    UiRect(veil, {0.0f, 10.0f}, {160.0f, 140.0f});
    UiImage(veil, nullptr, Color(1.0f, 0.945f, 0.894f, 0.55f));
    SceneObject* lock = SceneObject::Create("Lock", ads);
    UiRect(lock, {0.0f, 14.0f}, {84.0f, 84.0f});
    UiImage(lock, "sprites/ui/icon_lock.svg");
    SceneObject* badge = SceneObject::Create("WatchAd", ads);
    UiRect(badge, {58.0f, -56.0f}, {86.0f, 86.0f});
    UiImage(badge, "sprites/ui/icon_ad.svg");
    // Veil, padlock and badge share one parent, so the item can show or hide the whole locked look
    // through this single object.
    item->_goAds = ads;

    SceneObject* selected = SceneObject::Create("Selected", t.object);
    StretchedRect(selected);
    item->_imgSelected = UiImage(selected, "sprites/ui/item_selected.svg");
    selected->SetActive(false);

    // The listener holds a Ref and tests it on each tap, so a tap does nothing once the Ref is
    // empty. The other tiles and the boards' listeners follow the same pattern.
    Ref<UIGlassItem> self = item;
    t.button->onClick.AddListener([self] {
        if (self) self->Select_OnClick();
    });
    return item;
}

UIStrawsItem* StrawsTile(SceneObject* row, int index) {
    Tile t = MakeTile(row, "Straws" + std::to_string(index), {156.0f, 136.0f});
    auto* item = t.object->AddComponent<UIStrawsItem>();
    item->_imgIcon = t.icon;
    // Straws are long and thin: they lie across the tile.
    t.icon->gameObject()->AddComponent<IconFit>()->box = {156.0f, 136.0f};
    Ref<UIStrawsItem> self = item;
    t.button->onClick.AddListener([self] {
        if (self) self->Select_OnClick();
    });
    return item;
}

UIToppingItem* ToppingTile(SceneObject* row, int index) {
    Tile t = MakeTile(row, "Topping" + std::to_string(index), {132.0f, 124.0f});
    auto* item = t.object->AddComponent<UIToppingItem>();
    item->_imgIcon = t.icon;
    Ref<UIToppingItem> self = item;
    t.button->onClick.AddListener([self] {
        if (self) self->Select_OnClick();
    });
    return item;
}

// The tint slider: a track showing the tints from left to right and a round handle.
engine::Slider* TintSlider(SceneObject* board, Vector2 at, const ColorGradient* tints) {
    const Vector2 size{760.0f, 60.0f};
    SceneObject* o = SceneObject::Create("TintSlider", board);
    UiRect(o, at, size);
    UiImage(o, "sprites/ui/slider_track.svg")->raycastTarget = true;

    // The tints inside the track, between its rounded ends.
    SceneObject* band = SceneObject::Create("Tints", o);
    // Leaves 28 units free at each end of the 760 wide track, giving a band of 704.
    const float bandWidth = size.x - 56.0f;
    UiRect(band, {0.0f, -1.0f}, {bandWidth, 24.0f});
    constexpr int kSteps = 48;
    for (int k = 0; k < kSteps; ++k) {
        // Each step samples the gradient at its own middle: step 0 at about 0.010 and step 47 at
        // about 0.990. The steps are about 14.67 units apart, and the extra half unit of width
        // below makes neighbours overlap so no seams show.
        const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(kSteps);
        SceneObject* step = SceneObject::Create("Tint" + std::to_string(k), band);
        const float w = bandWidth / static_cast<float>(kSteps);
        UiRect(step, {-0.5f * bandWidth + (static_cast<float>(k) + 0.5f) * w, 0.0f}, {w + 0.5f, 24.0f});
        // Without a gradient the band is plain white and the slider still works.
        UiImage(step, nullptr, tints ? tints->Evaluate(t) : Color::white());
    }

    // The handle runs along an area the handle's width shorter than the track, so it stays on it.
    SceneObject* area = SceneObject::Create("HandleArea", o);
    UiRect(area, {0.0f, 0.0f}, {size.x - 70.0f, size.y});
    SceneObject* handle = SceneObject::Create("Handle", area);
    auto* handleRect = handle->AddComponent<engine::RectTransform>();
    // The height here is added to the stretched one: 60 + 30 gives 90, equal to the width, which
    // keeps the handle round.
    handleRect->sizeDelta = {90.0f, 90.0f - size.y}; // stretched over the area's height by the slider
    UiImage(handle, "sprites/ui/slider_handle.svg")->raycastTarget = true;

    auto* slider = o->AddComponent<engine::Slider>();
    // The handle and the range are set before the value, and the value is set without raising
    // onValueChanged, so building the slider announces no tint.
    slider->handleRect = handleRect;
    slider->minValue = 0.0f;
    slider->maxValue = 1.0f;
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

} // namespace

// Boards are filled first, then linked to each other, and given to the panel last, so the panel
// receives them complete. The gradient is read only while building; later changes to it do not
// recolour the track.
void BuildPickers(SceneObject* parent, PanelInGame& panel, const ColorGradient* tints) {
    // The glass board: a taller strip, the tint groove over the row of glasses.
    SceneObject* glassObject = SceneObject::Create("GlassBoard", parent);
    UiRectAnchored(glassObject, {0.5f, 0.0f}, {kGlassBoardHiddenX, kGlassBoardShownY}, {1080.0f, 420.0f});
    UiImage(glassObject, "sprites/ui/board_glass.svg")->raycastTarget = true; // presses stop here
    auto* glassBoard = glassObject->AddComponent<UIGlassBoard>();
    glassBoard->_uiMove =
        Slide(glassObject, {kGlassBoardHiddenX, kGlassBoardShownY, 0.0f}, {0.0f, kGlassBoardShownY, 0.0f});
    engine::Slider* slider = TintSlider(glassObject, {50.0f, 128.0f}, tints);
    // The well reaches from -168 to 60 around this centre, which keeps it below the slider's
    // handle, whose lower edge is at 83.
    Row glassRow = ScrollRow(glassObject, -54.0f);
    // The number of tiles follows the name list, so a new glass type gets its tile without a
    // change here, and item i stands for type i.
    for (int i = 0; i < static_cast<int>(TypeGlassNames().size()); ++i)
        glassBoard->_uiGlassItems.push_back(GlassTile(glassRow.content, i));
    Ref<UIGlassBoard> glassRef = glassBoard;
    slider->onValueChanged.AddListener([glassRef](float v) {
        if (glassRef) glassRef->OnSliderChangeValue(v);
    });
    // The scroll position is dropped; the board is told only that its row moved.
    glassRow.scroll->onValueChanged.AddListener([glassRef](Vector2) {
        if (glassRef) glassRef->OnScroll();
    });

    // The straws and topping boards share their place over the pager; only one is open at a time.
    auto strip = [&](const char* name) {
        SceneObject* o = SceneObject::Create(name, parent);
        // Starts at the same height as the hidden place passed to Slide below; the two must stay
        // equal or the board would jump when it first moves.
        UiRectAnchored(o, {0.5f, 0.0f}, {0.0f, kItemBoardHiddenY}, {1080.0f, 300.0f});
        UiImage(o, "sprites/ui/board_strip.svg")->raycastTarget = true;
        return o;
    };
    SceneObject* strawsObject = strip("StrawsBoard");
    auto* strawsBoard = strawsObject->AddComponent<UIStrawsBoard>();
    strawsBoard->_uiMove =
        Slide(strawsObject, {0.0f, kItemBoardHiddenY, 0.0f}, {0.0f, kItemBoardShownY, 0.0f});
    Row strawsRow = ScrollRow(strawsObject, 6.0f);
    for (int i = 0; i < static_cast<int>(TypeStrawsNames().size()); ++i)
        strawsBoard->_uIStrawsItems.push_back(StrawsTile(strawsRow.content, i));

    SceneObject* toppingObject = strip("ToppingBoard");
    auto* toppingBoard = toppingObject->AddComponent<UIToppingBoard>();
    toppingBoard->_uiMove =
        Slide(toppingObject, {0.0f, kItemBoardHiddenY, 0.0f}, {0.0f, kItemBoardShownY, 0.0f});
    Row toppingRow = ScrollRow(toppingObject, 6.0f);
    for (int i = 0; i < static_cast<int>(TypeToppingNames().size()); ++i)
        toppingBoard->_uIToppingItems.push_back(ToppingTile(toppingRow.content, i));

    // Each board keeps a pointer to the other, so this has to wait until both exist.
    strawsBoard->_uIToppingBoard = toppingBoard;
    toppingBoard->_uiStrawsBoard = strawsBoard;
    Ref<UIStrawsBoard> strawsRef = strawsBoard;
    strawsRow.scroll->onValueChanged.AddListener([strawsRef](Vector2) {
        if (strawsRef) strawsRef->OnScroll();
    });
    Ref<UIToppingBoard> toppingRef = toppingBoard;
    toppingRow.scroll->onValueChanged.AddListener([toppingRef](Vector2) {
        if (toppingRef) toppingRef->OnScroll();
    });

    panel._uIGlassBoard = glassBoard;
    panel._uiStrawsBoard = strawsBoard;
    panel._uiToppingBoard = toppingBoard;
}

} // namespace app
