/*
 * Draws a debug panel that shows one data asset at a time, with buttons for its events. Awake
 * fills the event table, AssetsWithEvents picks the assets that have events there, and OnGUI draws
 * the current one together with a button that steps to the next. The choice is remembered as a
 * name and looked up again in a freshly built list, so no asset pointer is kept between passes.
 * Drawing happens only between OnEnable and OnDisable, which add and remove the overlay as a
 * drawer.
 */
#include "debug/AssetEventsOverlay.h"

#include <algorithm>

#include "audio/AudioCueEventChannelSO.h"
#include "debug/DataAssetEventButtons.h"
#include "debug/FPSDisplay.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "foundation/BoolEventChannelSO.h"
#include "foundation/FadeChannelSO.h"
#include "foundation/FloatEventChannelSO.h"
#include "foundation/IntEventChannelSO.h"
#include "foundation/LoadEventChannelSO.h"
#include "foundation/SceneObjectEventChannelSO.h"
#include "foundation/TransformEventChannelSO.h"
#include "foundation/VoidEventChannelSO.h"

// AssetsWithEvents asks the same table which assets to offer, so this has to run before the first
// list is built.
void DescribeGameAssetEvents() {
    InspectorEventTable::Describe<VoidEventChannelSO>(
        {InspectorEvent::Of<&VoidEventChannelSO::OnEventRaised>("OnEventRaised")});
    InspectorEventTable::Describe<BoolEventChannelSO>(
        {InspectorEvent::Of<&BoolEventChannelSO::OnEventRaised>("OnEventRaised")});
    InspectorEventTable::Describe<IntEventChannelSO>(
        {InspectorEvent::Of<&IntEventChannelSO::OnEventRaised>("OnEventRaised")});
    InspectorEventTable::Describe<FloatEventChannelSO>(
        {InspectorEvent::Of<&FloatEventChannelSO::OnEventRaised>("OnEventRaised")});
    InspectorEventTable::Describe<FadeChannelSO>(
        {InspectorEvent::Of<&FadeChannelSO::OnEventRaised>("OnEventRaised")});
    InspectorEventTable::Describe<LoadEventChannelSO>(
        {InspectorEvent::Of<&LoadEventChannelSO::OnLoadingRequested>("OnLoadingRequested")});
    InspectorEventTable::Describe<SceneObjectEventChannelSO>(
        {InspectorEvent::Of<&SceneObjectEventChannelSO::OnEventRaised>("OnEventRaised")});
    InspectorEventTable::Describe<TransformEventChannelSO>(
        {InspectorEvent::Of<&TransformEventChannelSO::OnEventRaised>("OnEventRaised")});
    InspectorEventTable::Describe<AudioCueEventChannelSO>(
        {InspectorEvent::Of<&AudioCueEventChannelSO::OnAudioCuePlayRequested>("OnAudioCuePlayRequested"),
         InspectorEvent::Of<&AudioCueEventChannelSO::OnAudioCueStopRequested>("OnAudioCueStopRequested"),
         InspectorEvent::Of<&AudioCueEventChannelSO::OnAudioCueFinishRequested>("OnAudioCueFinishRequested"),
         InspectorEvent::Of<&AudioCueEventChannelSO::OnAudioCuePauseRequested>("OnAudioCuePauseRequested"),
         InspectorEvent::Of<&AudioCueEventChannelSO::OnAudioCueResumeRequested>(
             "OnAudioCueResumeRequested")});
}

AssetEventsOverlay::~AssetEventsOverlay() {
    // The drawer list was given this object's address, which must not stay there once the object
    // is gone. The flag skips the removal when OnDisable has already done it.
    if (registered_) engine::OverlayGUI::RemoveDrawer(this);
}

void AssetEventsOverlay::Awake() {
    DescribeGameAssetEvents();
}

void AssetEventsOverlay::OnEnable() {
    // The flag keeps a repeated enable from adding the same drawer twice.
    if (!registered_) engine::OverlayGUI::AddDrawer(this);
    registered_ = true;
}

void AssetEventsOverlay::OnDisable() {
    if (registered_) engine::OverlayGUI::RemoveDrawer(this);
    registered_ = false;
}

std::vector<engine::DataAsset*> AssetEventsOverlay::AssetsWithEvents() {
    std::vector<engine::DataAsset*> out;
    engine::Assets::ForEach([&out](engine::DataAsset* a) {
        if (a && InspectorEventTable::HasEvents(*a)) out.push_back(a);
    });
    // Sorting by name gives the steps a readable order; the stable sort leaves assets of equal
    // name in the order ForEach delivered them.
    std::stable_sort(out.begin(), out.end(), [](const engine::DataAsset* a, const engine::DataAsset* b) {
        return a->name() < b->name();
    });
    return out;
}

// Answers null only when there is no asset with events.
engine::DataAsset* AssetEventsOverlay::current() const {
    const auto assets = AssetsWithEvents();
    if (assets.empty()) return nullptr;
    for (engine::DataAsset* a : assets)
        if (a->name() == currentName_) return a;
    // No asset bears the remembered name, for instance because the chosen one is no longer
    // registered, so the panel falls back to the first.
    return assets.front();
}

void AssetEventsOverlay::Next() {
    const auto assets = AssetsWithEvents();
    if (assets.empty()) return;
    engine::DataAsset* now = current();
    auto it = std::find(assets.begin(), assets.end(), now);
    // The increment is valid because current() picks from an equally built, non-empty list, so the
    // search does not end at end().
    ++it;
    // Wraps round: with three assets, the step from index 2 reaches the end and goes back to index
    // 0.
    currentName_ = (it == assets.end() ? assets.front() : *it)->name();
}

std::string AssetEventsOverlay::StepLabel(const engine::DataAsset& asset, int index, int count) {
    // The index counts from 0 and the label from 1: index 0 of 12 reads "Asset 1/12: " and then
    // the name.
    return "Asset " + std::to_string(index + 1) + "/" + std::to_string(count) + ": " + asset.name() + " >";
}

// An FPSDisplay on the same object decides through its debug switch; without one the panel shows
// whenever this component is active and enabled.
bool AssetEventsOverlay::Shown() const {
    if (!isActiveAndEnabled()) return false;
    const FPSDisplay* overlay = gameObject()->GetComponent<FPSDisplay>();
    return !overlay || overlay->m_showDebug;
}

void AssetEventsOverlay::OnGUI() {
    if (!Shown()) return;
    const auto assets = AssetsWithEvents();
    engine::DataAsset* asset = current();
    if (!asset) return;
    // The position in the sorted list, needed only for the label.
    const int index = static_cast<int>(std::find(assets.begin(), assets.end(), asset) - assets.begin());
    // Under the Reload button and the overlay's five lines of text (each 3 % of the screen high).
    const float top = static_cast<float>(engine::Screen::height()) * 0.2f;
    // The row height follows the font size, leaving 0.6 of it as room around the text.
    const float h = engine::OverlayGUI::DefaultFontSize * 1.6f;
    const engine::Rect step{8, top, 380, h};
    if (engine::OverlayGUI::Button(step, StepLabel(*asset, index, static_cast<int>(assets.size())))) {
        Next();
        return; // the next pass shows the next asset's events
    }
    // The event buttons start 4 units below the step button and 16 further right than its left
    // edge, which sets them apart as belonging to the asset named above.
    engine::OverlayGUI::BeginLayout({24, top + h + 4});
    DataAssetInspectorUtils::GenerateButtonsForEvents<engine::DataAsset>(asset);
}
