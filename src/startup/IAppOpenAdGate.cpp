/*
 * Keeps a pointer to the installed gate, without owning it, and falls back to one that refuses.
 */
#include "startup/IAppOpenAdGate.h"

namespace {

class NoAppOpenAds final : public IAppOpenAdGate {
public:
    bool IsCanShowAOA() override { return false; }
    void ShowAOA(bool) override {}
};

NoAppOpenAds noAds;
IAppOpenAdGate* installed = nullptr;

} // namespace

IAppOpenAdGate& IAppOpenAdGate::Current() {
    return installed ? *installed : noAds;
}

void IAppOpenAdGate::Install(IAppOpenAdGate* gate) {
    installed = gate;
}

void IAppOpenAdGate::Uninstall(IAppOpenAdGate* gate) {
    // A gate already replaced by a later Install must not remove its successor.
    if (installed == gate) installed = nullptr;
}
