// Content loading, template copies and the resource cache.
#include "EngineFixture.h"

#include "engine/Content.h"
#include "engine/Registry.h"
#include "engine/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using engine::ContentError;
using engine::GameObject;
using testing::HasSubstr;
using testing_support::TempDir;

// The order of the values is part of the content format: describe() lists the names in this same
// order, so a number in the content is read as a position. 1 gives Fast, and 3 is refused because
// there are three values.
enum class Mode { Slow, Fast, Turbo };

// Holds one field of each kind that the tests read from content or copy. The initial values matter
// too, because tests check that a field the content leaves out keeps its default, such as the
// empty Label of the second component in EveryKindOfFieldIsRead.
class Probe : public engine::Component {
public:
    bool Flag = false;
    int Count = 0;
    float Speed = 0;
    double Precise = 0;
    std::string Label;
    glm::vec2 Size{0};
    glm::vec3 Offset{0};
    engine::Color Tint;
    std::vector<int> Ints;
    std::vector<float> Floats;
    std::vector<std::string> Names;
    std::vector<engine::HandlerBinding> OnClick;
    engine::Asset<engine::AudioClip> Clip;
    Mode mode = Mode::Slow;

    // This single listing serves both loading and cloning: the visitor gets each member by
    // reference and may read or write it. The names are the keys used in the JSON texts and in the
    // expected error messages, so renaming one here means changing those as well.
    void describe(engine::FieldVisitor& v) override {
        v.field("Flag", Flag);
        v.field("Count", Count);
        v.field("Speed", Speed);
        v.field("Precise", Precise);
        v.field("Label", Label);
        v.field("Size", Size);
        v.field("Offset", Offset);
        v.field("Tint", Tint);
        v.field("Ints", Ints);
        v.field("Floats", Floats);
        v.field("Names", Names);
        v.field("OnClick", OnClick);
        v.field("Clip", Clip);
        // The names are matched to the enum by position, so the list has to stay in step with
        // Mode. The member is called mode while the content key is "Mode", and it is the key that
        // shows up in errors.
        v.enumField("Mode", mode, {"Slow", "Fast", "Turbo"});
    }
};

// Has no tie to Component, so Linker can hold a reference typed by an interface. Resolving such a
// reference means finding a component on the named object that also implements this type.
struct IMarked {
    virtual ~IMarked() = default;
    [[nodiscard]] virtual int id() const = 0;
};

// IMarked is a second base, so an IMarked pointer to a marker is a converted pointer and not
// simply the component's address. A copied reference must point at the IMarked part of the new
// marker, which is what the static_cast in CopiesValuesAndRemapsReferences compares against.
class Marker : public engine::Component, public IMarked {
public:
    int Id = 0;
    [[nodiscard]] int id() const override { return Id; }
    void describe(engine::FieldVisitor& v) override { v.field("Id", Id); }
};

// Covers the four shapes a reference can take: a whole object, a component on an object, a list of
// components, and a component seen through an interface. In content each one is written as an
// object path, and the component is then looked up on the object the path names.
class Linker : public engine::Component {
public:
    engine::Ref<GameObject> Object;
    engine::Ref<Marker> Mark;
    std::vector<engine::Ref<Marker>> Marks;
    engine::Ref<IMarked> Contract;
    void describe(engine::FieldVisitor& v) override {
        v.field("Object", Object);
        v.field("Mark", Mark);
        v.field("Marks", Marks);
        v.field("Contract", Contract);
    }
};

/// Relies on a positive speed and a marker it points at (checked once references are resolved).
class Ranged : public engine::Component {
public:
    // The default is a valid speed, so the test row that leaves "Speed" out passes the first check
    // and fails for its missing marker alone.
    float Speed = 1;
    engine::Ref<Marker> Mark;
    void describe(engine::FieldVisitor& v) override {
        v.field("Speed", Speed);
        v.field("Mark", Mark);
    }
    // Reads Mark, so it can give a right answer only after the paths have been turned into
    // references. It names the field and the problem; the object path and the "(in ContentRanged)"
    // ending seen in the tests are not written here.
    void checkContent(engine::ContentCheck& check) const override {
        check.require(Speed > 0, "Speed", "expected a speed above 0");
        check.require(Mark.get() != nullptr, "Mark", "expected a marker");
    }
};

/// Lists fields that are not members of its own: one of a part it holds by pointer, and an angle
/// kept in radians but written in degrees (visited through a temporary).
class Indirect : public engine::Component {
public:
    // Lives in its own allocation, so its fields have no fixed offset inside the component. A copy
    // that relied on offsets alone could not reach them; it has to go through describe() on both
    // the source and the new component.
    struct Part {
        std::string Name;
        engine::Ref<Marker> Mark;
    };
    // Created with the component because describe() follows the pointer without a check. It also
    // gives each new component its own Part, and a copy fills that one instead of sharing the
    // source's.
    std::unique_ptr<Part> part = std::make_unique<Part>();
    float radians = 0;
    Mode mode = Mode::Slow;
    int runs = 0; // built at run time, not listed

    void describe(engine::FieldVisitor& v) override {
        v.field("Name", part->Name);
        v.field("Mark", part->Mark);
        // The visitor sees a local variable, so the order matters: convert first, let the visitor
        // read or replace the value, then convert back. With radians at 1.5 the visitor gets about
        // 85.94; if it stores 90 instead, radians ends near 1.571.
        float degrees = radians * 180 / 3.14159265f;
        v.field("Angle", degrees);
        // Without this step a value written by the visitor would be lost with the local variable.
        // It also runs when the visitor only reads, so radians may shift by a rounding error, and
        // the clone test compares it with EXPECT_FLOAT_EQ for that reason.
        radians = degrees * 3.14159265f / 180;
        v.enumField("Mode", mode, {"Slow", "Fast", "Turbo"});
    }
};

// These objects register the types while the program starts, before a test body runs. The text is
// the "type" value used in content and the name quoted in errors. Cloning needs the registration
// too: UnregisteredComponentIsAnErrorNotACrash shows what happens to a type without one.
const engine::ComponentRegistration<Probe> kProbe{"ContentProbe"};
const engine::ComponentRegistration<Indirect> kIndirect{"ContentIndirect"};
const engine::ComponentRegistration<Ranged> kRanged{"ContentRanged"};
const engine::ComponentRegistration<Marker> kMarker{"ContentMarker"};
const engine::ComponentRegistration<Linker> kLinker{"ContentLinker"};

const std::filesystem::path kData = ROADBLITZ_TEST_DATA_DIR;

