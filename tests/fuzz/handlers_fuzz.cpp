// The handlers in random order on the window-less panel, with a real run log in a temporary
// folder; the actions and the checks made after each are those of handler_session.h. Besides,
// no drawing call may get a coordinate that is not finite.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/handler_session.h"
#include "support/temp_dir.h"
#include "support/test_panel.h"

namespace {

namespace fs = std::filesystem;
using namespace velmot;

fs::path gFolder;

[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "handler fault: %s\n", what.c_str());
    std::abort();
}

class PanelDriver {
  public:
    PanelDriver() : log_((gFolder / "Velmot.dat").string()), exp_(panel_, log_) {
        std::error_code ec;
        fs::remove_all(LogPath(), ec);
        fs::remove_all(LogPath().string() + ".aside", ec);
        exp_.Load();
        // The window starts with the Coulomb law disabled, as one coordinate is selected.
        panel_.SetEnabled(Option10, false);
    }

    Experiment& exp() { return exp_; }
    void Type(Box box, std::string text) { panel_.SetText(box, text); }
    bool Enabled(Option option) const { return panel_.Enabled(option); }
    void Click(Option option) {
        panel_.Select(option);
        if (option == Option1) exp_.Option1Click();
        if (option == Option2) exp_.Option2Click();
    }
    bool Ticked(Check box) const { return panel_.Ticked(box); }
    void SetTicked(Check box, bool ticked) { panel_.Tick(box, ticked); }
    bool TimerEnabled() const { return panel_.timerEnabled; }
    const NumberLocale& Locale() const { return panel_.Locale(); }
    void SetLocale(int index) { panel_.SetLocale(fuzzing::kLocales[index]); }
    const std::vector<std::string>& Messages() const { return panel_.messages; }
    void Drawn(std::string& fault) {
        for (RecordingSurface* surface : {&panel_.picture1, &panel_.picture2}) {
            for (const RecordingSurface::Op& op : surface->ops)
                if (!std::isfinite(op.a) || !std::isfinite(op.b) || !std::isfinite(op.c) ||
                    !std::isfinite(op.d))
                    fault = "a drawing call with a non-finite coordinate";
            surface->ops.clear();  // checked; the program never reads them back
        }
    }
    fs::path LogPath() const { return log_.path(); }
    void About() {}  // a window of the toolkit alone

  private:
    TestPanel panel_;
    RunLog log_;
    Experiment exp_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!testing::FieldListCoversRunState()) Broken("the run state has a field not listed");
    static const testing::TempDir folder;  // removed at exit
    gFolder = folder.path();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Input in(data, size);
    PanelDriver driver;
    fuzzing::HandlerSession<PanelDriver> session(driver, Broken);
    session.Run(in);
    return 0;
}
