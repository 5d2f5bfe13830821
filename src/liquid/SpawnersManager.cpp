/*
 * Collects the emitters' style values into index-aligned lists and uploads them to their materials
 * as fixed-length shader arrays. ChangeSpawnerValues is the main path: it creates the registry if
 * needed, finds or appends the emitter's slot, rewrites it and uploads the lists. The emitter's
 * hash code identifies its slot, while HashID holds the slot's index as of the last lookup. A full
 * rebuild is requested through a flag and carried out in Update. The lists must be appended to,
 * erased from and cleared together, since one index stands for one emitter in all of them.
 */
#include "liquid/SpawnersManager.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "liquid/Brimflow_Spawner.h"
#include "liquid/MetaballParticleClass.h"
#include "liquid/ResizeQuadEffectController.h"

using namespace engine;

namespace Brimflow {

Ref<SpawnersManager> SpawnersManager::instance;
std::string SpawnersManager::_scene;

namespace {

constexpr const char* kRegistryName = "Brimflow_SpawnersManager";

float StyleNumber(Brimflow_Spawner::EnumTypes t) {
    return static_cast<float>(static_cast<int32_t>(t));
}

// One shader array serves two meanings: the two refracting styles send Intensity, the others
// AlphaStroke. A change of BrimflowType alone can therefore change this value.
float Multiplier(const Brimflow_Spawner& s) {
    using T = Brimflow_Spawner::EnumTypes;
    return s.BrimflowType == T::Refracting || s.BrimflowType == T::Refract_Glossy ? s.Intensity
                                                                                  : s.AlphaStroke;
}

// Colours differ for the reload's comparison when the squared length of their difference reaches the
// square of 1e-5 in 32-bit floats.
bool ColorDiffers(const Color& a, const Color& b) {
    // Alpha counts like the other channels. A gap of 0.001 in one channel squares to 0.000001,
    // well above the limit.
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da >= 9.9999994e-11f;
}

float Uniform01() {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return d(SpawnersManager::random());
}

} // namespace

// The generator is seeded on the first call and then shared. Because a reference is returned,
// seeding it from outside fixes the draws RegisterSpawner makes later.
std::mt19937& SpawnersManager::random() {
    static std::mt19937 rng(std::random_device{}());
    return rng;
}

// ---------------------------------------------------------------------------------------------------------
// Creation

void SpawnersManager::Initialize(Color _c) {
    // With a live registry the call ends here, so the colour matters only to the call that creates
    // it, where it fills _arrayColors.
    if (instance) return;
    // Leftover managers are destroyed before the new object takes the name. The search by
    // component runs only when no object bears that name.
    if (SceneObject* old = SceneObject::Find(kRegistryName)) {
        Object::DestroyImmediate(old);
    } else {
        for (SpawnersManager* m : FindObjectsOfType<SpawnersManager>())
            if (m->gameObject()) Object::DestroyImmediate(m->gameObject());
    }
    SceneObject* o = SceneObject::Create(kRegistryName);
    SpawnersManager* m = o->AddComponent<SpawnersManager>();
    instance = m;
    m->_arrayColors.assign(12, _c);
    m->_arrayCutOffStroke.assign(12, 0.3f);
    // The slot lists are plain members here, so they always exist: only make room for ten slots.
    for (auto* l : {&m->CuttOffByID, &m->MultiplierByID, &m->StyleByID, &m->LensSizeByID, &m->MagnitudeByID,
                    &m->SpeedByID, &m->GlossOffsetByID})
        l->reserve(kShaderArraySize);
    m->spawnersID.reserve(kShaderArraySize);
    m->FillColorByID.reserve(kShaderArraySize);
    m->FresnelColorByID.reserve(kShaderArraySize);
}

// ---------------------------------------------------------------------------------------------------------
// Slots

void SpawnersManager::WriteSlot(int slot, const Brimflow_Spawner& s) {
    // The indexing below is unchecked, so the caller must pass an existing slot, as
    // ChangeSpawnerValues does after its range test.
    const std::size_t i = static_cast<std::size_t>(slot);
    FillColorByID[i] = s.FillColor;
    CuttOffByID[i] = s.AlphaCutOff;
    MultiplierByID[i] = Multiplier(s);
    FresnelColorByID[i] = s.StrokeColor;
    StyleByID[i] = StyleNumber(s.BrimflowType);
    LensSizeByID[i] = s.LensMag;
    MagnitudeByID[i] = s.Distortion;
    SpeedByID[i] = s.DistortionSpeed;
    GlossOffsetByID[i] = s.GlossOffset;
}

void SpawnersManager::ChangeSpawnerValues(Brimflow_Spawner* _spawner) {
    if (!_spawner) return;
    Initialize(_spawner->StrokeColor);
    SpawnersManager& m = *instance;
    const int id = _spawner->GetHashCode();
    bool found = false;
    for (std::size_t i = 0; i < m.spawnersID.size(); ++i)
        if (m.spawnersID[i] == id) {
            // Erasing a slot moves the later ones down, so the stored index may be old. With slots
            // 0, 1 and 2, deleting slot 0 leaves the last emitter at index 1, and this lookup
            // gives it that value.
            _spawner->HashID = static_cast<int>(i);
            found = true;
            break;
        }
    if (!found) RegisterSpawner(_spawner);
    if (_spawner->HashID < 0 || _spawner->HashID >= static_cast<int>(m.spawnersID.size())) {
        Debug::LogError("No set up arrays");
        return;
    }
    m.WriteSlot(_spawner->HashID, *_spawner);

    Material* mat = _spawner->WaterMaterial.get();
    if (!mat) return;
    // The upload carries the slots of all emitters, not just this one. Only this material is
    // written: a separate material of another emitter keeps its earlier arrays until this method
    // runs for that emitter.
    m.setArraysToShader(*mat);
    mat->SetFloat("_toon", StyleNumber(_spawner->BrimflowType));
    mat->SetFloat("useMultipleStylesPerScene", m.useMultipleStylesPerScene ? 1.0f : 0.0f);
    mat->SetFloat("isGammaColor", QualitySettings::activeColorSpace() == ColorSpace::Gamma ? 1.0f : 0.0f);
}

// Appends without looking for an existing slot, so an emitter already in the lists has to go
// through ChangeSpawnerValues, which searches first.
void SpawnersManager::RegisterSpawner(Brimflow_Spawner* _spawner) {
    if (!_spawner) return;
    Initialize(_spawner->StrokeColor);
    SpawnersManager& m = *instance;

    // Keep fill colours apart so the shader can tell the emitters' drops apart.
    const Color fill = _spawner->FillColor;
    // Fills are close only when red, green and blue each differ by less than 0.01; alpha is not
    // compared. Against (0.20, 0.50, 0.80), the fill (0.205, 0.495, 0.80) is close and (0.23,
    // 0.50, 0.80) is not.
    bool tooClose = false;
    for (const Color& c : m.FillColorByID)
        if (std::fabs(c.r - fill.r) < 0.01f && std::fabs(c.g - fill.g) < 0.01f &&
            std::fabs(c.b - fill.b) < 0.01f) {
            tooClose = true;
            break;
        }
    if (tooClose) {
        // Each channel becomes a random value shifted by 0.01 up or down: a shift of -0.01 and a
        // draw of 0.40 give 0.39. The three shifts are drawn before the three values, and a seeded
        // generator gives other colours if that order changes.
        float offset[3];
        for (float& o : offset)
            o = Uniform01() > 0.5f ? 0.01f : -0.01f;
        float d[3];
        for (float& v : d)
            v = Uniform01();
        // The emitter's own field is overwritten, alpha included, before the lists are filled, so
        // emitter and slot hold the same colour.
        _spawner->FillColor = Color(offset[0] + d[0], offset[1] + d[1], offset[2] + d[2], 0.9f);
    }

    m.spawnersID.push_back(_spawner->GetHashCode());
    m.FillColorByID.push_back(_spawner->FillColor);
    m.CuttOffByID.push_back(_spawner->AlphaCutOff);
    m.MultiplierByID.push_back(Multiplier(*_spawner));
    m.FresnelColorByID.push_back(_spawner->StrokeColor);
    m.StyleByID.push_back(StyleNumber(_spawner->BrimflowType));
    m.LensSizeByID.push_back(_spawner->LensMag);
    m.MagnitudeByID.push_back(_spawner->Distortion);
    m.SpeedByID.push_back(_spawner->DistortionSpeed);
    m.GlossOffsetByID.push_back(_spawner->GlossOffset);
    // The new slot is the last one: with three slots after the push, HashID is 2.
    _spawner->HashID = static_cast<int>(m.spawnersID.size()) - 1;
}

// Without a registry this returns at once, so removing an emitter does not create one.
void SpawnersManager::DeleteSpawnerValues(Brimflow_Spawner* _spawner) {
    if (!instance || !_spawner) return;
    SpawnersManager& m = *instance;
    const int id = _spawner->GetHashCode();
    for (std::size_t i = 0; i < m.spawnersID.size(); ++i) {
        if (m.spawnersID[i] != id) continue;
        // Generic, so that it takes the int, float and Color lists alike. Erasing the same index
        // in each keeps the remaining slots aligned and in order.
        const auto at = [i](auto& list) { list.erase(list.begin() + static_cast<std::ptrdiff_t>(i)); };
        at(m.spawnersID);
        at(m.FillColorByID);
        at(m.CuttOffByID);
        at(m.MultiplierByID);
        at(m.FresnelColorByID);
        at(m.StyleByID);
        at(m.LensSizeByID);
        at(m.MagnitudeByID);
        at(m.SpeedByID);
        at(m.GlossOffsetByID);
        return;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Shader arrays

std::vector<float> SpawnersManager::convertToarrayOfSize(int _size, const std::vector<float>& list) {
    // Short lists are padded with -1 and long ones cut off at _size. With size 10, the list {0.3,
    // 0.5} gives 0.3, 0.5 and then eight entries of -1.
    std::vector<float> out(static_cast<std::size_t>(_size), -1.0f);
    for (std::size_t i = 0; i < out.size() && i < list.size(); ++i)
        out[i] = list[i];
    return out;
}

std::vector<Color> SpawnersManager::convertToarrayOfSize(int _size, const std::vector<Color>& list) {
    // Same padding and cutting rule, with opaque black in the entries that have no slot.
    std::vector<Color> out(static_cast<std::size_t>(_size), Color(0, 0, 0, 1));
    for (std::size_t i = 0; i < out.size() && i < list.size(); ++i)
        out[i] = list[i];
    return out;
}

void SpawnersManager::setArraysToShader(Material& mat) {
    // Element i of each array comes from slot i, so one index serves all nine. Slots past the
    // tenth stay in the lists but are not uploaded.
    mat.SetColorArray("_colors", convertToarrayOfSize(kShaderArraySize, FillColorByID));
    mat.SetFloatArray("_cutoffs", convertToarrayOfSize(kShaderArraySize, CuttOffByID));
    mat.SetFloatArray("_multipliers", convertToarrayOfSize(kShaderArraySize, MultiplierByID));
    mat.SetColorArray("_fresnels", convertToarrayOfSize(kShaderArraySize, FresnelColorByID));
    mat.SetFloatArray("_styles", convertToarrayOfSize(kShaderArraySize, StyleByID));
    mat.SetFloatArray("_lens", convertToarrayOfSize(kShaderArraySize, LensSizeByID));
    mat.SetFloatArray("_mags", convertToarrayOfSize(kShaderArraySize, MagnitudeByID));
    mat.SetFloatArray("_speeds", convertToarrayOfSize(kShaderArraySize, SpeedByID));
    mat.SetFloatArray("_glossOffset", convertToarrayOfSize(kShaderArraySize, GlossOffsetByID));
}

void SpawnersManager::setFloatToShader(const std::string& field, float f, Material& mat) {
    mat.SetFloat(field, f);
}

bool SpawnersManager::isCloseTo(float value1, float value2, float threshold) {
    return std::fabs(value1 - value2) < threshold;
}

Color SpawnersManager::LinearToGamma(Color c) {
    const float e = 0.45454544f;
    return {std::pow(c.r, e), std::pow(c.g, e), std::pow(c.b, e), c.a};
}

Color SpawnersManager::GammaToLinear(Color c) {
    return {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f), c.a};
}

// ---------------------------------------------------------------------------------------------------------
// Per frame and reload

void SpawnersManager::Update() {
    if (!forceToClearColorBuffers) return;
    // Lowered before the rebuild, so several requests made before one Update cause a single
    // rebuild. The flag starts out true, which makes a new manager rebuild on its first Update.
    forceToClearColorBuffers = false;
    clearColorBuffers();
    reloadAllSpawners();
}

void SpawnersManager::clearColorBuffers() {
    spawnersID.clear();
    FillColorByID.clear();
    CuttOffByID.clear();
    MultiplierByID.clear();
    FresnelColorByID.clear();
    StyleByID.clear();
    LensSizeByID.clear();
    MagnitudeByID.clear();
    SpeedByID.clear();
    GlossOffsetByID.clear();
}

void SpawnersManager::reloadAllSpawners() {
    std::vector<Brimflow_Spawner*> emitters = FindObjectsOfType<Brimflow_Spawner>();
    if (emitters.empty()) {
        useMultipleStylesPerScene = false;
        return;
    }
    // The first emitter is the yardstick for the others. A lone emitter is compared only with
    // itself and leaves at most one style mark, so the flag ends up false.
    const Brimflow_Spawner& ref = *emitters[0];
    const Color refStroke = ref.StrokeColor, refTint = ref.TintColor;
    const float refCut = ref.AlphaCutOff, refIntensity = ref.Intensity, refDistortion = ref.Distortion,
                refSpeed = ref.DistortionSpeed, refGloss = ref.GlossOffset;
    bool styles[5] = {false, false, false, false, false};
    bool differs = false;
    for (Brimflow_Spawner* e : emitters) {
        ChangeSpawnerValues(e);
        const int t = static_cast<int>(e->BrimflowType);
        if (t >= 0 && t < 5) styles[t] = true;
        if (ColorDiffers(e->StrokeColor, refStroke) || e->AlphaCutOff != refCut ||
            ColorDiffers(e->TintColor, refTint) || e->Intensity != refIntensity ||
            e->Distortion != refDistortion || e->DistortionSpeed != refSpeed || e->GlossOffset != refGloss) {
            differs = true;
            break;
        }
    }
    int marks = 0;
    for (bool b : styles)
        marks += b ? 1 : 0;
    // Two emitters with equal values but styles 0 and 1 leave two marks, which is enough to set
    // the flag.
    useMultipleStylesPerScene = differs || marks > 1;
}

void SpawnersManager::ReloadAllSpawners() {
    Initialize(Color(0, 0, 0, 1));
    // Only asks for the rebuild; the work happens in Update, not inside this call.
    instance->forceToClearColorBuffers = true;
}

// ---------------------------------------------------------------------------------------------------------
// Sorting, drop listing, outline colour, clean-up

void SpawnersManager::SetSorting(int sortingID) {
    Initialize(Color::white());
    SpawnersManager& m = *instance;
    // The quad is looked up by name only while the cached reference is empty. If it is not found,
    // this request has no effect and the next call searches again.
    if (!m.quadEffect)
        if (SceneObject* q = SceneObject::Find("EffectQuad"))
            m.quadEffect = q->GetComponent<ResizeQuadEffectController>();
    if (ResizeQuadEffectController* q = m.quadEffect.get()) q->SetSorting(sortingID);
}

// Searches the scene again on each call and returns a copy of the pointer list. The pointers do
// not own the particles, so the result describes only the moment of the call.
std::vector<MetaballParticleClass*> SpawnersManager::GetAllParticles() {
    if (!instance) Initialize(Color::white());
    instance->fetchAllParticles();
    return instance->_allparticles;
}

void SpawnersManager::fetchAllParticles() {
    Initialize(Color::white());
    _allparticles = FindObjectsOfType<MetaballParticleClass>();
}

// Changes the emitters' fields, not the slots; a slot takes the new colour when
// ChangeSpawnerValues runs for its emitter.
void SpawnersManager::SetFresnelColor(Color StrokeColor) {
    Initialize(StrokeColor);
    SpawnersManager& m = *instance;
    if (!m.fresnelCamera)
        if (SceneObject* c = SceneObject::Find("1-EffectCamera")) m.fresnelCamera = c->GetComponent<Camera>();
    for (Brimflow_Spawner* e : FindObjectsOfType<Brimflow_Spawner>())
        e->StrokeColor = StrokeColor;
    if (Camera* c = m.fresnelCamera.get())
        c->backgroundColor = Color(StrokeColor.r, StrokeColor.g, StrokeColor.b, 0.0f);
}

void SpawnersManager::CleanSceneCache() {
    // Matches are collected first and destroyed afterwards, so the scene is not altered while it
    // is being visited.
    std::vector<SceneObject*> pools;
    SceneManager::VisitAllObjects(false, [&](SceneObject* o) {
        if (o->name().find("BrimflowParticlesID_") != std::string::npos) pools.push_back(o);
        return true;
    });
    for (SceneObject* o : pools)
        if (!o->destroyed()) Object::DestroyImmediate(o);
    if (SceneObject* reg = SceneObject::Find(kRegistryName)) {
        Object::DestroyImmediate(reg);
    } else {
        for (SpawnersManager* m : FindObjectsOfType<SpawnersManager>())
            if (m->gameObject()) Object::DestroyImmediate(m->gameObject());
    }
    if (SpawnersManager* m = instance.get()) m->reloadAllSpawners();
}

} // namespace Brimflow
