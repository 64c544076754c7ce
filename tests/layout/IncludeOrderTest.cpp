#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game's folders from the floor up: each may include the ones before it, never one after.
// The top, core, runs the game: the others' sources may call up to it, as the game manager's
// operations are called from where things happen, but no header of theirs may include it. The
// README's layout section says why each sits where it does.
constexpr std::array<std::string_view, 10> kGameLayers = {
    "common", "presentation", "services",    "level",  "player",
    "items",  "safearea",     "progression", "quests", "core",
};
constexpr std::string_view kTop = "core";

// The top folder of a project path ("engine", "game", "app"), and for the game its subsystem.
struct Place {
    std::string top;
    std::string layer;
};

std::optional<Place> PlaceOf(std::string_view path) {
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    Place place{std::string(path.substr(0, slash)), {}};
    if (place.top != "engine" && place.top != "game" && place.top != "app") return std::nullopt;
    if (place.top == "game") {
        const auto next = path.find('/', slash + 1);
        if (next == std::string_view::npos) return std::nullopt;
        place.layer = std::string(path.substr(slash + 1, next - slash - 1));
    }
    return place;
}

std::optional<std::size_t> RankOf(const std::string& layer) {
    const auto it = std::find(kGameLayers.begin(), kGameLayers.end(), layer);
    if (it == kGameLayers.end()) return std::nullopt;
    return static_cast<std::size_t>(it - kGameLayers.begin());
}

// Why `from` (a header when `header`) may not include `to`, or nothing when it may.
std::optional<std::string> Refusal(const Place& from, bool header, const Place& to) {
    if (from.top == "engine" && to.top != "engine") return "the engine knows nothing above it";
    if (from.top == "game" && to.top == "app") return "the game knows nothing of the program";
    if (from.top != "game" || to.top != "game" || from.layer == to.layer) return std::nullopt;
    const auto fromRank = RankOf(from.layer);
    const auto toRank = RankOf(to.layer);
    if (!fromRank) return "game/" + from.layer + " has no place in the order of game folders";
    if (!toRank) return "game/" + to.layer + " has no place in the order of game folders";
    if (to.layer == kTop && from.layer != "common") {
        if (header) return "no header below game/core includes it";
        return std::nullopt;
    }
    if (*toRank > *fromRank) return "game/" + to.layer + " sits above game/" + from.layer;
    return std::nullopt;
}

// Every include of the sources under `root` that runs against the order, as
// "file:line: includes "header": why".
std::vector<std::string> IncludesAgainstTheOrder(const fs::path& root) {
    std::vector<std::string> found;
    for (const char* top : {"engine", "game", "app"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            const std::string file = entry.path().lexically_relative(root).generic_string();
            const std::optional<Place> from = PlaceOf(file);
            if (!from) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const auto hash = line.find_first_not_of(" \t");
                if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) continue;
                const auto open = line.find('"', hash);
                const auto close = open == std::string::npos ? open : line.find('"', open + 1);
                if (close == std::string::npos) continue;
                const std::string header = line.substr(open + 1, close - open - 1);
                const std::optional<Place> to = PlaceOf(header);
                if (!to) continue;
                if (const auto why = Refusal(*from, extension == ".h", *to)) {
                    found.push_back(file + ":" + std::to_string(number) + ": includes \"" + header +
                                    "\": " + *why);
                }
            }
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// A small tree with one include of each kind that the order forbids, and allowed ones beside
// them: the check names each bad one with its file and line, and only those.
TEST(IncludeOrder, NamesEveryIncludeThatRunsAgainstTheOrder) {
    const std::vector<std::string> expected = {
        "engine/core/Thing.h:4: includes \"game/common/GameTypes.h\": the engine knows nothing "
        "above it",
        "game/common/Helper.h:4: includes \"game/core/GameManager.h\": game/core sits above "
        "game/common",
        "game/level/Level.cpp:6: includes \"game/safearea/SafeArea.h\": game/safearea sits above "
        "game/level",
        "game/level/Level.h:3: includes \"game/core/GameManager.h\": no header below game/core "
        "includes it",
        "game/player/Player.h:3: includes \"app/Climb.h\": the game knows nothing of the program",
        "game/widgets/Widget.h:3: includes \"game/common/GameTypes.h\": game/widgets has no place "
        "in the order of game folders",
    };
    EXPECT_EQ(IncludesAgainstTheOrder(fs::path(NINEFOLD_FIXTURES_DIR) / "layout"), expected);
}

// The project's own sources keep the order.
TEST(IncludeOrder, TheSourcesKeepIt) {
    for (const std::string& bad : IncludesAgainstTheOrder(NINEFOLD_SOURCE_DIR))
        ADD_FAILURE() << bad;
}

}  // namespace
