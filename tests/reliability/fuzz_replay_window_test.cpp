// The handler fuzz corpus replayed on the real window: the same actions and checks as the fuzz
// target (handler_session.h), but through the window's own boxes, buttons and picture boxes, its
// locale taken from the user's settings, and its timer. Under the sanitized build this runs every
// input the fuzzer found worth keeping with AddressSanitizer watching the Qt side too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "control/main_window.h"
#include "fuzz/handler_session.h"
#include "support/temp_dir.h"

namespace velmot {
namespace {

namespace fs = std::filesystem;

class WindowDriver {
  public:
    explicit WindowDriver(const std::string& logPath) : window_(logPath) {
        window_.messageHook = [this](std::string_view text) { messages_.emplace_back(text); };
    }
    ~WindowDriver() { QLocale::setDefault(QLocale::c()); }

    Experiment& exp() { return window_.experiment(); }
    void Type(Box box, const std::string& text) {
        Find<QLineEdit>("Text", box)->setText(QString::fromUtf8(text.data(), text.size()));
    }
    bool Enabled(Option option) { return Find<QRadioButton>("Option", option)->isEnabled(); }
    void Click(Option option) { Find<QRadioButton>("Option", option)->click(); }
    bool Ticked(Check box) { return Find<QCheckBox>("Check", box)->isChecked(); }
    void SetTicked(Check box, bool ticked) { Find<QCheckBox>("Check", box)->setChecked(ticked); }
    bool TimerEnabled() { return window_.timer().isActive(); }
    const NumberLocale& Locale() const { return window_.Locale(); }
    // The user changes the regional settings; the window hears of it as a locale change.
    void SetLocale(int index) {
        static const QLocale kSettings[] = {QLocale::c(), QLocale(QLocale::Russian),
                                            QLocale(QLocale::Arabic, QLocale::Egypt)};
        QLocale::setDefault(kSettings[index]);
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(&window_, &change);
    }
    const std::vector<std::string>& Messages() const { return messages_; }
    void Drawn(std::string&) {}  // the picture boxes test every coordinate themselves
    fs::path LogPath() { return window_.log().path(); }
    void About() {
        QWidget* about = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Form2" && w->isVisible()) about = w;
        if (about != nullptr) {
            about->close();
        } else {
            Find<QPushButton>("Command", 6)->click();
        }
    }

  private:
    template <typename T>
    T* Find(const char* kind, int number) {
        T* widget = window_.findChild<T*>(QString("%1%2").arg(kind).arg(number));
        if (widget == nullptr) throw std::runtime_error("no control " + std::string(kind));
        return widget;
    }

    MainWindow window_;
    std::vector<std::string> messages_;
};

[[noreturn]] void Broken(const std::string& what) {
    throw std::runtime_error(what);
}

fs::path CorpusFolder() {
    return fs::path(VELMOT_HANDLERS_CORPUS);
}

TEST(FuzzReplayWindow, EveryCorpusInputKeepsEveryPromise) {
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(CorpusFolder()))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty()) << CorpusFolder();

    for (const fs::path& file : inputs) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        testing::TempDir dir;
        WindowDriver driver(dir.File("Velmot.dat"));
        try {
            fuzzing::Input input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            fuzzing::HandlerSession<WindowDriver> session(driver, Broken);
            session.Run(input);
        } catch (const std::exception& e) {
            ADD_FAILURE() << file.filename() << ": " << e.what();
        }
    }
    RecordProperty("inputs", static_cast<int>(inputs.size()));
}

}  // namespace
}  // namespace velmot