/// A 16-bit mono PCM WAV of `samples` silent samples at 8000 Hz.
std::string wav(std::uint32_t samples) {
    // Appends the lowest byte first, as WAV requires, whatever the byte order of the machine. The
    // rate 8000 is 0x1f40 and is written as the bytes 40 1f 00 00.
    auto u32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [](std::string& s, std::uint16_t v) {
        s.push_back(static_cast<char>(v & 0xff));
        s.push_back(static_cast<char>(v >> 8));
    };
    std::string s = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36, plus two bytes per sample. For 800 samples that
    // is 1636, and the whole text is 1644 bytes long.
    u32(s, 36 + samples * 2);
    s += "WAVEfmt ";
    u32(s, 16);
    u16(s, 1);    // PCM
    u16(s, 1);    // mono
    u32(s, 8000); // rate
    // Bytes per second: 8000 samples of 2 bytes each. The next two values, 2 bytes per sample
    // frame and 16 bits per sample, have to agree with it and with the size of the data chunk.
    u32(s, 16000);
    u16(s, 2);
    u16(s, 16);
    s += "data";
    u32(s, samples * 2);
    s.append(samples * 2, '\0');
    return s;
}

// The file name is just a label for error messages, since the text comes from memory. The
// Resources object still matters: clips and templates named in the text are looked up through it.
std::unique_ptr<GameObject> fromText(engine::Resources& res, const std::string& json) {
    return engine::loadTemplateText(json, "inline.json", res);
}

// ---- reading fields ----

