/*
 * Start launches one endless coroutine that shows a text, advances _id and waits; with three texts
 * the index runs 0, 1, 2, 0.
 */
#include "ui/TextAnim.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

void TextAnim::Awake() {
    _tmp = GetComponent<engine::Text>();
}

void TextAnim::Start() {
    // Cycle reads an entry on every pass, so it is not started for an empty list.
    if (_contents.empty()) {
        engine::Debug::LogWarning("TextAnim on '" + gameObject()->name() + "' has no texts to show");
        return;
    }
    StartCoroutine(Cycle());
}

engine::Routine TextAnim::Cycle() {
    for (;;) {
        // Checked again after each wait, because the public list may have become shorter in the
        // meantime.
        if (_id < 0 || _id >= static_cast<int>(_contents.size())) _id = 0;
        if (engine::Text* t = _tmp.get()) t->setText(_contents[static_cast<std::size_t>(_id)]);
        _id = _id + 1;
        if (_id == static_cast<int>(_contents.size())) _id = 0;
        co_await engine::Wait::Seconds(_timeInterval);
    }
}
