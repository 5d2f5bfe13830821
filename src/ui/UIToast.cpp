/*
 * Puts a text up, waits, then switches the strip off.
 */
#include "ui/UIToast.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kShowMs = 2500;
}

void UIToast::Show(const std::string& str) {
    // Without this, a toast shown 2 s after another would be switched off by the first one's wait
    // after only 0.5 s.
    if (_cts) _cts->Cancel();
    Task_Show(str).Forget();
}

engine::Task UIToast::Task_Show(std::string str) {
    engine::Ref<UIToast> self(this);
    _cts.emplace();
    const engine::CancellationToken ct = _cts->Token();
    if (_tmpContent) _tmpContent->setText(str);
    gameObject()->SetActive(true);
    co_await engine::Async::Delay(kShowMs, ct);
    // The strip may have gone with its scene meanwhile.
    if (self) gameObject()->SetActive(false);
}
