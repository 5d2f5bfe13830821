// Field descriptions: declared fields first, then the base's, and property copying by description.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

// Describes a component type and its base at run time, then uses the description to add a
// component and copy another one's values into it. Each description lists what its own level
// declares, so a full copy follows base() upwards. Properties are kept apart from fields and
// copied through their getter and setter.
struct Base : Behaviour {
    ENGINE_COMPONENT(Base)
public:
    int hp = 1;
};
struct Derived : Base {
    ENGINE_COMPONENT(Derived)
public:
    float speed = 2;
    int Level() const { return level_; }
    void setLevel(int v) { level_ = v; }

private:
    int level_ = 0;
};

TEST(FieldInfoTest, DescriptionsWalkUpTheirBases) {
    TypeDescription::Describe<Base>("Base").Field("hp", &Base::hp).StaticField("count");
    TypeDescription::Describe<Derived>("Derived", "Base")
        .Field("speed", &Derived::speed)
        .Property("Level", &Derived::Level, &Derived::setLevel);
    const TypeDescription* d = TypeDescription::Find("Derived");
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->base(), nullptr);
    EXPECT_EQ(d->base()->name(), "Base");
    EXPECT_EQ(d->base()->base(), nullptr);
    EXPECT_EQ(d->declaredFields().size(), 1u);
    // Fields keep the order they were declared in: hp is at 0 and the static count at 1.
    EXPECT_TRUE(d->base()->declaredFields()[1].isStatic);
    EXPECT_EQ(TypeDescription::Find("Nothing"), nullptr);

    Engine engine;
    auto* from = SceneObject::Create("From")->AddComponent<Derived>();
    from->hp = 7;
    from->speed = 3.5f;
    from->setLevel(4);
    auto* to = static_cast<Derived*>(d->AddTo(SceneObject::Create("To")));
    ASSERT_NE(to, nullptr);
    // The first round copies speed, the second hp.
    for (const TypeDescription* t = d; t; t = t->base())
        for (const FieldInfo& f : t->declaredFields())
            if (f.copy) f.copy(*from, *to);
    // level_ is private, so its 4 travels through Level and setLevel.
    d->declaredProperties()[0].copy(*from, *to);
    EXPECT_EQ(to->hp, 7);
    EXPECT_EQ(to->speed, 3.5f);
    EXPECT_EQ(to->Level(), 4);
}

} // namespace
