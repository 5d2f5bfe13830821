/*
 * Sets the label's text and places the icon along x by the text's length; the label and the icon
 * are each optional and handled independently.
 */
#include "ui/AlignIconByText.h"

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

std::size_t AlignIconByText::Utf16Length(const std::string& str) {
    std::size_t units = 0;
    for (unsigned char c : str) {
        // Only lead bytes count: "é" (C3 A9) adds 1, while a four-byte character, whose lead byte
        // is F0 or above, adds 2 for its surrogate pair.
        if ((c & 0xC0) == 0x80) continue; // continuation byte
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

void AlignIconByText::SetText(const std::string& str) {
    if (engine::Text* t = _tmp.get()) t->setText(str);
    if (engine::Transform* icon = _icon.get()) {
        engine::Vector3 p = icon->localPosition();
        p.x = _offsetStart + _spaceOneText * static_cast<float>(Utf16Length(str));
        icon->setLocalPosition(p);
    }
}

void AlignIconByText::Test() {
    engine::Text* t = _tmp.get();
    SetText(t ? t->text() : std::string());
}
