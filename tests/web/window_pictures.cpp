// The window's two pictures after a run, as PNG files, for the browser test to compare with the
// page's canvases pixel for pixel: the picture boxes at the usual density (293 x 293 and
// 777 x 241 pixels, the pictures' limit sizes), the window's handlers on a window-less panel
// whose pictures they are, the set-up loaded as the window opens a file, Start, then the steps.
//   velmot_window_pictures SETUP STEPS OUT_PREFIX   writes OUT_PREFIX1.png and OUT_PREFIX2.png
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "control/experiment.h"
#include "control/setup_apply.h"
#include "core/batch_panel.h"
#include "display/picture_box.h"
#include "runlog/run_log.h"
#include "setup/setup_file.h"

namespace {

class PicturePanel : public velmot::BatchPanel {
  public:
    PicturePanel() {
        plane.resize(velmot::kPicture1Pixels.width, velmot::kPicture1Pixels.height);
        chart.resize(velmot::kPicture2Pixels.width, velmot::kPicture2Pixels.height);
        plane.SetLimitSize(velmot::kPicture1Pixels);
        chart.SetLimitSize(velmot::kPicture2Pixels);
    }
    velmot::Surface& Picture1() override { return plane; }
    velmot::Surface& Picture2() override { return chart; }
    velmot::PictureBox plane, chart;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SETUP STEPS OUT_PREFIX\n", argv[0]);
        return 2;
    }
    QTemporaryDir dir;
    PicturePanel panel;
    velmot::RunLog log(dir.filePath("Velmot.dat").toStdString());
    velmot::Experiment experiment(panel, log);
    // As the window is made and as --batch makes its run: the locale, the Coulomb law greyed,
    // the load, the set-up.
    panel.SetLocale({".", ","});
    panel.SetEnabled(velmot::Option10, false);
    experiment.Load();
    if (!velmot::LoadSetup(velmot::ReadSetupFile(argv[1]), argv[1], panel, experiment)) return 1;
    experiment.Start();
    for (long n = std::atol(argv[2]); n > 0 && panel.timerEnabled; --n) experiment.Tick();
    const std::string prefix = argv[3];
    const bool saved = panel.plane.image().save(QString::fromStdString(prefix + "1.png")) &&
                       panel.chart.image().save(QString::fromStdString(prefix + "2.png"));
    return saved ? 0 : 1;
}