TEST(ContentFields, EveryKindOfFieldIsRead) {
    TempDir dir;
    // The clip has to be on disk before the template is read, because the test expects the field
    // to hold a loaded clip right after loading. The file has an extension, while the content
    // names it "audio/beep" without one.
    dir.write("audio/beep.wav", wav(800));
    engine::Resources res(dir.path());
    // Some values are written in their less usual accepted form: 2.0 in a list of whole numbers,
    // one number for a scale on all three axes, a colour with and without alpha, and an enum by
    // name and by position. An empty "Clip" means no clip and is not an error.
    auto root = fromText(res, R"({
        // Comments are allowed in content.
        "name": "Thing", "tag": "gadget", "active": false,
        "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2 },
        "components": [ { "type": "ContentProbe", "Flag": true, "Count": -4, "Speed": 1.5, "Precise": 0.125,
            "Label": "fast one", "Size": [3, 4], "Offset": [5, 6, 7], "Tint": "#ff800040",
            "Ints": [1, 2.0, 3], "Floats": [0.5, 1], "Names": ["a", "b"],
            "OnClick": [ { "target": "Menu", "handler": "Open" }, { "handler": "Close" } ],
            "Clip": "audio/beep", "Mode": "Turbo" },
          { "type": "ContentProbe", "Tint": [0, 0.5, 1], "Mode": 1, "Clip": "" } ] })");

    EXPECT_EQ(root->name(), "Thing");
    EXPECT_EQ(root->tag(), "gadget");
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(root->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(root->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(root->transform().localScale(), glm::vec3(2));

    auto probes = root->getComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    const Probe& p = *probes[0];
    EXPECT_TRUE(p.Flag);
    EXPECT_EQ(p.Count, -4);
    EXPECT_FLOAT_EQ(p.Speed, 1.5f);
    EXPECT_DOUBLE_EQ(p.Precise, 0.125);
    EXPECT_EQ(p.Label, "fast one");
    EXPECT_EQ(p.Size, glm::vec2(3, 4));
    EXPECT_EQ(p.Offset, glm::vec3(5, 6, 7));
    // The eight hex digits are read in pairs as red, green, blue and alpha: ff is 1, 80 is
    // 128/255, 00 is 0 and 40 is 64/255. The second component gives three numbers instead, and its
    // alpha is then 1.
    EXPECT_EQ(p.Tint, (engine::Color{1, 128 / 255.0f, 0, 64 / 255.0f}));
    EXPECT_EQ(p.Ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.Floats, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(p.Names, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(p.OnClick.size(), 2u);
    EXPECT_EQ(p.OnClick[0].target, "Menu");
    EXPECT_EQ(p.OnClick[0].handler, "Open");
    EXPECT_EQ(p.OnClick[1].target, "");
    EXPECT_EQ(p.Clip.path, "audio/beep");
    ASSERT_TRUE(p.Clip);
    // 800 samples at 8000 Hz last 0.1 seconds, so this also confirms that the rate and the data
    // size in the header were read correctly.
    EXPECT_DOUBLE_EQ(p.Clip.get()->length(), 0.1);
    EXPECT_EQ(p.mode, Mode::Turbo);

    const Probe& q = *probes[1];
    EXPECT_EQ(q.Tint, (engine::Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(q.mode, Mode::Fast);
    EXPECT_FALSE(q.Clip);
    EXPECT_EQ(q.Label, ""); // untouched fields keep their defaults
}

// The parts of the error can be read one by one, and what() joins them into one sentence. The
// fault sits in a child, so the object path has to be built from the root down, "Car/Turret", and
// the file is the label passed to the loader, unchanged.
TEST(ContentErrors, MessageNamesFileObjectAndField) {
    engine::Resources res(kData);
    try {
        engine::loadTemplateText(
            R"({"name": "Car", "children": [{"name": "Turret", "components": [{"type": "ContentProbe", "Speed": "fast"}]}]})",
            "content/LandGame/x.json", res);
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file, "content/LandGame/x.json");
        EXPECT_EQ(e.objectPath, "Car/Turret");
        EXPECT_EQ(e.field, "Speed");
        EXPECT_STREQ(e.what(),
                     "content/LandGame/x.json: object 'Car/Turret', field 'Speed': expected a number, got "
                     "the text \"fast\" (in ContentProbe)");
    }
}

// One faulty text and the place its error must name. The path and the field are compared exactly,
// so an empty string demands that none is given: malformed JSON fails before an object exists, and
// the "truncated" row expects no path although "Car" is already written. The "missing template"
// row expects "A/none": an instance without a name of its own is reported under the last part of
// its template path.
struct BadCase {
    const char* name;
    const char* json;
    const char* objectPath;
    const char* field;
    const char* problem; // a part of the problem text
};

// Every row is malformed in one way; each must fail with the place named, never crash.
const BadCase kBadTemplates[] = {
    {"truncated", "{\"name\": \"Car\",\n  \"tag\": }", "", "", "malformed JSON at line 2, column 10"},
    {"empty", "", "", "", "malformed JSON at line 1"},
    {"trailing garbage", "{} x", "", "", "malformed JSON"},
    {"number beyond a double",
     "{\"name\": \"A\",\n  \"components\": [{\"type\": \"ContentProbe\", \"Speed\": 1e999}]}", "", "",
     "at line 2, column 52: number overflow parsing '1e999'"},
    {"float beyond a float", R"({"name": "A", "components": [{"type": "ContentProbe", "Speed": 1e39}]})", "A",
     "Speed", "expected a number within +-3.4e38, got the number 1e+39"},
    {"float list beyond a float",
     R"({"name": "A", "components": [{"type": "ContentProbe", "Floats": [1, -1e300]}]})", "A", "Floats",
     "element 1: expected a number within"},
    {"vector beyond a float",
     R"({"name": "A", "components": [{"type": "ContentProbe", "Offset": [0, 1e300, 0]}]})", "A", "Offset",
     "expected [x, y, z]"},
    {"scale beyond a float", R"({"name": "A", "transform": {"scale": -1e300}})", "A", "transform.scale",
     "expected [x, y, z] or one number"},
    {"root is a list", "[1, 2]", "", "", "expected an object, got a list of 2"},
    {"name not text", R"({"name": 4})", "", "name", "expected a text"},
    {"unknown object key", R"({"name": "A", "colour": 1})", "A", "colour", "unknown key"},
    {"tag not text", R"({"name": "A", "tag": false})", "A", "tag", "expected a text"},
    {"active not flag", R"({"name": "A", "active": "yes"})", "A", "active", "expected true or false"},
    {"position too short", R"({"name": "A", "transform": {"position": [1, 2]}})", "A", "transform.position",
     "expected [x, y, z]"},
    {"rotation with text", R"({"name": "A", "transform": {"rotation": [0, "a", 0]}})", "A",
     "transform.rotation", "expected"},
    {"unknown transform key", R"({"name": "A", "transform": {"size": [1, 1, 1]}})", "A", "transform.size",
     "unknown key"},
    {"components not a list", R"({"name": "A", "components": {}})", "A", "components", "expected a list"},
    {"component without type", R"({"name": "A", "components": [{"Speed": 1}]})", "A", "components[0]",
     "needs a \"type\""},
    {"component type not text", R"({"name": "A", "components": [{"type": 3}]})", "A", "components[0].type",
     "expected a component type name"},
    {"unknown component type", R"({"name": "A", "components": [{"type": "Nope"}]})", "A",
     "components[0].type", "unknown component type 'Nope'"},
    {"unknown field", R"({"name": "A", "components": [{"type": "ContentMarker", "Idd": 1}]})", "A", "Idd",
     "unknown field; ContentMarker has Id"},
    {"bool from number", R"({"name": "A", "components": [{"type": "ContentProbe", "Flag": 1}]})", "A", "Flag",
     "expected true or false, got the number 1"},
    {"int with fraction", R"({"name": "A", "components": [{"type": "ContentProbe", "Count": 1.5}]})", "A",
     "Count", "expected a whole number"},
    {"int too large", R"({"name": "A", "components": [{"type": "ContentProbe", "Count": 3000000000}]})", "A",
     "Count", "expected a whole number"},
    {"text from number", R"({"name": "A", "components": [{"type": "ContentProbe", "Label": 2}]})", "A",
     "Label", "expected a text"},
    {"vec2 of three", R"({"name": "A", "components": [{"type": "ContentProbe", "Size": [1, 2, 3]}]})", "A",
     "Size", "expected [x, y]"},
    {"colour bad hex", R"({"name": "A", "components": [{"type": "ContentProbe", "Tint": "#ff00zz"}]})", "A",
     "Tint", "expected a colour"},
    {"colour out of range", R"({"name": "A", "components": [{"type": "ContentProbe", "Tint": [2, 0, 0]}]})",
     "A", "Tint", "expected a colour"},
    {"list element", R"({"name": "A", "components": [{"type": "ContentProbe", "Names": ["a", 1]}]})", "A",
     "Names", "element 1: expected a text"},
    {"binding without handler",
     R"({"name": "A", "components": [{"type": "ContentProbe", "OnClick": [{"target": "B"}]}]})", "A",
     "OnClick", "element 0: a binding needs a \"handler\""},
    {"binding unknown key",
     R"({"name": "A", "components": [{"type": "ContentProbe", "OnClick": [{"handler": "H", "who": "B"}]}]})",
     "A", "OnClick", "unknown key 'who'"},
    {"enum unknown name", R"({"name": "A", "components": [{"type": "ContentProbe", "Mode": "Warp"}]})", "A",
     "Mode", "expected one of Slow, Fast, Turbo"},
    {"enum out of range", R"({"name": "A", "components": [{"type": "ContentProbe", "Mode": 3}]})", "A",
     "Mode", "expected one of Slow, Fast, Turbo"},
    {"missing clip", R"({"name": "A", "components": [{"type": "ContentProbe", "Clip": "audio/none"}]})", "A",
     "Clip", "no audio clip at the resource path 'audio/none'"},
    {"missing template", R"({"name": "A", "children": [{"template": "content/none"}]})", "A/none", "template",
     "no template at the resource path 'content/none'"},
    {"children not a list", R"({"name": "A", "children": 1})", "A", "children", "expected a list of objects"},
    {"child not an object", R"({"name": "A", "children": [1]})", "A", "", "expected an object"},
    {"reference to nothing", R"({"name": "A", "components": [{"type": "ContentLinker", "Object": "B/C"}]})",
     "A", "Object", "no object at the path 'B/C'"},
    {"reference of wrong type",
     R"({"name": "A", "components": [{"type": "ContentLinker", "Mark": "B"}], "children": [{"name": "B"}]})",
     "A", "Mark", "the object 'B' has no component of the referenced type"},
    {"reference not text", R"({"name": "A", "components": [{"type": "ContentLinker", "Object": 1}]})", "A",
     "Object", "expected an object path"},
    {"reference list element",
     R"({"name": "A", "components": [{"type": "ContentLinker", "Marks": ["", "Z"]}, {"type": "ContentMarker"}]})",
     "A", "Marks", "element 1: no object at the path 'Z'"},
    {"deep object path",
     R"({"name": "A", "children": [{"name": "B", "children": [{"name": "C", "components": [{"type": "ContentMarker", "Id": "x"}]}]}]})",
     "A/B/C", "Id", "expected a whole number"},
};

// Values a component cannot work with are refused like faults of the text, after the references
// are resolved (a reference written before its target is no fault), in templates and in scenes.
TEST(ContentChecks, ValuesOutOfTheirRangeAreRefusedWithThePlaceNamed) {
    engine::Resources res(kData);
    // The root's reference "M" names a child that comes later in the text, so this loads only if
    // both the resolving and the check wait until the whole tree has been built.
    const std::string good =
        R"({"name": "A", "components": [{"type": "ContentRanged", "Speed": 2, "Mark": "M"}],
            "children": [{"name": "M", "components": [{"type": "ContentMarker"}]}]})";
    EXPECT_NO_THROW(engine::loadTemplateText(good, "good.json", res));
    // Each row has one fault, so the result does not depend on the order of the checks. In the
    // first row component B points at "B": paths start at the template's root A, even when the
    // reference is written further down, so this names B itself, which does carry a marker.
    const struct {
        const char* json;
        const char* field;
        const char* problem;
    } cases[] = {
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "ContentRanged", "Speed": -1,
            "Mark": "B"}, {"type": "ContentMarker"}]}]})",
         "Speed", "expected a speed above 0 (in ContentRanged)"},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "ContentRanged", "Mark": null}]}]})",
         "Mark", "expected a marker (in ContentRanged)"},
    };
    for (const auto& c : cases) {
        try {
            engine::loadTemplateText(c.json, "ranged.json", res);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, "ranged.json");
            EXPECT_EQ(e.objectPath, "A/B");
            EXPECT_EQ(e.field, c.field);
            // Compared whole and not by a part, so the component type that is added to the text
            // given by checkContent() is tested as well.
            EXPECT_EQ(e.problem, c.problem);
        }
    }
    try {
        // In a scene the first part of a path is the name of a root, so "Root" finds the object
        // itself here. The speed of 0 tests the boundary: the check asks for a value above 0, and
        // 0 has to fail.
        engine::loadSceneText(R"({"objects": [{"name": "Root", "components": [{"type": "ContentRanged",
            "Speed": 0, "Mark": "Root"}, {"type": "ContentMarker"}]}]})",
                              "scene.json", res);
        ADD_FAILURE() << "no error in a scene";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(),
                     "scene.json: object 'Root', field 'Speed': expected a speed above 0 (in ContentRanged)");
    }
}

