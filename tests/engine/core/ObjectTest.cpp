// Scene objects, transforms, handles, finding and instantiation.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

// Exercises the scene object layer against a live engine: transforms, parenting, lookup, cloning,
// templates and handles. The fixture owns the engine, and each test builds a small tree through
// it, changes the tree and reads the result back through public calls. Link carries references and
// a wake counter, so a test can see where references point after a copy and how often a component
// woke. Marker is a plain tag with an id, used to check which components a search returns and in
// what order. Refused operations are checked twice, by the unchanged state and by the logged
// message.
class Link : public Behaviour {
    ENGINE_COMPONENT(Link)
public:
    Ref<SceneObject> target;
    Ref<Link> peer;
    std::vector<Ref<Transform>> list;
    int value = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
};

class Marker : public Behaviour {
    ENGINE_COMPONENT(Marker)
public:
    int id = 0;
};

// Compares with a tolerance because rotations go through float trigonometry, so 90 degrees does
// not give exact zeros. The checks are EXPECT, so a mismatch in x still lets y and z be reported.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// GoogleTest builds a new fixture for each test, so each test gets its own engine. The object
// counts expected from FindObjectsOfType rely on that.
class ObjectTest : public ::testing::Test {
protected:
    Engine engine;
};

} // namespace

TEST_F(ObjectTest, WorldAndLocalTransformsCompose) {
    auto* parent = SceneObject::Create("parent");
    auto* child = SceneObject::Create("child", parent);
    parent->transform()->setPosition({1, 2, 0});
    parent->transform()->setEulerAngles({0, 0, 90});
    parent->transform()->setLocalScale({2, 2, 1});
    child->transform()->setLocalPosition({1, 0, 0});
    // Scale is applied first, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns
    // 90 degrees into (0,2,0), and adding (1,2,0) gives (1,4,0).
    ExpectNear(child->transform()->position(), {1, 4, 0});
    EXPECT_NEAR(child->transform()->eulerAngles().z, 90.0f, 1e-3f);

    child->transform()->setPosition({0, 0, 0});
    // The same steps undone in reverse: (0,0,0) minus (1,2,0) is (-1,-2,0), turned back by 90
    // degrees it is (-2,1,0), and halved it is (-1,0.5,0).
    ExpectNear(child->transform()->localPosition(), {-1, 0.5f, 0});
    ExpectNear(parent->transform()->InverseTransformPoint(parent->transform()->TransformPoint({3, -2, 0})),
               {3, -2, 0});
}

TEST_F(ObjectTest, ReparentingKeepsTheWorldPositionOrTheLocalOne) {
    auto* a = SceneObject::Create("a");
    auto* b = SceneObject::Create("b");
    a->transform()->setPosition({5, 0, 0});
    b->transform()->setPosition({1, 1, 0});
    auto* c = SceneObject::Create("c");
    c->transform()->setPosition({2, 2, 0});
    // With true the world position is held and the local one recomputed: 2 - 5 gives x = -3, while
    // y stays 2 because a sits at y = 0.
    c->SetParent(a, true);
    ExpectNear(c->transform()->position(), {2, 2, 0});
    ExpectNear(c->transform()->localPosition(), {-3, 2, 0});
    // With false the local position (-3,2,0) is held, so the object moves in the world: b at
    // (1,1,0) plus the local offset gives (-2,3,0).
    c->SetParent(b, false);
    ExpectNear(c->transform()->localPosition(), {-3, 2, 0});
    ExpectNear(c->transform()->position(), {-2, 3, 0});
    c->SetParent(c, true); // refused: an object cannot be its own parent
    EXPECT_EQ(c->parent(), b);
}

TEST_F(ObjectTest, TagsLayersIdsAndFinding) {
    auto* a = SceneObject::Create("Glass");
    a->setTag("Glass");
    a->setLayer(8);
    auto* b = SceneObject::Create("Ground");
    b->setTag("Ground");
    b->SetActive(false);
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_EQ(a->GetHashCode(), a->GetInstanceID());
    EXPECT_EQ(SceneObject::Find("Glass"), a);
    EXPECT_EQ(SceneObject::Find("Ground"), nullptr); // inactive objects are not found by name
    EXPECT_EQ(SceneObject::FindWithTag("Glass"), a);
    // A layer outside 0..31 is refused: the previous value 8 stays and an error is logged, rather
    // than the number being clamped or wrapped.
    a->setLayer(40);
    EXPECT_EQ(a->layer(), 8);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "outside 0..31"));
}

