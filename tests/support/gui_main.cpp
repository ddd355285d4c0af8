#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>

#ifdef VELMOT_TRANSLATED_TESTS
#include "app/language.h"
#endif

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
    return RUN_ALL_TESTS();
}