// Needs no members because each row arrives through GetParam(). Every row becomes a test of its
// own with a new Resources, so one failing row neither stops nor influences the others.
class BadTemplate : public testing::TestWithParam<BadCase> {};

TEST_P(BadTemplate, FailsWithThePlaceNamed) {
    const BadCase& c = GetParam();
    engine::Resources res(kData);
    // FAIL() records the failure and returns without throwing, so it does not end up in the
    // handler below. An exception of another type is not caught here either; GoogleTest reports it
    // as a failure of that row.
    try {
        engine::loadTemplateText(c.json, "bad.json", res);
        FAIL() << "no error for: " << c.json;
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file, "bad.json");
        EXPECT_EQ(e.objectPath, c.objectPath);
        EXPECT_EQ(e.field, c.field);
        EXPECT_THAT(e.problem, HasSubstr(c.problem));
        EXPECT_THAT(std::string(e.what()), HasSubstr("bad.json"));
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so "trailing garbage"
// becomes "trailing_garbage". The results must also be unique, so two rows may not differ just in
// a space or a punctuation mark.
INSTANTIATE_TEST_SUITE_P(Table, BadTemplate, testing::ValuesIn(kBadTemplates), [](const auto& info) {
    std::string n = info.param.name;
    // The cast to unsigned char in the test below is needed because isalnum() is undefined for
    // negative values, which a plain char can hold.
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// A scene has several roots and no single top object, which changes what a path means. An empty
// path names the root in a template but nothing in a scene, and a path's first part must match a
// root's name. Faults in the outer layer have no object to name, so their path is empty.
TEST(ContentErrors, BadScenesNameThePlace) {
    engine::Resources res(kData);
    const BadCase cases[] = {
        {"not an object", "[]", "", "", "expected {\"objects\""},
        {"unknown key", R"({"objects": [], "lights": 1})", "", "lights", "unknown key"},
        {"objects not a list", R"({"objects": 1})", "", "objects", "expected a list"},
        {"root reference",
         R"({"objects": [{"name": "A", "components": [{"type": "ContentLinker", "Object": ""}]}]})", "A",
         "Object", "no object at the path ''"},
        {"unknown root",
         R"({"objects": [{"name": "A", "components": [{"type": "ContentLinker", "Object": "B"}]}]})", "A",
         "Object", "no object at the path 'B'"},
    };
    for (const BadCase& c : cases) {
        // All rows share one test, so the trace adds the row's name to a failure. ADD_FAILURE() is
        // used below for the same reason: it lets the remaining rows run, where FAIL() would leave
        // the function.
        SCOPED_TRACE(c.name);
        try {
            engine::loadSceneText(c.json, "level.json", res);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, "level.json");
            EXPECT_EQ(e.objectPath, c.objectPath);
            EXPECT_EQ(e.field, c.field);
            EXPECT_THAT(e.problem, HasSubstr(c.problem));
        }
    }
}

// Works on real files, because the questions here are which file an error names when one template
// uses another and whether a failed load leaves something in the cache.
TEST(ContentErrors, BrokenFilesNameTheirOwnPath) {
    TempDir dir;
    dir.write("broken.json", R"({"name": "B", "components": [{"type": "ContentMarker", "Id": true}]})");
    dir.write("outer.json", R"({"name": "O", "children": [{"template": "broken"}]})");
    dir.write("loop.json", R"({"name": "L", "children": [{"template": "loop"}]})");
    dir.write("audio/bad.wav", "RIFF....not a wave");
    dir.write("sound.json",
              R"({"name": "S", "components": [{"type": "ContentProbe", "Clip": "audio/bad"}]})");
    engine::Resources res(dir.path());

    // A fault inside a template used by another file is reported where it is.
    try {
        res.load("outer");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        // Only the last part is compared, since the folder is a temporary one. The object path in
        // the next check is "B" and not "O/B": it is counted from the root of the file that holds
        // the fault.
        EXPECT_EQ(std::filesystem::path(e.file).filename(), "broken.json");
        EXPECT_EQ(e.objectPath, "B");
        EXPECT_EQ(e.field, "Id");
    }
    // The template contains itself, so loading it without a guard would not end. It has to stop
    // with a content error like other faults.
    EXPECT_THROW(res.load("loop"), ContentError);
    try {
        res.load("sound");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.field, "Clip");
        EXPECT_THAT(e.problem, HasSubstr("the audio clip 'audio/bad' ("));
        EXPECT_THAT(e.problem, HasSubstr("audio/bad.wav) cannot be read")) << "names the clip's file";
    }
    // A clip that exists but cannot be decoded is an error, in contrast to a missing one, for
    // which loadAudioClip() returns null as TextsAndClips shows.
    EXPECT_THROW(res.loadAudioClip("audio/bad"), ContentError);
    EXPECT_EQ(res.cachedTemplates(), 0u); // nothing half-built is kept
}

// The text is well formed, with 300 openings around one empty object and 300 matching closings, so
// the nesting limit is the one thing that can refuse it. If the limit is ever raised beyond this
// depth, the count here has to grow with it.
TEST(ContentErrors, RunawayNestingIsAnError) {
    engine::Resources res(kData);
    std::string json;
    for (int i = 0; i < 300; ++i)
        json += R"({"name": "n", "children": [)";
    json += "{}";
    for (int i = 0; i < 300; ++i)
        json += "]}";
    try {
        engine::loadTemplateText(json, "deep.json", res);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.problem, HasSubstr("nested more than"));
    }
}