TEST_F(ObjectTest, ComponentLookUpFollowsHierarchyOrder) {
    auto* root = SceneObject::Create("root");
    auto* c1 = SceneObject::Create("c1", root);
    auto* c1a = SceneObject::Create("c1a", c1);
    auto* c2 = SceneObject::Create("c2", root);
    // The markers are added in the order 2, 3, 1, so the expected 1, 2, 3 can come only from
    // walking the tree, not from the order of creation.
    c1a->AddComponent<Marker>()->id = 2;
    c2->AddComponent<Marker>()->id = 3;
    root->AddComponent<Marker>()->id = 1;
    std::vector<int> ids;
    for (Marker* m : root->GetComponentsInChildren<Marker>())
        ids.push_back(m->id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3})); // depth first, parent first
    // Switching off c1 also hides c1a beneath it, so the default search finds just the markers on
    // root and c2. Passing true brings the hidden one back, making three.
    c1->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 3u);
    // The upward search starts at the object itself, hence id 2 and not root's 1. It needs true
    // here because c1a is inactive through its parent.
    EXPECT_EQ(c1a->GetComponentInParent<Marker>(true)->id, 2);
    EXPECT_EQ(c2->GetComponentInParent<Link>(), nullptr);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 3u);
    // The path is relative to root, with a slash between levels, and it resolves even though c1 is
    // inactive at this point.
    EXPECT_EQ(root->FindChild("c1/c1a"), c1a);
}

TEST_F(ObjectTest, InstantiateRemapsReferencesInsideTheCopy) {
    auto* outside = SceneObject::Create("outside");
    auto* root = SceneObject::Create("root");
    auto* child = SceneObject::Create("child", root);
    auto* rootLink = root->AddComponent<Link>();
    auto* childLink = child->AddComponent<Link>();
    rootLink->target = child;
    rootLink->peer = childLink;
    // One list holds both an inside and an outside reference, so the remapping has to decide for
    // each element and not for the list as a whole.
    rootLink->list = {child->transform(), outside->transform()};
    childLink->target = outside;
    childLink->value = 7;
    root->transform()->setPosition({3, 0, 0});

    SceneObject* copy = Instantiate(root);
    // ASSERT rather than EXPECT, since the lines below dereference the copy.
    ASSERT_NE(copy, nullptr);
    auto* copyLink = copy->GetComponent<Link>();
    SceneObject* copyChild = copy->GetChild(0);
    EXPECT_EQ(copy->name(), "root(Clone)");
    EXPECT_EQ(copyLink->target.get(), copyChild);                      // inside: remapped
    EXPECT_EQ(copyLink->peer.get(), copyChild->GetComponent<Link>());  // inside: remapped
    EXPECT_EQ(copyLink->list[0].get(), copyChild->transform());        // inside: remapped
    EXPECT_EQ(copyLink->list[1].get(), outside->transform());          // outside: kept
    EXPECT_EQ(copyChild->GetComponent<Link>()->target.get(), outside); // outside: kept
    EXPECT_EQ(copyChild->GetComponent<Link>()->value, 7);
    // The counter is an ordinary field, so the copy starts with the source's count and its own
    // Awake adds one. Waking before the fields were copied would lose that extra one.
    EXPECT_EQ(copyLink->awakes, rootLink->awakes + 1); // copied, then woken once itself
    ExpectNear(copy->transform()->position(), {3, 0, 0});
    EXPECT_EQ(rootLink->target.get(), child); // the original is untouched
}

