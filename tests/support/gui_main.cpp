#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#ifdef VELMOT_TRANSLATED_TESTS
#include "app/language.h"
#endif

namespace {

// Each test keeps the user's settings (the places of the windows beside the main one among them)
// in a folder of its own, made empty for it: a window one test leaves somewhere opens no other
// test's window there, whether the tests run in one process or in many side by side.
class FreshSettings : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        folder_ = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_->path());
    }

    std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace

// Window tests run without a display unless one is asked for.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#ifdef VELMOT_TRANSLATED_TESTS
    // The tests that run in each interface language are given it as --language=xx.
    QString language = "ru";
    for (const QString& argument : QCoreApplication::arguments())
        if (argument.startsWith("--language=")) language = argument.mid(11);
    if (!velmot::InstallTranslations(app, language)) return 1;
#endif
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings);
    return RUN_ALL_TESTS();
}