// ---- references, templates and copies ----

TEST(ContentReferences, ResolveInsideTheTemplateAndItsCopies) {
    engine::Resources res(kData);
    GameObject* car = res.load("content/car");
    ASSERT_NE(car, nullptr);
    GameObject* front = car->find("FrontWheel");
    GameObject* rear = car->find("RearWheel");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(rear, nullptr);

    const Linker& l = *car->getComponent<Linker>();
    // Raw pointers are compared and not names, because the two wheels are copies of one template
    // and hold objects with equal names. Only the address tells whether a reference leads to the
    // right copy.
    EXPECT_EQ(l.Object.get(), car->find("FrontWheel/Hub"));
    EXPECT_EQ(l.Mark.get(), rear->getComponent<Marker>());
    ASSERT_EQ(l.Marks.size(), 3u);
    EXPECT_EQ(l.Marks[0].get(), front->getComponent<Marker>());
    EXPECT_EQ(l.Marks[1].get(), car->find("RearWheel/Hub")->getComponent<Marker>());
    EXPECT_FALSE(l.Marks[2]);
    ASSERT_TRUE(l.Contract);
    // The wheel's own marker has Id 1 and its hub's has Id 2, so a 2 shows that the interface
    // reference leads to a hub.
    EXPECT_EQ(l.Contract->id(), 2);

    // The copies of the wheel template point into themselves, not into the cached wheel.
    GameObject* wheel = res.load("content/parts/wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(front->getComponent<Linker>()->Mark.get(), front->find("Hub")->getComponent<Marker>());
    EXPECT_EQ(front->getComponent<Linker>()->Object.get(), front);
    EXPECT_EQ(wheel->getComponent<Linker>()->Object.get(), wheel);
    // An override is read where it is written: "" is the car, the outer template's root.
    EXPECT_EQ(rear->getComponent<Linker>()->Object.get(), car);
    // Overrides work field by field: the rear wheel's Object was replaced, while its Mark still
    // leads to its own hub as the wheel template says.
    EXPECT_EQ(rear->getComponent<Linker>()->Mark.get(), rear->find("Hub")->getComponent<Marker>());
}

TEST(ContentTemplates, InstanceTakesItsOverrides) {
    engine::Resources res(kData);
    GameObject* car = res.load("content/car");
    ASSERT_NE(car, nullptr);
    GameObject* front = car->find("FrontWheel");
    GameObject* rear = car->find("RearWheel");

    EXPECT_EQ(front->tag(), "wheel");
    EXPECT_EQ(front->transform().localPosition(), glm::vec3(0, 0, 2)); // overridden
    EXPECT_EQ(front->transform().localScale(), glm::vec3(0.5f));       // kept
    EXPECT_NEAR(front->transform().localEulerAngles().y, 90, 1e-3);    // kept
    EXPECT_EQ(rear->transform().localPosition(), glm::vec3(1, 0, 0));  // the template's
    EXPECT_FALSE(rear->activeSelf());
    // The wheel was switched off by its override, and an object counts as active in the hierarchy
    // only while its parents are active too, so the hub is off with it.
    EXPECT_FALSE(car->find("RearWheel/Hub")->activeInHierarchy());

    // The first entry changes the copy's ContentProbe; the second adds one.
    auto probes = front->getComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_FLOAT_EQ(probes[0]->Speed, 9);
    EXPECT_EQ(probes[0]->Label, "rubber");
    // 0 is the default of the class and not the 2.5 of the wheel template. This shows that the
    // second entry made a new component and did not copy the existing one.
    EXPECT_FLOAT_EQ(probes[1]->Speed, 0);
    EXPECT_EQ(probes[1]->Label, "spare");
    EXPECT_FLOAT_EQ(rear->getComponent<Probe>()->Speed, 2.5f);
    EXPECT_EQ(rear->find("Hub")->getComponent<Marker>()->Id, 2);

    // The cached wheel is not touched by the overrides.
    GameObject* wheel = res.load("content/parts/wheel");
    EXPECT_EQ(wheel->name(), "Wheel");
    EXPECT_EQ(wheel->transform().localPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(wheel->getComponents<Probe>().size(), 1u);
    EXPECT_FLOAT_EQ(wheel->getComponent<Probe>()->Speed, 2.5f);
    EXPECT_TRUE(wheel->activeSelf());
}

TEST(ContentTemplates, SceneReferencesStartAtARootName) {
    engine::Resources res(kData);
    // The roots come back in the order of the scene file, and the test relies on that when it
    // picks them by index. Nothing is handed to an engine here, so the loaded objects can be
    // examined on their own.
    auto roots = engine::loadSceneFile(kData / "content" / "garage_scene.json", res);
    ASSERT_EQ(roots.size(), 3u);
    GameObject& canvas = *roots[0];
    GameObject& player = *roots[1];
    GameObject& watcher = *roots[2];
    EXPECT_EQ(player.name(), "Player");
    EXPECT_EQ(player.tag(), "playerCar");

    const Linker& pl = *player.getComponent<Linker>();
    EXPECT_EQ(pl.Mark.get(), canvas.find("Bar")->getComponent<Marker>()); // overridden, scene paths
    // A list written in an override replaces the template's list as a whole: the car has three
    // entries in Marks, and the player ends with one.
    ASSERT_EQ(pl.Marks.size(), 1u);
    EXPECT_EQ(pl.Marks[0].get(), player.find("FrontWheel")->getComponent<Marker>());
    EXPECT_EQ(pl.Object.get(), player.find("FrontWheel/Hub")); // from the template, remapped
    EXPECT_EQ(pl.Contract->id(), 2);

    const Linker& wl = *watcher.getComponent<Linker>();
    // References may lead from one root into another, so they can be resolved only once all the
    // roots of the scene exist.
    EXPECT_EQ(wl.Object.get(), &player);
    EXPECT_EQ(wl.Mark.get(), player.find("RearWheel/Hub")->getComponent<Marker>());
}

TEST(ContentClone, CopiesValuesAndRemapsReferences) {
    engine::Resources res(kData);
    GameObject* car = res.load("content/car");
    ASSERT_NE(car, nullptr);
    // Declared before the copy, so it is destroyed after it and the outside reference stays valid
    // through all the checks. Changing the car below alters the cached template, but that cache
    // belongs to this test's own Resources.
    GameObject outside("Outside");
    Marker& foreign = outside.addComponent<Marker>();
    car->getComponent<Linker>()->Marks[2] = &foreign; // a reference leading out of the tree stays

    auto copy = engine::cloneTree(*car);
    EXPECT_EQ(copy->name(), "Car");
    EXPECT_EQ(copy->tag(), "playerCar");
    // cloneTree() keeps the template state of its source. Making a live object out of a template
    // is the work of instantiate(), which InstancesPointIntoThemselves checks with the opposite
    // expectation.
    EXPECT_TRUE(copy->isTemplate());
    GameObject* front = copy->find("FrontWheel");
    GameObject* rear = copy->find("RearWheel");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(rear, nullptr);
    EXPECT_NE(front, car->find("FrontWheel"));
    EXPECT_FALSE(rear->activeSelf());
    EXPECT_EQ(front->transform().localPosition(), glm::vec3(0, 0, 2));
    EXPECT_EQ(front->transform().localScale(), glm::vec3(0.5f));
    EXPECT_EQ(front->getComponents<Probe>()[1]->Label, "spare");

    const Linker& l = *copy->getComponent<Linker>();
    EXPECT_EQ(l.Object.get(), copy->find("FrontWheel/Hub"));
    EXPECT_EQ(l.Mark.get(), rear->getComponent<Marker>());
    ASSERT_EQ(l.Marks.size(), 3u);
    EXPECT_EQ(l.Marks[0].get(), front->getComponent<Marker>());
    EXPECT_EQ(l.Marks[1].get(), copy->find("RearWheel/Hub")->getComponent<Marker>());
    EXPECT_EQ(l.Marks[2].get(), &foreign);
    // The cast turns the marker into its IMarked part, the same pointer that the reference holds.
    // A clone that stored the component's plain address as an IMarked pointer would go wrong here.
    EXPECT_EQ(l.Contract.get(), static_cast<IMarked*>(copy->find("FrontWheel/Hub")->getComponent<Marker>()));
    EXPECT_EQ(rear->getComponent<Linker>()->Object.get(), copy.get());

    // The copy lives on its own.
    res.releaseAll();
    // The cached car is gone by now, and a reference to a destroyed target reads as absent. A
    // reference that still led to the original would therefore be empty here instead of matching
    // the copy's hub.
    EXPECT_EQ(l.Object.get(), copy->find("FrontWheel/Hub"));
    EXPECT_EQ(l.Marks[0]->Id, 1);
}

TEST(ContentClone, CopiesEveryKindOfField) {
    GameObject root("Root");
    Probe& p = root.addComponent<Probe>();
    p.Flag = true;
    p.Count = 1;
    p.Speed = 2.5f;
    p.Precise = 0.125;
    p.Label = std::string(40, 'x'); // beyond the short-string buffer
    p.Size = {1, 2};
    p.Offset = {3, 4, 5};
    p.Tint = {0.5f, 0.25f, 0, 1};
    p.Ints = {1, 2};
    p.Floats = {0.5f};
    p.Names = {"a", "b"};
    p.OnClick = {{"Menu/Start", "onStart"}};
    // Just the path is filled in, since no Resources takes part in this test. The copy is expected
    // to carry the path along without a loaded clip.
    p.Clip.path = "audio/beep.wav";
    p.mode = Mode::Fast;

    // The first copy of a type learns where its fields lie; the second copies by what it learnt.
    auto first = engine::cloneTree(root);
    EXPECT_EQ(first->getComponent<Probe>()->Label, p.Label);
    // The source is changed between the two copies so that the second has to take its values from
    // the object as it is now. Had it reused what the first copy read, it would show 40 letters
    // and a count of 1.
    p.Label = std::string(50, 'y');
    p.Count = 3;
    auto copy = engine::cloneTree(root);
    const Probe& c = *copy->getComponent<Probe>();
    EXPECT_TRUE(c.Flag);
    EXPECT_EQ(c.Count, 3);
    EXPECT_EQ(c.Speed, 2.5f);
    EXPECT_EQ(c.Precise, 0.125);
    EXPECT_EQ(c.Label, p.Label);
    EXPECT_EQ(c.Size, p.Size);
    EXPECT_EQ(c.Offset, p.Offset);
    EXPECT_EQ(c.Tint, p.Tint);
    EXPECT_EQ(c.Ints, p.Ints);
    EXPECT_EQ(c.Floats, p.Floats);
    EXPECT_EQ(c.Names, p.Names);
    ASSERT_EQ(c.OnClick.size(), 1u);
    EXPECT_EQ(c.OnClick[0].target, "Menu/Start");
    EXPECT_EQ(c.OnClick[0].handler, "onStart");
    EXPECT_EQ(c.Clip.path, "audio/beep.wav");
    EXPECT_EQ(c.mode, Mode::Fast);
}

TEST(ContentClone, FieldsKeptOutsideTheComponentAreCopiedToo) {
    GameObject root("Root");
    Marker& mark = root.addComponent<Marker>();
    Indirect& source = root.addComponent<Indirect>();
    source.part->Name = "spare";
    source.part->Mark = &mark;
    source.radians = 1.5f;
    source.mode = Mode::Turbo;
    // This field is missing from describe(), so the visitor cannot see it. The copy must start
    // from the class default of 0 and not from this 7.
    source.runs = 7;

    (void)engine::cloneTree(root);
    auto copy = engine::cloneTree(root); // the second copy of the type walks describe() again
    const Indirect& c = *copy->getComponent<Indirect>();
    // Stops the test if both components held the same Part, because the checks below would then
    // pass by looking at the source's own data.
    ASSERT_NE(c.part.get(), source.part.get());
    EXPECT_EQ(c.part->Name, "spare");
    EXPECT_EQ(c.part->Mark.get(), copy->getComponent<Marker>()); // pointed into the copy
    EXPECT_FLOAT_EQ(c.radians, 1.5f);
    EXPECT_EQ(c.mode, Mode::Turbo);
    EXPECT_EQ(c.runs, 0);
    EXPECT_EQ(source.part->Mark.get(), &mark); // the original is untouched
}

TEST(ContentClone, UnregisteredComponentIsAnErrorNotACrash) {
    // Left unregistered on purpose. Cloning has to create a new component of the same type, and
    // without a registration there is nothing to create it from.
    class Loose : public engine::Component {};
    GameObject g("Root");
    // The faulty component sits on a child, so the error has to give the path "Root/Kid" and not
    // just the name of the object that was passed to cloneTree().
    g.addChild(std::make_unique<GameObject>("Kid")).addComponent<Loose>();
    try {
        (void)engine::cloneTree(g);
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(std::string(e.what()), HasSubstr("Root/Kid"));
    }
}

class ContentInScene : public testing_support::EngineFixture {};

TEST_F(ContentInScene, InstancesPointIntoThemselves) {
    GameObject* car = engine().resources().load("content/car");
    ASSERT_NE(car, nullptr);
    // The first number of the quaternion is its real part, so this is the identity rotation. The
    // copy stands at the given position without being turned.
    GameObject& a = engine().instantiate(*car, glm::vec3(0, 0, 10), glm::quat(1, 0, 0, 0));
    GameObject& b = engine().instantiate(a, nullptr); // a copy of a live copy
    EXPECT_FALSE(a.isTemplate());
    EXPECT_EQ(a.getComponent<Linker>()->Object.get(), a.find("FrontWheel/Hub"));
    EXPECT_EQ(b.getComponent<Linker>()->Object.get(), b.find("FrontWheel/Hub"));
    // The reference to the root has to follow the new root in each generation: in b it must lead
    // to b, not to a, from which b was copied, and not to the cached car.
    EXPECT_EQ(b.find("RearWheel")->getComponent<Linker>()->Object.get(), &b);
    EXPECT_EQ(a.transform().position(), glm::vec3(0, 0, 10));

    // The instance gets a new name, so Hud's paths start at "P1" and not at "Car". "P1/RearWheel"
    // names an object, while Mark asks for a marker, so the component is looked up on it. The
    // child "Flag" matches no child of the car and is therefore added to the instance.
    engine().loadSceneText(R"({"objects": [
        {"template": "content/car", "name": "P1", "children": [{"name": "Flag"}]},
        {"name": "Hud", "components": [{"type": "ContentLinker", "Object": "P1/FrontWheel", "Mark": "P1/RearWheel"}]}]})");
    GameObject* hud = engine().find("Hud");
    ASSERT_NE(hud, nullptr);
    GameObject* p1 = engine().find("P1");
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(hud->getComponent<Linker>()->Object.get(), p1->find("FrontWheel"));
    EXPECT_EQ(p1->getComponent<Linker>()->Object.get(), p1->find("FrontWheel/Hub"));
    EXPECT_NE(p1->find("Flag"), nullptr); // added to the copy only
    EXPECT_EQ(engine().resources().load("content/car")->find("Flag"), nullptr);
}

