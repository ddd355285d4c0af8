// The run log as a FIFO on the real window: Start answers with its message at once and the
// window goes on answering; a due record answers with the file message. Nothing waits for a
// reader of the FIFO and nothing goes into it.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "control/main_window.h"
#include "core/messages.h"
#include "support/fifo_rescuer.h"
#include "support/temp_dir.h"

namespace velmot {
namespace {

TEST(LogFaultWindow, FifoAsTheLogAnswersAtOnceAndTheWindowStaysUsable) {
    testing::TempDir dir;
    const std::string path = dir.File("Velmot.dat");
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    testing::FifoRescuer rescuer(path);

    MainWindow window(path);
    std::vector<std::string> messages;
    window.messageHook = [&](std::string_view text) { messages.emplace_back(text); };
    window.show();
    auto click = [&](const char* name) { window.findChild<QPushButton*>(name)->click(); };
    window.findChild<QWidget*>("Text17")->setProperty("text", "3");
    window.findChild<QWidget*>("Check2")->setProperty("checked", true);

    click("Command1");
    EXPECT_EQ(messages, std::vector<std::string>{kInputMessage});
    EXPECT_TRUE(window.timer().isActive());  // the run set up before the header goes on
    // The window keeps answering: the run steps on its timer, and Stop stops it.
    const double t = window.experiment().state.T.value();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.experiment().state.T.value() > t; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return messages.size() == 2; }, 10000));
    EXPECT_EQ(messages.back(), kFileMessage);  // the first due record
    EXPECT_FALSE(window.timer().isActive());
    click("Command3");
    EXPECT_TRUE(window.timer().isActive());
    click("Command2");
    EXPECT_FALSE(window.timer().isActive());
    EXPECT_EQ(rescuer.bytes(), 0u) << "the log blocked on the FIFO";
}

}  // namespace
}  // namespace velmot
