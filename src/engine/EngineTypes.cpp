// The engine's component types, one list: the names content writes in "type". The registry
// runs it when it is first used.

#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Widgets.h"

namespace engine {

void registerEngineTypes(ComponentRegistry& types) {
    types.add<AudioSource>("AudioSource");

    types.add<Rigidbody>("Rigidbody");
    types.add<BoxCollider>("BoxCollider");
    types.add<SphereCollider>("SphereCollider");

    types.add<MeshRenderer>("MeshRenderer");
    types.add<Camera>("Camera");
    types.add<Light>("Light");
    types.add<RenderSettings>("RenderSettings");
    types.add<ParticleSystem>("ParticleSystem");

    types.add<Canvas>("Canvas");
    types.add<Widget>("Widget");
    types.add<Image>("Image");
    types.add<Panel>("Panel");
    types.add<Text>("Text");
    types.add<Button>("Button");
    types.add<ProgressBar>("ProgressBar");
    types.add<CircularProgressBar>("CircularProgressBar");
}

} // namespace engine
