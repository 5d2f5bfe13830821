#pragma once
// The scene-object tags that contact handlers compare against (exact, case-sensitive).
class Tag {
public:
    Tag() = delete;

    static constexpr char Player[] = "Player";
    static constexpr char Ground[] = "Ground";
    static constexpr char Glass[] = "Glass";
    static constexpr char Water[] = "Water";
};