TEST_F(ContentInScene, ObjectsNameTheFileTheyWereReadFrom) {
    const auto fileOf = [](const GameObject* g) {
        EXPECT_NE(g, nullptr);
        return g == nullptr
                   ? std::string("<none>")
                   : std::filesystem::path(g->contentFile()).lexically_relative(kData).generic_string();
    };
    GameObject* car = engine().resources().load("content/car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(fileOf(car), "content/car.json");
    // The wheels are copies of another template, and so is what they hold.
    EXPECT_EQ(fileOf(car->find("FrontWheel")), "content/parts/wheel.json");
    EXPECT_EQ(fileOf(car->find("RearWheel/Hub")), "content/parts/wheel.json");

    engine().loadSceneText(R"({"objects": [
        {"template": "content/car", "name": "P1", "children": [{"name": "Flag", "children": [{"name": "Pole"}]}]},
        {"name": "Hud", "children": [{"template": "content/parts/wheel", "name": "Spare"}]}]})",
                           (kData / "garage.json").string());
    // The instance is written in the scene, yet its root names the template's file, because that
    // is where the object came from. A child added beside the template's own ones names the scene.
    EXPECT_EQ(fileOf(engine().find("P1")), "content/car.json");
    EXPECT_EQ(fileOf(engine().find("P1")->find("FrontWheel/Hub")), "content/parts/wheel.json");
    // Written in the scene, under a copy of a template: the scene's.
    EXPECT_EQ(fileOf(engine().find("P1")->find("Flag")), "garage.json");
    EXPECT_EQ(fileOf(engine().find("P1")->find("Flag/Pole")), "garage.json");
    EXPECT_EQ(fileOf(engine().find("Hud")), "garage.json");
    EXPECT_EQ(fileOf(engine().find("Hud")->find("Spare")), "content/parts/wheel.json");

    // Clones keep them, a clone of a part on its own too; objects made in code have none.
    GameObject& copy = engine().instantiate(*engine().find("P1"), nullptr);
    EXPECT_EQ(fileOf(&copy), "content/car.json");
    EXPECT_EQ(fileOf(copy.find("Flag")), "garage.json");
    EXPECT_EQ(fileOf(copy.find("RearWheel")), "content/parts/wheel.json");
    // The hub is copied without the wheel and the car above it. The copy must carry its own file
    // name, since it can no longer be found out from its parents.
    EXPECT_EQ(fileOf(&engine().instantiate(*engine().find("P1")->find("FrontWheel/Hub"), nullptr)),
              "content/parts/wheel.json");
    EXPECT_EQ(fileOf(&engine().instantiate(*engine().find("P1")->find("Flag/Pole"), nullptr)), "garage.json");
    EXPECT_EQ(engine::GameObject("made").contentFile(), "");
}

