#pragma once
// The liquid's style registry: one style slot per registered emitter in ten parallel lists, sent to the
// metaball material as 10-entry arrays ("_colors", "_cutoffs", "_multipliers", "_fresnels", "_styles",
// "_lens", "_mags", "_speeds", "_glossOffset") with the flags "_toon", "useMultipleStylesPerScene" and
// "isGammaColor". It also keeps newly registered fill colours apart from those already registered, so
// the shader can tell the emitters' drops apart by colour.
//
// Made on first use as the scene object "Brimflow_SpawnersManager" and reached through `instance`.
#include <random>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class MetaballParticleClass;
class ResizeQuadEffectController;

namespace engine {
class Camera;
class Material;
class Texture;
} // namespace engine

namespace Brimflow {

class Brimflow_Spawner;

class SpawnersManager : public engine::Behaviour {
    ENGINE_COMPONENT(SpawnersManager)
public:
    static engine::Ref<SpawnersManager> instance;
    static std::string _scene;

    bool forceToClearColorBuffers = true;
    bool useMultipleStylesPerScene = true;
    bool ColorSpaceGamma = true;
    std::vector<int> spawnersID;
    std::vector<engine::Color> FillColorByID;
    std::vector<float> CuttOffByID;
    std::vector<float> MultiplierByID;
    std::vector<engine::Color> FresnelColorByID;
    std::vector<float> StyleByID;
    std::vector<float> LensSizeByID;
    std::vector<float> MagnitudeByID;
    std::vector<float> SpeedByID;
    std::vector<float> GlossOffsetByID;
    std::vector<engine::Color> _arrayColors;
    std::vector<float> _arrayCutOffStroke;
    std::shared_ptr<engine::Texture> _arrayTexture2DColors;
    engine::Ref<engine::Camera> fresnelCamera;
    engine::Ref<ResizeQuadEffectController> quadEffect;
    std::vector<MetaballParticleClass*> _allparticles;

    static void ChangeSpawnerValues(Brimflow_Spawner* _spawner);
    static void RegisterSpawner(Brimflow_Spawner* _spawner);
    static void DeleteSpawnerValues(Brimflow_Spawner* _spawner);
    static void SetSorting(int sortingID);
    static std::vector<MetaballParticleClass*> GetAllParticles();
    static void SetFresnelColor(engine::Color StrokeColor);
    static void CleanSceneCache();
    static void ReloadAllSpawners();

    void fetchAllParticles();
    void Update() override;

    // The random numbers of the near-colour rule (tests seed it).
    static std::mt19937& random();
    static constexpr int kShaderArraySize = 10;

private:
    static void Initialize(engine::Color _c);
    static engine::Color LinearToGamma(engine::Color c);
    static engine::Color GammaToLinear(engine::Color c);
    void clearColorBuffers();
    void reloadAllSpawners();
    void setArraysToShader(engine::Material& mat);
    static std::vector<float> convertToarrayOfSize(int _size, const std::vector<float>& list);
    static std::vector<engine::Color> convertToarrayOfSize(int _size, const std::vector<engine::Color>& list);
    void setFloatToShader(const std::string& field, float f, engine::Material& mat);
    static bool isCloseTo(float value1, float value2, float threshold);
    void WriteSlot(int slot, const Brimflow_Spawner& s);
};

} // namespace Brimflow
