/*
 * Drives the rating prompt from button clicks. Start() wires the listeners and sets up the first
 * page; a star click stores its zero-based index in _rateCount and I_Choose() paints the stars up
 * to it, after which Rate hands that index to I_Rate(). Answered() sets the flag that CheckShow()
 * reads, and closing with Later leaves it untouched.
 */
#include "services/PanelRating.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/InAppReview.h"
#include "ui/UIManager.h"

bool PanelRating::CheckShow() {
    if (engine::Preferences::GetInt(IS_SHOW_RATE, 0) != 0) return false;
    if (UIManager* ui = UIManager::I()) ui->Show<PanelRating>();
    return true;
}

void PanelRating::Hide() {
    if (UIManager* ui = UIManager::I()) ui->Hide<PanelRating>();
}

void PanelRating::OnChooseStar(int32_t star) {
    _rateCount = star;
    StartCoroutine(I_Choose());
}

void PanelRating::RateForUs(int32_t rateCount) {
    _rateCount = rateCount;
    StartCoroutine(I_Rate(rateCount));
}

void PanelRating::Start() {
    engine::Ref<PanelRating> self(this);
    for (std::size_t i = 0; i < _btnArray.size(); ++i) {
        if (engine::Button* star = _btnArray[i].get())
            star->onClick.AddListener([self, i] {
                if (PanelRating* p = self.get()) {
                    // The index counts from zero: the fifth star stores 4, which is the value
                    // I_Rate() compares with.
                    p->_rateCount = static_cast<int32_t>(i);
                    p->StartCoroutine(p->I_Choose());
                }
            });
    }
    if (engine::Button* b = _btnRate.get())
        b->onClick.AddListener([self] {
            if (PanelRating* p = self.get()) {
                p->StartCoroutine(p->I_Rate(p->_rateCount));
                Answered();
            }
        });
    if (engine::Button* b = _btnLater.get())
        b->onClick.AddListener([self] {
            if (PanelRating* p = self.get()) p->Hide();
        });
    for (engine::Button* b : {_btnNever.get(), _btnNoThanks.get(), _btnGiveFeedback.get()})
        if (b)
            b->onClick.AddListener([self] {
                // Recorded before the panel is looked up, so the answer counts even if the panel
                // is gone.
                Answered();
                if (PanelRating* p = self.get()) p->Hide();
            });
    OnShow();
}

void PanelRating::OnShow() {
    for (std::size_t i = 0; i < _btnArray.size(); ++i)
        SetStar(i, false);
    // Locked until a star is chosen, since a _rateCount of 0 already stands for one star.
    if (engine::Button* rate = _btnRate.get()) rate->setInteractable(false);
    if (engine::SceneObject* s1 = _step1.get()) s1->SetActive(true);
    if (engine::SceneObject* s2 = _step2.get()) s2->SetActive(false);
}

void PanelRating::SetStar(std::size_t index, bool gold) {
    // Indexes past the array and empty button references are ignored, so callers need no check of
    // their own.
    engine::Button* star = index < _btnArray.size() ? _btnArray[index].get() : nullptr;
    if (!star) return;
    if (auto* image = star->gameObject()->GetComponent<engine::Image>())
        image->sprite = gold ? _goldStar : _silverStar;
}

engine::Routine PanelRating::I_Choose() {
    for (std::size_t i = 0; i < _btnArray.size(); ++i)
        SetStar(i, false);
    // Includes _rateCount itself: index 4 paints five stars, 0.1 s apart, and Rate unlocks after
    // about 0.5 s.
    for (int32_t i = 0; i <= _rateCount; ++i) {
        SetStar(static_cast<std::size_t>(i), true);
        co_await engine::Wait::Seconds(0.1f);
    }
    if (engine::Button* rate = _btnRate.get()) rate->setInteractable(true);
}

engine::Routine PanelRating::I_Rate(int32_t rateCount) {
    if (rateCount >= 4) {
        if (InAppReview* review = InAppReview::I()) review->StartRequestReview();
        // With rateCount 4 the panel stays for 0.5 + 0.4 = 0.9 s after the review is started.
        co_await engine::Wait::Seconds(0.5f + 0.1f * static_cast<float>(rateCount));
        Hide();
    } else {
        if (engine::SceneObject* s1 = _step1.get()) s1->SetActive(false);
        if (engine::SceneObject* s2 = _step2.get()) s2->SetActive(true);
    }
}

void PanelRating::Answered() {
    engine::Preferences::SetInt(IS_SHOW_RATE, 1);
    engine::Preferences::Save();
}
