/*
 * Builds a hidden set of UI objects once, then shows and hides them to match the local ad
 * backends. LateUpdate reads both backends each frame and derives the display from them, so no
 * separate record of what is showing is kept. Close_OnClick just asks a backend to close; the
 * panel goes when the next LateUpdate finds nothing shown. A set ad_ doubles as the mark that
 * Build has run: it is assigned last, and both Awake and LateUpdate test it.
 */
#include "engine/ui/TestAdOverlay.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/services/LocalAdMediation.h"
#include "engine/services/LocalAppOpenAds.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

const Color kInk = Color::FromBytes(0x4A, 0x2C, 0x4F);
const Color kCream = Color::FromBytes(0xFF, 0xF8, 0xEE);

// Both anchors sit at one point of the parent, so the element keeps a fixed size there instead of
// stretching with the parent.
RectTransform* Rect_(SceneObject* o, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchor;
    rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->setAnchoredPosition(position);
    return rt;
}

// `catches` is off by default, so decoration lets pointers through; the banner, the dark ad panel
// and the close button pass true.
Image* Image_(SceneObject* o, const char* sprite, Color color, bool catches = false) {
    auto* image = o->AddComponent<Image>();
    if (sprite) image->sprite = Sprite::Load(sprite);
    image->color = color;
    image->raycastTarget = catches;
    return image;
}

Text* Label(SceneObject* parent, const char* name, Vector2 position, Vector2 size, float fontSize,
            Color color) {
    SceneObject* o = SceneObject::Create(name, parent);
    Rect_(o, {0.5f, 0.5f}, position, size);
    auto* t = o->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->wrap = false;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

std::string KindName(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded:
        return "Rewarded";
    case AdFormat::Banner:
        return "Banner";
    case AdFormat::MRec:
        return "Medium rectangle";
    // Leaves the switch for the return below, which also covers a value outside the enum.
    case AdFormat::Interstitial:
        break;
    }
    return "Interstitial";
}

} // namespace

void TestAdOverlay::Awake() {
    if (!ad_) Build();
}

void TestAdOverlay::Build() {
    SceneObject* root = gameObject();
    // An object that already has a Canvas keeps the sortingOrder it came with.
    if (!root->GetComponent<Canvas>()) root->AddComponent<Canvas>()->sortingOrder = SortingOrder;
    if (!root->GetComponent<RectTransform>()) root->AddComponent<RectTransform>();

    // The banner strip at the bottom.
    SceneObject* banner = SceneObject::Create("TestBanner", root);
    Rect_(banner, {0.5f, 0.0f}, {0.0f, 80.0f}, {1080.0f, 160.0f});
    Image_(banner, "sprites/ui/ad_banner_strip.svg", Color::white(), true);
    Label(banner, "Text", {0.0f, 0.0f}, {900.0f, 110.0f}, 58.0f, kInk)->setText("Test banner");
    banner->SetActive(false);
    banner_ = banner;

    // The system message strip near the top.
    SceneObject* message = SceneObject::Create("SystemMessage", root);
    Rect_(message, {0.5f, 1.0f}, {0.0f, -300.0f}, {900.0f, 140.0f});
    Image_(message, "sprites/ui/toast_strip.svg", Color::white());
    messageText_ = Label(message, "Text", {0.0f, 4.0f}, {840.0f, 110.0f}, 52.0f, kInk);
    message->SetActive(false);
    message_ = message;

    // The full-screen test ad.
    SceneObject* ad = SceneObject::Create("TestAd", root);
    auto* art = ad->AddComponent<RectTransform>();
    art->anchorMin = {0.0f, 0.0f};
    art->anchorMax = {1.0f, 1.0f};
    art->setOffsetMin({0.0f, 0.0f});
    art->setOffsetMax({0.0f, 0.0f});
    // No sprite, just a dark colour over the whole canvas that catches pointers, so widgets under
    // the ad are not pressed through it.
    Image_(ad, nullptr, Color(0.09f, 0.05f, 0.12f, 0.88f), true);
    SceneObject* card = SceneObject::Create("Card", ad);
    Rect_(card, {0.5f, 0.5f}, {0.0f, 60.0f}, {860.0f, 1000.0f});
    Image_(card, "sprites/ui/ad_test_card.svg", Color::white());
    title_ = Label(card, "Title", {0.0f, 325.0f}, {780.0f, 140.0f}, 110.0f, kInk);
    title_->setText("Test ad");
    detail_ = Label(card, "Detail", {0.0f, 130.0f}, {780.0f, 200.0f}, 56.0f, kInk);
    // Label turns wrapping off; here a placement of unknown length has to fit the card.
    detail_->wrap = true;
    timer_ = Label(card, "Timer", {0.0f, -412.0f}, {780.0f, 90.0f}, 46.0f, kInk);

    SceneObject* close = SceneObject::Create("BtnClose", ad);
    Rect_(close, {1.0f, 1.0f}, {-120.0f, -300.0f}, {150.0f, 150.0f});
    Image* face = Image_(close, "sprites/ui/button_round.svg", Color::white(), true);
    auto* button = close->AddComponent<Button>();
    button->targetGraphic = face;
    // The listener holds a Ref and tests it at each click, since the button is a separate object
    // that may outlive this component.
    Ref<TestAdOverlay> self(this);
    button->onClick.AddListener([self] {
        if (self) self->Close_OnClick();
    });
    SceneObject* glyph = SceneObject::Create("Icon", close);
    Rect_(glyph, {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f});
    Image_(glyph, "sprites/ui/icon_close.svg", Color::white());
    close_ = close;
    ad->SetActive(false);
    ad_ = ad;
    (void)kCream;
}

