#pragma once

namespace nf {

class World;

/// Makes every engine module known to a world: registers the modules' types so templates and
/// data files can name them, makes the services that asset references rely on (sprites, sounds),
/// and connects the modules that talk to each other — a tap no interface element catches reaches
/// the world object under it, and a press the interface catches does not steer.
void InstallEngine(World& world);

}  // namespace nf
