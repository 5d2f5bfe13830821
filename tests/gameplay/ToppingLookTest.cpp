// What the toppings and the belt look like in the game's renderer: a sheet of all twenty toppings and the
// belt running above a stand-in glass of liquid at the buffet's conveyor zoom (6.75, camera y 0.5). The
// pictures are written to the build folder (toppings-sheet.png, conveyor-buffet.png) for a person to
// look at; the checks below hold whatever the art's details.
#include <cstdlib>

#include "ToppingWorld.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace topping_test;

namespace {

class ToppingLookTest : public ToppingWorld {
protected:
    void SetUp() override {
        renderer = &engine.Module<Renderer>();
        ASSERT_TRUE(renderer->Init(nullptr, 540, 960));
        ToppingWorld::SetUp();
        Input::SetScreenSize(Screen::width(), Screen::height());
    }
    void Aim(float size, float y) {
        for (Camera* c : {rig.mainCamera, rig.effectCamera, rig.backgroundCamera}) {
            c->orthographicSize = size;
            c->transform()->setPosition({0, y, -10});
        }
    }
    // Screen pixel (y down, as read back) of a world point.
    std::pair<int, int> Pixel(Vector3 world) const {
        const Vector3 s = rig.mainCamera->WorldToScreenPoint(world);
        return {static_cast<int>(s.x), Screen::height() - 1 - static_cast<int>(s.y)};
    }
    static bool Near(Color32 a, Color32 b, int tolerance = 24) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // The stand-in glass drawn as plain panes over its walls.
    void DrawGlass() {
        for (const char* name : {"WallLeft", "WallRight", "Bottom"}) {
            SceneObject* wall = SceneObject::Find(name);
            auto* box = wall->GetComponent<BoxCollider2D>();
            SceneObject* pane = SceneObject::Create(std::string(name) + "Pane", wall);
            pane->transform()->setLocalPosition({0, 0, 0});
            pane->transform()->setLocalScale({box->size().x * 0.5f, box->size().y * 0.5f, 1});
            auto* sr = pane->AddComponent<SpriteRenderer>();
            sr->sprite = Sprite::Load("sprites/square.svg", 32.0f);
            sr->color = Color(0.75f, 0.9f, 1.0f, 0.8f);
            sr->sortingOrder = 5;
        }
    }
    std::string Out(const char* name) const { return std::string(BRIMFUL_TEST_BINARY_DIR) + "/" + name; }

    Renderer* renderer = nullptr;
    const Color32 wall = Color32::From(Color::FromBytes(0xFF, 0xE8, 0xD6));
};

TEST_F(ToppingLookTest, EveryToppingIsDrawnFromItsOwnArt) {
    Physics2D::setSimulationMode(SimulationMode2D::Script);
    Aim(2.2f, 0.0f);
    // A backdrop no topping's art comes near (cream fruit flesh would pass for the wall colour).
    const Color32 back(0x3a, 0x5a, 0x70);
    rig.mainCamera->backgroundColor = back.ToColor();
    std::vector<Vector3> centres;
    int i = 0;
    for (const auto& [name, type] : TypeToppingNames()) {
        const Vector3 at{-0.84f + 0.56f * static_cast<float>(i % 4),
                         1.45f - 0.68f * static_cast<float>(i / 4), 0};
        ToppingBase* t = MakeTopping(type, {at.x, at.y});
        ASSERT_NE(t, nullptr) << name;
        EXPECT_FALSE(t->GetComponent<SpriteRenderer>()->sprite->isPlaceholder()) << name;
        centres.push_back(at);
        ++i;
    }
    Frames(2);
    PixelImage shot;
    ASSERT_TRUE(renderer->ReadScreen(shot));
    renderer->SaveScreenshot(Out("toppings-sheet.png"));
    // Around each centre (some pieces are hollow there: a crescent, a slice) most pixels are the art's.
    for (std::size_t k = 0; k < centres.size(); ++k) {
        auto [cx, cy] = Pixel(centres[k]);
        int drawn = 0, checker = 0, total = 0;
        for (int y = cy - 20; y <= cy + 20; y += 2)
            for (int x = cx - 20; x <= cx + 20; x += 2) {
                ++total;
                drawn += !Near(shot.at(x, y), back);
                checker += Near(shot.at(x, y), Color32(255, 0, 255), 30);
            }
        EXPECT_GT(drawn, total / 2) << TypeToppingNames()[k].first << " is not drawn";
        EXPECT_EQ(checker, 0) << TypeToppingNames()[k].first << " shows the checker";
    }
}

TEST_F(ToppingLookTest, TheBeltRunsAboveTheGlassAtTheConveyorZoom) {
    Aim(6.75f, 0.5f);
    DrawGlass();
    FillGlass(-0.4f);
    Frames(60);
    ConveyorController::I()->StartConveyor(false);
    // A finger over the glass from 4.8 s drops the first topping as it passes.
    Frames(288);
    ScriptedInput::MouseDown(0, [&] {
        const Vector3 s = rig.mainCamera->WorldToScreenPoint({0.0f, 3.9f, 0});
        return Vector2{s.x, s.y};
    }());
    Frames(20);
    ScriptedInput::MouseUp(0);
    Frames(60);
    PixelImage shot;
    ASSERT_TRUE(renderer->ReadScreen(shot));
    renderer->SaveScreenshot(Out("conveyor-buffet.png"));
    // The belt crosses the whole view at its height; toppings ride on it.
    const Color32 belt = Color32(0x3b, 0x33, 0x50);
    int beltPixels = 0, columns = 0;
    for (int x = 0; x < shot.width(); x += 6) {
        ++columns;
        auto [px, py] = Pixel({0, 3.65f + 0.07f, 0});
        (void)px;
        bool found = false;
        for (int dy = -4; dy <= 4 && !found; ++dy)
            found = Near(shot.at(x, py + dy), belt, 40) ||
                    Near(shot.at(x, py + dy), Color32(0x5d, 0x54, 0x78), 40);
        beltPixels += found;
    }
    EXPECT_GT(beltPixels, columns * 8 / 10);
    int riding = 0, dropped = 0;
    for (const auto& t : ConveyorController::I()->toppings())
        if (t) (t->isInConveyor() ? riding : dropped) += 1;
    EXPECT_GE(riding, 3);
    EXPECT_EQ(dropped, 1);
}

} // namespace
