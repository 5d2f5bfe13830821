#pragma once
// The scene loader's one question to the ads service on the first load of a launch: may an app-open ad
// show now, and if so, show one. Until the ads service installs itself here, the answer is no, and the
// loader goes straight on.
//
//   class AdsManager : public ..., public IAppOpenAdGate { ... };
//   IAppOpenAdGate::Install(this);     // when it wakes
//   IAppOpenAdGate::Uninstall(this);   // when it is destroyed
class IAppOpenAdGate {
public:
    virtual ~IAppOpenAdGate() = default;

    virtual bool IsCanShowAOA() = 0;
    // Whether an ad is then shown is the service's own decision.
    virtual void ShowAOA(bool isLoading) = 0;

    // The gate in use: the installed one, or one that always answers no.
    static IAppOpenAdGate& Current();
    static void Install(IAppOpenAdGate* gate);
    // Goes back to the answer no, when `gate` is the one installed.
    static void Uninstall(IAppOpenAdGate* gate);
};
