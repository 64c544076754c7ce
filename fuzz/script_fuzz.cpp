// The automation language, read straight from the input bytes: a script is hand-written, so
// anything may come. A well-formed script keeps its commands in line order; a malformed one keeps
// none.
#include <cstdlib>
#include <string_view>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto script =
        ninefold::app::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (script.errorLine != 0 && !script.commands.empty()) abort();
    if (script.errorLine == 0 && !script.error.empty()) abort();
    for (std::size_t i = 1; i < script.commands.size(); ++i) {
        if (script.commands[i].line <= script.commands[i - 1].line) abort();
    }
    return 0;
}