// ---- resources ----

class ResourcesOnDisk : public testing::Test {
protected:
    void SetUp() override {
        for (const char* f : {"kinds/b", "kinds/a", "kinds/a/z", "kinds/a b", "kinds/sub/deep/c", "kinds"})
            dir.write(std::string(f) + ".json",
                      std::string(R"({"components": [{"type": "ContentMarker"}]})"));
        // Only the folder's first template carries a Probe.
        dir.write("kinds/a b.json", R"({"components": [{"type": "ContentProbe", "Label": "ab"}]})");
        dir.write("kinds/readme.txt", "not a template");
        // Each WAV gets its own number of samples, so a test can tell from the length alone which
        // file was read. A length of 4 would give away that b.wav was chosen over b.ogg.
        dir.write("kinds/sub/deep/c.wav", wav(8));
        dir.write("kinds/a.wav", wav(16));
        // Ogg Vorbis beside WAV: one order for both kinds, and the ".ogg" where a clip is both.
        std::ifstream ogg(std::filesystem::path(ROADBLITZ_CONTENT_DIR) / "LandGame/audio/button_click.ogg",
                          std::ios::binary);
        const std::string oggBytes{std::istreambuf_iterator<char>(ogg), {}};
        dir.write("kinds/a b.ogg", oggBytes);
        dir.write("kinds/b.ogg", oggBytes);
        dir.write("kinds/b.wav", wav(4));
        dir.write("LandGame/players/count.txt", "3\n");
    }
    // GoogleTest makes a new fixture for each test, so each has its own folder. Tests may rewrite
    // files, as CacheAndRelease does, without disturbing the others.
    TempDir dir;
};