bool TestAdOverlay::adShown() const {
    return ad_ && ad_->activeSelf();
}
bool TestAdOverlay::bannerShown() const {
    return banner_ && banner_->activeSelf();
}
bool TestAdOverlay::messageShown() const {
    return message_ && message_->activeSelf();
}

void TestAdOverlay::Close_OnClick() {
    LocalAdMediation& ads = Services::LocalAds();
    if (ads.shown()) {
        // While a mediated ad is shown the click goes no further, even if that ad cannot close
        // yet. CanClose is asked here as well because this public method can be called while the
        // button is hidden.
        if (ads.CanClose()) ads.CloseShownAd();
        return;
    }
    LocalAppOpenAds& appOpen = Services::LocalAppOpen();
    if (appOpen.shown() && appOpen.CanClose()) appOpen.CloseShownAd();
}

void TestAdOverlay::LateUpdate() {
    if (!ad_) return;
    LocalAdMediation& ads = Services::LocalAds();
    LocalAppOpenAds& appOpen = Services::LocalAppOpen();
    const auto& shown = ads.shown();
    const bool any = shown.has_value() || appOpen.shown() != nullptr;
    // SetActive runs just on a change of state; the other objects below are guarded in the same
    // way.
    if (ad_->activeSelf() != any) ad_->SetActive(any);
    if (any) {
        double left = 0.0;
        if (shown) {
            std::string detail = KindName(shown->format);
            if (!shown->placement.empty()) detail += "\n" + shown->placement;
            detail_->setText(detail);
            // The time since the ad appeared is taken off the delay: 5 s less 1.8 s leaves 3.2 s,
            // which the ceil below shows as 4 s.
            left = ads.closeDelay() - TicksToSeconds(Time::unscaledTicks() - shown->shownAt);
        } else {
            detail_->setText("App open");
            left = LocalAppOpenAds::CloseDelay - TicksToSeconds(Time::unscaledTicks() - appOpen.shownAt());
        }
        // The backend decides when closing is allowed; `left` feeds nothing but the countdown
        // text.
        const bool canClose = shown ? ads.CanClose() : appOpen.CanClose();
        if (close_->activeSelf() != canClose) close_->SetActive(canClose);
        if (canClose) {
            timer_->setText(shown && shown->format == AdFormat::Rewarded ? "Reward earned" : "");
        } else {
            // Held at zero, so the text does not go negative if the delay has run out while the
            // backend still refuses to close.
            const int secs = static_cast<int>(std::ceil(std::max(0.0, left)));
            timer_->setText((shown && shown->format == AdFormat::Rewarded ? "Reward in " : "Close in ") +
                            std::to_string(secs) + " s");
        }
    }
    const bool banner = ads.bannerVisible();
    if (banner_->activeSelf() != banner) banner_->SetActive(banner);
    // The message expires by age and is not cleared here: at 2.4 s it is still up, at 2.5 s it is
    // hidden.
    const bool message = !Services::lastMessage().empty() &&
                         TicksToSeconds(Time::unscaledTicks() - Services::lastMessageAt()) < MessageSeconds;
    // Set before the strip is switched on, so it does not open with the previous message.
    if (message) messageText_->setText(Services::lastMessage());
    if (message_->activeSelf() != message) message_->SetActive(message);
}

} // namespace engine
