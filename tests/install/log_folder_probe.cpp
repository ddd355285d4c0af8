// A window-less run as the program makes it, for the log folder test: it loads the window's
// defaults, ticks "Запись", presses "Начать", takes 20 steps, and prints the log's path and
// every message the handlers showed, one a line.
#include <cstdio>

#include "control/experiment.h"
#include "runlog/run_log.h"
#include "support/test_panel.h"

int main() {
    velmot::TestPanel panel;
    velmot::RunLog log(velmot::RunLog::DefaultPath());
    velmot::Experiment experiment(panel, log);
    experiment.Load();
    panel.Tick(velmot::Check2);
    experiment.Start();
    for (int i = 0; i < 20; ++i) experiment.OneStep();
    std::printf("log %s\n", log.path().c_str());
    for (const std::string& message : panel.messages) std::printf("message %s\n", message.c_str());
    return 0;
}
