#pragma once
// Runs once, before the first scene loads: makes the services object from the "Services" template and
// keeps it across every scene change, so its components wake before any scene object.
namespace engine {
class SceneObject;
}

class Bootstrapper {
public:
    Bootstrapper() = delete;

    static constexpr const char* ServicesTemplate = "Services";

    // The services object, or null (the template is missing: logged by the resources).
    static engine::SceneObject* Execute();
};
