/*
 * Feeds templates with one out-of-range number each to the template parser and checks what is
 * left. A row's fragment is spliced into a small JSON template, parsed in its own world, and
 * matched against the exact error text. The template must still load, and an instance made from it
 * must carry the behaviour in its disabled state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "game/core/RegisterGameTypes.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

// The behaviours that make value animations from authored numbers: a number that would have an
// animation run for ages or draw its picture huge switches the behaviour off, named by file and
// key, and the rest of the template stands.
TEST(AuthoredTweens, NumbersOutsideTheirRangeSwitchTheBehaviourOffWithTheFileAndKey) {
    // Each row holds the inside of a component object without its braces, and the reason expected
    // in the error. The message writes numbers in its own form, so 1e9 appears as 1000000000 and
    // 1e30 as 1e+30. In the row with slowdown, the value refused is the computed 700 seconds of
    // the last target, while the 100 that was authored is within range.
    const struct {
        const char* component;
        const char* reason;
    } cases[] = {
        {R"("type": "TitlePulse", "seconds": 1e9)", "seconds: 1000000000 is outside 0..600"},
        {R"("type": "TitlePulse", "seconds": -1)", "seconds: -1 is outside 0..600"},
        {R"("type": "TitlePulse", "peakScale": 400)", "peakScale: 400 is outside 0..16"},
        {R"("type": "TitlePulse", "seconds": 100, "slowdown": 3, "targets": ["#a", "#a", "#a"])",
         "slowdown (the last target's swell, seconds): 700 is outside 0..600"},
        {R"("type": "StatueIconMove", "duration": 1e30)", "duration: 1e+30 is outside 0..600"},
        {R"("type": "InvincibleAnimation", "activationTime": 5000)",
         "activationTime: 5000 is outside 0..600"},
        {R"("type": "InvincibleAnimation", "minimum": -3)", "minimum: -3 is outside 0..16"},
        {R"("type": "InvincibleAnimation", "maximum": 1e6)", "maximum: 1000000 is outside 0..16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        // A new world for each row starts with an empty log, so exactly one error can be expected
        // below.
        nf::test::TestWorld world;
        nf::InstallEngine(*world);
        RegisterGameTypes(world->Types());
        // The child with id "a" is there for the "#a" targets of the TitlePulse row.
        const nf::Json json = nf::Json::parse(
            std::string(R"({ "name": "art", "children": [ { "id": "a", "name": "ember" } ],
                "components": [ { )") +
            c.component + " } ] }");
        const auto templ = world->GetAssets().ParseTemplate("art", json, "art.json");
        ASSERT_TRUE(templ) << "the rest of the template stands";
        const auto texts = world.log->Texts(nf::LogLevel::Error);
        ASSERT_EQ(texts.size(), 1u);
        // Wrapped in braces, the fragment is valid JSON, so the type name is read from it and not
        // repeated in the table.
        const std::string type = nf::Json::parse(std::string("{") + c.component + "}")["type"];
        EXPECT_EQ(texts[0], std::string("art.json: components[0]: ") + c.reason + "; the " + type +
                                " is switched off");
        const auto copy = world->Instantiate(*templ);
        for (const auto& behaviour : copy->GetComponents<nf::Behaviour>())
            EXPECT_FALSE(behaviour->Enabled()) << "the copy is switched off too";
    }
}

}  // namespace
}  // namespace ninefold