TEST_F(ObjectTest, TemplatesNeverWakeButTheirCopiesDo) {
    Resources::RegisterTemplate("Services", [](SceneObject& root) {
        root.AddComponent<Link>();
        auto t = SceneObject::CreateDetached("inner");
        // Hands over a ready-made component; the unique_ptr passes its ownership to root.
        root.AttachComponent(std::make_unique<Marker>());
    });
    const SceneObject* tpl = Resources::LoadTemplate("Services");
    ASSERT_NE(tpl, nullptr);
    EXPECT_FALSE(tpl->activeInHierarchy());
    EXPECT_EQ(tpl->GetComponent<Link>()->awakes, 0);
    EXPECT_EQ(Resources::LoadTemplate("Services"), tpl); // built once
    SceneObject* live = Instantiate(tpl);
    // The template's counter is 0, so the copy starts at 0 and its single Awake makes 1.
    EXPECT_EQ(live->GetComponent<Link>()->awakes, 1);
    EXPECT_EQ(FindObjectsOfType<Link>().size(), 1u); // templates are never found
    EXPECT_EQ(Resources::LoadTemplate("Nope"), nullptr);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "no template is named 'Nope'"));
}

// A component class names itself without an instance, the same name its instances give.
TEST_F(ObjectTest, AComponentClassKnowsItsOwnName) {
    // Being a static_assert, this also requires the name to be a compile-time constant.
    static_assert(Marker::ClassTypeName() == "Marker");
    Link* link = SceneObject::Create("o")->AddComponent<Link>();
    EXPECT_EQ(link->TypeName(), Link::ClassTypeName());
    EXPECT_EQ(Transform::ClassTypeName(), "Transform");
}

TEST_F(ObjectTest, HandlesReadNoneAfterDestruction) {
    auto* obj = SceneObject::Create("x");
    auto* m = obj->AddComponent<Marker>();
    Ref<Marker> h(m);
    // Copied before the destruction, to show that every handle to the component goes empty and not
    // just the one made first.
    Ref<Marker> copy = h;
    EXPECT_TRUE(copy == m);
    // Takes effect within the call, with no frame step needed. From here on m dangles, so the
    // checks go through the handles and the owner.
    Object::DestroyImmediate(m);
    EXPECT_FALSE(h);
    EXPECT_FALSE(copy);
    EXPECT_EQ(obj->GetComponent<Marker>(), nullptr);
    EXPECT_TRUE(h == nullptr);
}

TEST_F(ObjectTest, ReparentingDuringActivationIsSafe) {
    // A component that moves its own object away while its parent is being activated.
    struct Mover : Behaviour {
        ENGINE_COMPONENT(Mover)
    public:
        SceneObject* to = nullptr;
        void OnEnable() override {
            if (to) {
                // The target is cleared before SetParent is called, so if OnEnable runs again,
                // during that call or later, it does nothing.
                SceneObject* t = to;
                to = nullptr;
                gameObject()->SetParent(t);
            }
        }
    };
    auto* elsewhere = SceneObject::Create("elsewhere");
    auto* parent = SceneObject::Create("parent");
    // The parent is inactive while the children are set up. Otherwise Mover's OnEnable could run
    // inside AddComponent, before its target is assigned.
    parent->SetActive(false);
    auto* a = SceneObject::Create("a", parent);
    auto* b = SceneObject::Create("b", parent);
    a->AddComponent<Mover>()->to = elsewhere;
    auto* bm = b->AddComponent<Marker>();
    // Activation reaches a, which leaves the child list in the middle of the walk. A walk by plain
    // index would then find b moved down into the visited slot and pass over it.
    parent->SetActive(true);
    EXPECT_EQ(a->parent(), elsewhere);
    EXPECT_TRUE(b->activeInHierarchy()); // its sibling moving away did not skip it
    EXPECT_TRUE(bm->awoken());
}

TEST_F(ObjectTest, DetachedObjectsJoinATreeByHandingOverOwnership) {
    auto* parent = SceneObject::Create("parent");
    std::unique_ptr<SceneObject> loose = SceneObject::CreateDetached("loose");
    loose->AddComponent<Link>();
    loose->SetParent(parent); // refused: nothing here owns it yet
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "it is detached"));
    EXPECT_EQ(loose->parent(), nullptr);
    // The move leaves loose empty, so the object is reached through the returned pointer from here
    // on, and parent is the owner.
    SceneObject* adopted = parent->AdoptChild(std::move(loose));
    EXPECT_EQ(adopted->parent(), parent);
    EXPECT_TRUE(adopted->activeInHierarchy());
    // Exactly one wake in total, although the component was added while the object was still
    // detached.
    EXPECT_EQ(adopted->GetComponent<Link>()->awakes, 1);
}
