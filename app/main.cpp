#include "engine/platform/Log.h"

int main() {
    nf::Log log;
    log.AddSink(std::make_shared<nf::ConsoleLogSink>());
    log.Info("Ninefold {0}", "starting");
    return 0;
}
