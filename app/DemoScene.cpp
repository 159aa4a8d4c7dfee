#include "app/DemoScene.h"

namespace breakroom::app {

using namespace platform::engine;

namespace {

class Spinner : public Component {
public:
    float degreesPerSecond = 90;

protected:
    void Update() override {
        transform().Rotate({0, degreesPerSecond * world().time.deltaTime(), 0});
    }
};

class SecondsClock : public Component {
public:
    int seconds = 0;

protected:
    void Start() override { StartRoutine(Tick()); }

private:
    Routine Tick() {
        for (;;) {
            co_await WaitSeconds{1};
            ++seconds;
            world().log.Debug("demo clock: {} s", seconds);
        }
    }
};

}  // namespace

void RegisterDemoScene(World& world) {
    world.scenes().Register(std::string(kDemoSceneName), {.build = [](World& w, Scene&) {
                                auto& clock = w.CreateObject("Clock");
                                clock.AddComponent<SecondsClock>();
                                auto& cube = w.CreateObject("Cube");
                                cube.AddComponent<Spinner>();
                                return true;
                            }});
}

}  // namespace breakroom::app
