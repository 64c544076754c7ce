#include <gtest/gtest.h>

#include "app/PrefsText.h"

namespace ninefold::app {
namespace {

TEST(PrefsText, TextThatIsNotUtf8IsWrittenByteByByteAndTheRestAsItStands) {
    const struct {
        const char* stored;
        const char* written;
    } cases[] = {
        {"\xd0\xb4\xd0\xb0", "\"\xd0\xb4\xd0\xb0\""},  // UTF-8 stays as it is
        {"a\xff"
         "b",
         "\"a\\u00ffb\""},                              // a byte no character starts with
        {"\xd0", "\"\\u00d0\""},                        // a character cut at the end
        {"\xc0\xaf", "\"\\u00c0\\u00af\""},             // an overlong slash
        {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},  // a surrogate
        {"\xf4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""},  // past U+10FFFF
        {"q\"\\\n\x01", "\"q\\\"\\\\\\n\\u0001\""},                // JSON's own escapes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string text = PrefsText(nlohmann::json{{"k", c.stored}});
        EXPECT_EQ(text, std::string("{\n  \"k\": ") + c.written + "\n}\n");
        EXPECT_TRUE(nlohmann::json::accept(text));
    }
}

TEST(PrefsText, KeysAreEscapedTooAndNumbersWrittenAsJsonWrites) {
    nlohmann::json values = nlohmann::json::object();
    values["bad\xfekey"] = 3;
    values["coins"] = -12;
    values["volume"] = 0.5;
    EXPECT_EQ(PrefsText(values),
              "{\n  \"bad\\u00fekey\": 3,\n  \"coins\": -12,\n  \"volume\": 0.5\n}\n");
    EXPECT_EQ(PrefsText(nlohmann::json::object()), "{}\n");
}

}  // namespace
}  // namespace ninefold::app
