/*
 * Exercises loading of data assets, templates and text from the fixtures folder, and the
 * reflection that drives it. The small types declared first describe their fields by key; the
 * fixture registers them, and the loader then fills instances from JSON that names types, fields
 * and enum members as strings. Tests compare references for identity to prove sharing, and read
 * the captured log to prove that failures name the file and the key path. Broken structure yields
 * an empty result, while an unresolvable reference only empties the field that holds it.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace nf::test {
namespace {

// Files and log texts use these member names, matched with case. The fixture value \"Tenth\" fails
// because the list ends at Ninth.
NF_ENUM(Circle, First, Second, Third, Fourth, Fifth, Sixth, Seventh, Eighth, Ninth)

struct Purse {
    NF_RECORD(Purse)
    static void Reflect(TypeBuilder<Purse>& type) {
        // The strings are the JSON keys, and the order of these calls is the order in which the
        // fields are written out. Swapping them changes saved text and breaks the declaration
        // order test below.
        type.Field("souls", &Purse::souls).Field("label", &Purse::label);
    }
    int souls = 0;
    // A key missing from the file leaves this default in place; the palette's First entry relies
    // on it.
    std::string label = "none";
};

// Holds one field of each kind the loader has to read: colour, enum, asset reference, list, nested
// record, and a map whose keys are enum members.
class PaletteSO : public DataAsset {
    NF_OBJECT(PaletteSO, DataAsset)

public:
    static void Reflect(TypeBuilder<PaletteSO>& type) {
        type.Field("tint", &PaletteSO::tint)
            .Field("circle", &PaletteSO::circle)
            .Field("nextPalette", &PaletteSO::nextPalette)
            .Field("steps", &PaletteSO::steps)
            .Field("reward", &PaletteSO::reward)
            .Field("byCircle", &PaletteSO::byCircle);
    }
    Color tint;
    Circle circle = Circle::First;
    // Pointing at its own type lets two palettes name each other, which is how the cyclic case is
    // built.
    Ref<PaletteSO> nextPalette;
    std::vector<int> steps;
    Purse reward;
    std::map<Circle, Purse> byCircle;
};

// Rejects itself after loading, the way an asset reports an authoring mistake.
class TrapSO : public DataAsset {
    NF_OBJECT(TrapSO, DataAsset)

public:
    static void Reflect(TypeBuilder<TrapSO>& type) { type.Field("palette", &TrapSO::palette); }
    // Runs once the fields are read. Returning false makes the load come back empty, and the
    // loader adds its own \"was rejected\" error after the one logged here.
    bool OnLoaded(Log& log) override {
        log.Error("TrapSO always refuses");
        return false;
    }
    Ref<PaletteSO> palette;
};

// Covers the reference kinds a template can hold: an object, a component on another object, and a
// shared asset. The plain weight shows that ordinary values load next to them.
class Linker : public Behaviour {
    NF_OBJECT(Linker, Behaviour)

public:
    static void Reflect(TypeBuilder<Linker>& type) {
        type.Field("partner", &Linker::partner)
            .Field("partnerLinker", &Linker::partnerLinker)
            .Field("palette", &Linker::palette)
            .Field("weight", &Linker::weight);
    }
    Ref<SceneObject> partner;
    Ref<Linker> partnerLinker;
    Ref<PaletteSO> palette;
    float weight = 1;
};

class AssetsTest : public ::testing::Test {
protected:
    AssetsTest() : world(TestOptions(NINEFOLD_FIXTURES_DIR)) {
        // Registration has to come before the first load, because files give their type by name
        // and an unregistered name is an error.
        world->Types().Add<PaletteSO>();
        world->Types().Add<TrapSO>();
        world->Types().Add<Linker>();
    }
    TestWorld world;
};

TEST_F(AssetsTest, DataAssetLoadsOnceWithEveryFieldKind) {
    auto palette = world->GetAssets().Load<PaletteSO>("Palette");
    ASSERT_TRUE(palette);
    // The second load must return the very same instance, not an equal copy.
    EXPECT_EQ(palette, world->GetAssets().Load<PaletteSO>("Palette"));
    EXPECT_EQ(palette->ResourceName(), "Palette");
    EXPECT_EQ(palette->tint, (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(palette->circle, Circle::Third);
    EXPECT_EQ(palette->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(palette->reward.souls, 5);
    EXPECT_EQ(palette->reward.label, "five");
    // The size is checked before the lookups below, since operator[] on a map inserts a missing
    // key and would hide a lost entry.
    ASSERT_EQ(palette->byCircle.size(), 2u);
    EXPECT_EQ(palette->byCircle[Circle::Ninth].label, "last");
    EXPECT_EQ(palette->byCircle[Circle::First].label, "none") << "missing keys keep defaults";
    // Two assets that refer to each other resolve to the shared instances.
    ASSERT_TRUE(palette->nextPalette);
    EXPECT_EQ(palette->nextPalette->circle, Circle::Ninth);
    // Following the reference twice leads back to the starting instance, so a cycle neither fails
    // nor produces a second copy.
    EXPECT_EQ(palette->nextPalette->nextPalette, palette);
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST_F(AssetsTest, BadDataFailsCleanlyNamingFileAndKey) {
    // Each pair is a fixture name and a piece of the error expected for it. Errors inside the data
    // carry the path to the bad value: byCircle.Second.souls goes through the map key to the
    // record's field, and steps[1] is the second list element, counted from zero.
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"BadJson", "data/BadJson.json is not valid JSON"},
        {"BadType", "data/BadType.json: type: unknown data asset type \"NoSuchSO\""},
        {"BadField", "data/BadField.json: colour: unknown field of PaletteSO"},
        {"BadEnum", "data/BadEnum.json: circle: unknown value \"Tenth\""},
        {"BadNested", "data/BadNested.json: byCircle.Second.souls: expected a number"},
        {"BadWideInt", "data/BadWideInt.json: steps[1]: the whole number is out of range"},
        {"BadWideFloat", "data/BadWideFloat.json: tint"},
        {"Missing", "data/Missing.json is missing"},
        {"Folder", "data/Folder.json is a folder, not a file"},
        {"../Palette", "not a valid data asset name"},
        {"Trap", "the data asset \"Trap\" was rejected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing here keeps an error from an earlier case from satisfying this one.
        world.log->lines.clear();
        EXPECT_FALSE(world->GetAssets().LoadData(c.name));
        EXPECT_TRUE(world.log->Contains(LogLevel::Error, c.error))
            << (world.log->lines.empty() ? "no log" : world.log->lines.back().text);
        world.log->lines.clear();
        // The failure is remembered: asking again still gives nothing but adds no log line, so
        // code that retries a bad asset does not flood the log.
        EXPECT_FALSE(world->GetAssets().LoadData(c.name));
        EXPECT_TRUE(world.log->lines.empty()) << "a failure is reported once";
    }
    EXPECT_TRUE(world->GetAssets().Load<PaletteSO>("Palette")) << "good assets still load";
}

TEST_F(AssetsTest, WrongTypeIsRefused) {
    // The file's own type decides what is built; the requested type is only checked against it,
    // and the error names both.
    EXPECT_FALSE(world->GetAssets().Load<TrapSO>("Palette"));
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "is a PaletteSO, not a TrapSO"));
}

TEST_F(AssetsTest, TemplateResolvesIdsAndAssetsAndCopiesRemapThem) {
    auto templ = world->GetAssets().LoadTemplate("pair");
    ASSERT_TRUE(templ) << (world.log->lines.empty() ? "" : world.log->lines.back().text);
    EXPECT_EQ(templ, world->GetAssets().LoadTemplate("pair"));
    EXPECT_TRUE(templ->IsTemplate());
    // The same tag lookup finds the instantiated copy at the end of this test, so an empty result
    // here shows that the template stays out of the scene rather than that the tag is wrong.
    EXPECT_FALSE(world->FindWithTag("Layer")) << "templates are not in the scene";

    auto left = templ->FindChild("Left");
    auto right = templ->FindChild("Right");
    EXPECT_EQ(left->GetTransform().LocalPosition(), (Vec3{-1.5f, 0.5f, 0}));
    EXPECT_EQ(right->GetTransform().LocalPosition(), (Vec3{1.5f, 0, 0}));
    EXPECT_EQ(right->Layer(), 10);
    EXPECT_FALSE(right->ActiveSelf());
    auto top = templ->GetComponent<Linker>();
    // References run both ways in the file: the root's component names a child, and that child's
    // component names the root's. Resolving ids must therefore work whichever of the two is read
    // first.
    EXPECT_EQ(top->partner, right);
    EXPECT_EQ(top->palette, world->GetAssets().Load<PaletteSO>("Palette"));
    EXPECT_EQ(left->GetComponent<Linker>()->weight, 2);
    EXPECT_EQ(right->GetComponent<Linker>()->partnerLinker, top);

    auto copy = world->Instantiate(*templ);
    ASSERT_TRUE(copy);
    auto copyTop = copy->GetComponent<Linker>();
    // References inside the copied tree must point into the copy. If they still led to the
    // template, changing the copy's partner would alter the source of later copies.
    EXPECT_EQ(copyTop->partner, copy->FindChild("Right"));
    EXPECT_EQ(copy->FindChild("Right")->GetComponent<Linker>()->partnerLinker, copyTop);
    EXPECT_EQ(copyTop->palette, top->palette) << "asset references are shared, not copied";
    EXPECT_EQ(world->FindWithTag("Layer"), copy);
}

TEST_F(AssetsTest, BadTemplatesFailCleanlyAndLeaveNothingBehind) {
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"bad_component",
         "templates/bad_component.json: children[0].components[1]: unknown "
         "component type \"Nope\""},
        {"bad_key", "templates/bad_key.json: children[0].colour: unknown key"},
        {"absent", "templates/absent.json is missing"},
        // A hundred objects each inside the last: a bound, so no nesting overflows the stack.
        {"too_deep", "objects nest deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.log->lines.clear();
        EXPECT_FALSE(world->GetAssets().LoadTemplate(c.name));
        EXPECT_TRUE(world.log->Contains(LogLevel::Error, c.error))
            << (world.log->lines.empty() ? "no log" : world.log->lines.back().text);
    }
    // The bad component sits below the root, so objects may already exist when the error is met;
    // none of them may remain in the scene.
    EXPECT_EQ(world->RootCount(), 0);
}

TEST_F(AssetsTest, AReferenceThatCannotBeResolvedReadsAsNoneWhereItStands) {
    const auto dangling = world->GetAssets().Load<PaletteSO>("Dangling");
    ASSERT_TRUE(dangling) << "one missing asset does not take down the file that names it";
    EXPECT_FALSE(dangling->nextPalette);
    const auto badRef = world->GetAssets().LoadTemplate("bad_ref");
    ASSERT_TRUE(badRef);
    // An id with no match empties only this reference; the child and its component are still
    // built.
    EXPECT_FALSE(badRef->FindChild("A")->GetComponent<Linker>()->partner);
    const auto self = world->GetAssets().LoadTemplate("self");
    ASSERT_TRUE(self);
    // A template that names itself gets an empty reference and an error instead of loading without
    // end.
    EXPECT_FALSE(self->GetComponent<Linker>()->partner);
    // The log is not cleared between the three loads, so one pass at the end can look for the
    // errors of them all.
    for (const char* error :
         {"data/Dangling.json: nextPalette: the data asset \"Nowhere\" could not be loaded; it "
          "reads as none",
          "templates/bad_ref.json: children[0].components[0].partner: no object or component "
          "with id \"missing\" in this file; it reads as none",
          "templates/self.json: components[0].partner: the template \"self\""}) {
        EXPECT_TRUE(world.log->Contains(LogLevel::Error, error)) << error;
    }
}

TEST_F(AssetsTest, TextResourcesLoadAsTheyStand) {
    const auto text = world->GetAssets().LoadText("Trans");
    ASSERT_TRUE(text);
    // The text comes back unaltered, with its non-Latin letters and final newline intact.
    EXPECT_EQ(*text, "key;en;ru\nhello;Hello;Привет\n");
    EXPECT_FALSE(world->GetAssets().LoadText("Nope"));
}

TEST(Reflection, SavedRecordsListFieldsInDeclarationOrder) {
    Purse purse;
    purse.souls = 3;
    purse.label = "x";
    PlainWriteContext context;
    // The compact dump is compared as text, so key order counts: souls first, then label.
    EXPECT_EQ(WriteFields(Purse::StaticType(), &purse, context).dump(),
              R"({"souls":3,"label":"x"})");
}

TEST(Reflection, RegistryMakesBehavioursByName) {
    TestWorld world;
    world->Types().Add<Linker>();
    const TypeInfo* type = world->Types().Find("Linker");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsA(Behaviour::StaticType()));
    auto made = type->Create();
    // Create hands back a base type, so the cast is what proves that the name led to a real
    // Linker.
    EXPECT_NE(dynamic_cast<Linker*>(made.get()), nullptr);
    EXPECT_EQ(world->Types().Find("Nope"), nullptr);
}

TEST(Reflection, EnumsAreWrittenByMemberName) {
    EXPECT_EQ(fmt::format("{0}IsOpen", Circle::Seventh), "SeventhIsOpen");
    EXPECT_EQ(EnumFromName<Circle>("Second"), Circle::Second);
    // Names match by exact case; a lower-case spelling gives no value rather than a near match.
    EXPECT_FALSE(EnumFromName<Circle>("second"));
}

}  // namespace
}  // namespace nf::test
