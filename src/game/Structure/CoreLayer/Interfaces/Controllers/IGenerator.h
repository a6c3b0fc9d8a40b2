#pragma once
// A producer of road objects into the main generator's lane queues.

namespace Structure::CoreLayer::Interfaces::Controllers {

class IGenerator {
public:
    virtual ~IGenerator() = default;

    virtual void StartGenerating() = 0;
    virtual void StopGenerating() = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers
