#pragma once
// The development overlay's asset events panel: steps through the loaded data assets that carry events
// (the event channels) and shows the events of the chosen one as buttons (DataAssetEventButtons.h). It
// sits under the frame-rate overlay's Reload button and text and is shown while that overlay is on.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/ui/OverlayGUI.h"

class AssetEventsOverlay : public engine::Behaviour, public engine::OverlayDrawer {
    ENGINE_COMPONENT(AssetEventsOverlay)
public:
    AssetEventsOverlay() = default;
    AssetEventsOverlay(const AssetEventsOverlay& o) : engine::Behaviour(o), engine::OverlayDrawer() {}
    ~AssetEventsOverlay() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGUI() override;

    // The loaded assets with events, by name.
    static std::vector<engine::DataAsset*> AssetsWithEvents();
    // The asset whose events the overlay shows (none when no asset has events).
    engine::DataAsset* current() const;
    // Moves on to the next asset (after the last, back to the first).
    void Next();

    // The button that steps through the assets, as the overlay draws it.
    static std::string StepLabel(const engine::DataAsset& asset, int index, int count);

private:
    bool Shown() const;
    std::string currentName_;
    bool registered_ = false;
};

// Describes the events of the game's data assets for the asset events panel (safe to call more than once).
void DescribeGameAssetEvents();
