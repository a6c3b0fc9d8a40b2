// Component types come from explicit lists: a list runs once per registry however often it is
// asked for, its entries are found by name and by type with the handlers they name, and the
// engine's own list is in the process registry from its first use.

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Render.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

class Counter : public engine::Component {
public:
    int pressed = 0;
    void Press() { ++pressed; }
};
class Other : public engine::Component {};

// Counts the calls of counterList. It lives outside the tests because the lists are plain
// functions and have no other place to report to, so a test sets it to zero before counting.
int listRuns = 0;
void counterList(engine::ComponentRegistry& types) {
    ++listRuns;
    types.add<Counter>("RegistryTestCounter", {{"Press", &Counter::Press}});
}
void otherList(engine::ComponentRegistry& types) {
    types.add<Other>("RegistryTestOther");
}

TEST(RegistrationLists, AListRunsOnceAndItsEntriesAreFoundByNameAndTypeWithTheirHandlers) {
    engine::ComponentRegistry types;
    listRuns = 0;
    types.addList(&counterList);
    types.addList(&otherList);
    types.addList(&counterList); // a second start-up path asking again
    EXPECT_EQ(listRuns, 1);
    // Here the order of adding and the alphabetical order are the same, so this line does not
    // settle which of the two names() follows.
    EXPECT_EQ(types.names(), (std::vector<std::string>{"RegistryTestCounter", "RegistryTestOther"}));

    const engine::ComponentType* counter = types.find("RegistryTestCounter");
    ASSERT_NE(counter, nullptr);
    // Both look-ups must give the same address: one entry reached by two keys, not two equal
    // copies.
    EXPECT_EQ(types.find(typeid(Counter)), counter);
    std::unique_ptr<engine::Component> made = counter->create();
    ASSERT_NE(dynamic_cast<Counter*>(made.get()), nullptr);
    ASSERT_TRUE(counter->handlers.contains("Press"));
    // The handler takes a plain Component and still reaches Counter::Press, so pressed goes from 0
    // to 1 on the object passed in.
    counter->handlers.at("Press")(*made);
    EXPECT_EQ(static_cast<Counter&>(*made).pressed, 1);
    // Handler names are kept inside their entry and must not be found as component names.
    EXPECT_EQ(types.find("Press"), nullptr);
}

TEST(RegistrationLists, ATypeOrANameOnTwoListsIsRefusedNamingIt) {
    engine::ComponentRegistry types;
    types.add<Counter>("RegistryTestCounter");
    struct Case {
        const char* what;
        void (*add)(engine::ComponentRegistry&);
    };
    const Case cases[] = {
        {"the same type again", [](engine::ComponentRegistry& r) { r.add<Counter>("RegistryTestElse"); }},
        {"another type, the same name",
         [](engine::ComponentRegistry& r) { r.add<Other>("RegistryTestCounter"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.add(types);
            // ADD_FAILURE records the failure without throwing or returning, so the catch below is
            // not entered and the next case still runs.
            ADD_FAILURE() << "accepted";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("registered twice"), std::string::npos) << e.what();
        }
    }
    // The first case would have left its new name behind and the second its new type, so each is
    // looked up by the key that was free.
    EXPECT_EQ(types.find("RegistryTestElse"), nullptr);
    EXPECT_EQ(types.find(typeid(Other)), nullptr) << "a refused entry leaves nothing behind";
}

TEST(RegistrationLists, TheEnginesListIsInTheProcessRegistryFromItsFirstUse) {
    // A separate registry filled directly from the engine's list supplies the expected names, so
    // they need not be repeated here.
    engine::ComponentRegistry list;
    engine::registerEngineTypes(list);
    // With no names the loop below would pass without checking anything.
    ASSERT_FALSE(list.names().empty());
    const engine::ComponentRegistry& process = engine::ComponentRegistry::instance();
    for (const std::string& name : list.names()) {
        SCOPED_TRACE(name);
        const engine::ComponentType* type = process.find(name);
        ASSERT_NE(type, nullptr);
        const std::unique_ptr<engine::Component> made = type->create();
        EXPECT_EQ(process.typeOf(*made), type);
        // The two registries hold separate entries, so here names are compared and not addresses.
        EXPECT_EQ(list.typeOf(*made)->name, name) << "the same type under the same name";
    }
    // Content naming an engine type loads with no other list asked for.
    engine::Engine e({});
    e.loadSceneText(R"({ "objects": [ { "name": "Eye", "tag": "MainCamera",
                                        "components": [ { "type": "Camera" } ] } ] })");
    EXPECT_NE(engine::Camera::main(e), nullptr);
}

} // namespace