TEST_F(ResourcesOnDisk, LoadAllGivesTheFileThenTheFolderInPathOrder) {
    engine::Resources res(dir.path());
    std::vector<std::string> names;
    for (GameObject* g : res.loadAll("kinds"))
        names.push_back(g->name()); // a root without a name is named after its file
    // The order compares paths without their extension: "a" comes first, then "a b", since a space
    // sorts before a slash, then "a/z" and "b". With the extension included, "a b.json" would come
    // before "a.json", because a space also sorts before a dot.
    EXPECT_EQ(names, (std::vector<std::string>{"kinds", "a", "a b", "z", "b", "c"}));

    std::vector<std::string> folderOnly;
    for (GameObject* g : res.loadAll("kinds/sub/"))
        folderOnly.push_back(g->name());
    // The trailing slash in the request makes no difference to what is found, and with no sub.json
    // the result holds just the folder's content.
    EXPECT_EQ(folderOnly, (std::vector<std::string>{"c"}));

    EXPECT_EQ(res.load("kinds")->name(), "kinds");
    EXPECT_EQ(res.load("kinds/sub")->name(), "c"); // no sub.json: the folder's first template
    // A path that leads nowhere gives null or an empty list and does not throw. Errors are kept
    // for content that exists but cannot be used.
    EXPECT_EQ(res.load("nothing/here"), nullptr);
    EXPECT_TRUE(res.loadAll("nothing").empty());

    ASSERT_NE(res.load<Probe>("kinds"), nullptr);
    // The first template in order that has a Probe is "kinds/a b". The two before it, "kinds" and
    // "kinds/a", carry a Marker and are passed over. That also explains the 5 markers among six
    // templates in the next check.
    EXPECT_EQ(res.load<Probe>("kinds")->Label, "ab");
    EXPECT_EQ(res.loadAll<Marker>("kinds").size(), 5u);
    EXPECT_EQ(res.load<Linker>("kinds"), nullptr);

    std::vector<std::size_t> lengths;
    for (const auto& clip : res.loadAllAudioClips("kinds"))
        lengths.push_back(clip->samples.size());
    // a.wav, "a b.ogg", b.ogg (not b.wav), sub/deep/c.wav; the Ogg clip is 1102 samples.
    EXPECT_EQ(lengths, (std::vector<std::size_t>{16, 1102, 1102, 8}));
}

TEST_F(ResourcesOnDisk, TextsAndClips) {
    engine::Resources res(dir.path());
    // The text comes back unchanged, with its line end, so trimming is left to the caller.
    EXPECT_EQ(res.loadText("LandGame/players/count"), "3\n");
    EXPECT_EQ(res.loadText("LandGame/players/none"), std::nullopt);
    EXPECT_EQ(res.loadText("LandGame/players"), std::nullopt); // a folder is no text

    auto clip = res.loadAudioClip("kinds/a");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate, 8000);
    // Compares the pointers and not the samples: a second request has to return the same clip
    // object.
    EXPECT_EQ(res.loadAudioClip("kinds/a"), clip); // cached
    EXPECT_EQ(res.loadAudioClip("kinds/none"), nullptr);
    ASSERT_NE(res.loadAudioClip("kinds/b"), nullptr);
    EXPECT_EQ(res.loadAudioClip("kinds/b")->sampleRate, 22050); // b.ogg, not b.wav's 8000
}

TEST_F(ResourcesOnDisk, CacheAndRelease) {
    engine::Resources res(dir.path());
    GameObject* first = res.load("kinds/b");
    EXPECT_EQ(res.load("kinds/b"), first);
    EXPECT_EQ(res.cachedTemplates(), 1u);
    res.loadAll("kinds");
    // The six are kinds, a, "a b", a/z, b and sub/deep/c. The one loaded earlier is counted once,
    // so loading the folder did not read it in again.
    EXPECT_EQ(res.cachedTemplates(), 6u);
    EXPECT_EQ(res.load("kinds/b"), first); // loadAll shares the cache

    engine::Ref<GameObject> held(first);
    engine::Ref<GameObject> deep(res.load("kinds/sub/deep/c"));
    engine::Ref<GameObject> top(res.load("kinds"));
    // A folder path releases what lies below it, even though there is no template at "kinds/sub"
    // itself. One template goes, which leaves 5 of the 6, and the ones beside the folder stay.
    res.release("kinds/sub");
    EXPECT_FALSE(deep);
    EXPECT_TRUE(held);
    EXPECT_TRUE(top);
    EXPECT_EQ(res.cachedTemplates(), 5u);

    // A released template is read again from disk.
    dir.write("kinds/b.json", R"({"name": "Renamed"})");
    res.release("kinds/b");
    // The plain pointer first is left dangling by the release and must not be followed from here
    // on. The Ref can still be asked, because it notices that its target is gone.
    EXPECT_FALSE(held);
    EXPECT_TRUE(top);
    EXPECT_EQ(res.load("kinds/b")->name(), "Renamed");

    auto clip = res.loadAudioClip("kinds/a");
    res.releaseAll();
    EXPECT_EQ(res.cachedTemplates(), 0u);
    EXPECT_FALSE(top);
    EXPECT_EQ(clip->samples.size(), 16u); // a holder keeps its clip
    // The old clip is still held by the test, so its address cannot have been given to the new
    // one. A different pointer therefore shows that the clip was read again.
    EXPECT_NE(res.loadAudioClip("kinds/a"), clip);

    // Looking for a kind reads templates in order only up to the first that has it.
    ASSERT_NE(res.load<Probe>("kinds"), nullptr);
    // The cache was emptied by releaseAll() above, so the count covers this one search. The audio
    // clip loaded in between does not count as a template.
    EXPECT_EQ(res.cachedTemplates(), 3u); // kinds, kinds/a, kinds/a b
}

// A scene is asked for by its bare name, and Resources supplies the "scenes" folder and the
// extension. An empty name must be answered with false, although the folder itself exists.
TEST(ResourcesScenes, ExistByName) {
    TempDir dir;
    dir.write("scenes/level_1.json", R"({"objects": []})");
    engine::Resources res(dir.path());
    EXPECT_TRUE(res.sceneExists("level_1"));
    EXPECT_FALSE(res.sceneExists("level_2"));
    EXPECT_FALSE(res.sceneExists(""));
    // A scene without objects is valid and gives an empty list of roots, not an error.
    EXPECT_TRUE(engine::loadSceneFile(res.sceneFile("level_1"), res).empty());
}

} // namespace
