/*
 * Finds problems by listening to the log: a capture sink is attached, the content is loaded kind
 * by kind, and the lines caught are then counted as errors or warnings. The loaders' return values
 * are ignored, so a problem counts when it is logged. The behaviour types are registered before
 * the templates that use them are loaded.
 */
#include "app/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/Backdrop.h"
#include "app/Climb.h"
#include "app/Showcase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "game/presentation/LocalizationManager.h"

namespace ninefold::app {

namespace {

namespace fs = std::filesystem;

// The names of the files under `folder` ending in `extension`, relative to it and without the
// extension ("backdrop/first_far"), sorted so that the report reads the same on every machine.
std::vector<std::string> NamesIn(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code forms report instead of throwing: a missing folder gives an empty list, and a
    // failed step ends the walk with the names found so far.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != extension) continue;
        std::string name = fs::relative(it->path(), folder, error).replace_extension().string();
        if (!error) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int CheckContent(nf::World& world, std::FILE* out) {
    const auto log = std::make_shared<nf::CaptureLogSink>();
    world.GetLog().AddSink(log);
    // The previews' and showcase's templates use the executable's own behaviours.
    world.Types().Add<BackdropClimber>();
    world.Types().Add<ClimbBot>();
    world.Types().Add<ShowcaseImp>();
    world.Types().Add<ShowcasePanel>();
    nf::Assets& assets = world.GetAssets();
    const std::string& root = assets.Root();
    int files = 0;
    for (const auto& name : NamesIn(root + "/data", ".json")) {
        // A file that fails to load is still counted, as files holds what was tried.
        assets.LoadData(name);
        ++files;
    }
    for (const auto& name : NamesIn(root + "/templates", ".json")) {
        assets.LoadTemplate(name);
        ++files;
    }
    // The translations are read as the game reads them, once for each language it offers.
    const auto localization =
        world.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    for (const std::string& language : {LocalizationManager::enLang, LocalizationManager::ruLang}) {
        localization->ChangeLanguage(language);
    }
    // Counted only, since the language changes above did the reading.
    files += static_cast<int>(NamesIn(root + "/text", ".txt").size());
    for (const auto& name : NamesIn(root + "/sprites", ".svg")) {
        world.Service<nf::SpriteLibrary>().Load(name);
        ++files;
    }
    for (const auto& name : NamesIn(root + "/sprites", ".png")) {
        world.Service<nf::SpriteLibrary>().Load(name);
        ++files;
    }
    for (const auto& name : NamesIn(root + "/audio", ".json")) {
        world.Service<nf::AudioSystem>().Clip(name);
        ++files;
    }
    // Detached before reporting, so the captured list no longer grows; the shared pointer keeps it
    // alive.
    world.GetLog().RemoveSink(log);

    int errors = 0;
    int warnings = 0;
    for (const nf::LogLine& line : log->lines) {
        if (line.level == nf::LogLevel::Info) continue;
        // Whatever is neither Info nor Error counts as a warning. The counts are of log lines, so
        // one file with two logged errors adds 2.
        const bool error = line.level == nf::LogLevel::Error;
        (error ? errors : warnings) += 1;
        std::fprintf(out, "%s: %s\n", error ? "error" : "warning", line.text.c_str());
    }
    std::fprintf(out, "Content check of %s: %d files, %d errors, %d warnings\n", root.c_str(),
                 files, errors, warnings);
    // Warnings alone still give 0: 3 warnings and no error pass, 1 error fails.
    return errors > 0 ? 1 : 0;
}

}  // namespace ninefold::app
