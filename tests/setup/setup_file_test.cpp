#include "setup/setup_file.h"
#include "files/replace_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <random>
#include <string>

#include "control/setup_apply.h"
#include "core/number_text.h"
#include "support/temp_dir.h"
#include "support/test_panel.h"

namespace velmot {
namespace {

// The window's option buttons cannot be chosen while greyed: a panel that notes every
// selection of a disabled option.
class WindowLikePanel : public TestPanel {
  public:
    // The check comes before the base call, so it sees the option as it stood when the selection
    // was asked for. The selection still goes through: a wrong order is noted, not prevented.
    void Select(Option option) override {
        if (!Enabled(option)) selectedWhileDisabled = true;
        TestPanel::Select(option);
    }
    // Once set it stays set for the life of the panel, so a false value vouches for all the
    // selections so far, not just the last.
    bool selectedWhileDisabled = false;
};

// Gives each test a loaded experiment on its own panel, with the run log in a temporary folder.
class SetupFileTest : public ::testing::Test {
  protected:
    // The option is greyed after Load, so that this is the state the tests start from whatever
    // Load does to it.
    SetupFileTest() : log(dir.File("Velmot.dat")), exp(panel, log) {
        exp.Load();
        panel.SetEnabled(Option10, false);  // as the window is created
    }

    // Parse errors take the same way as sound set-ups: LoadSetup gets the reading in either case,
    // and a failed one gives false and a message on the panel.
    bool Load(std::string_view bytes) {
        return LoadSetup(ParseSetup(bytes), "a.velmot", panel, exp);
    }

    // The order of these members matters, since they are built in order of declaration: the log
    // takes its path from the folder, and the experiment is handed the panel and the log.
    testing::TempDir dir;
    WindowLikePanel panel;
    RunLog log;
    Experiment exp;
};

TEST_F(SetupFileTest, SaveThenOpenRoundTripsEveryKey) {
    panel.Select(Option2);
    exp.Option2Click();
    panel.Select(Option5);
    panel.Select(Option10);
    const bool ticks[] = {false, true, false, true, true, false, true};
    for (const SetupCheck& c : SetupChecks()) panel.SetTicked(c.check, ticks[c.check]);
    // Texts a box may hold and a careless format would lose: separators, blanks around,
    // further '=', comment and section characters, a no-break space, nothing at all.
    const char* texts[] = {"1,5 E=3",
                           " 2 ",
                           "a=b=c",
                           "; no comment",
                           "# nor this",
                           "[Velmot]",
                           "",
                           "1\xC2\xA0"
                           "000,5",
                           "-0.0001",
                           "Text7",
                           "x\xE2\x80\xAFy",
                           "1E+300",
                           "\xD0\xA1\xD0\xB8",
                           "42",
                           "=",
                           "5E-19",
                           "0"};
    int i = 0;
    for (const SetupBox& b : SetupBoxes()) panel.SetText(b.box, texts[i++ % std::size(texts)]);

    const velmot::Setup saved = CaptureSetup(panel);
    const std::string file = dir.File("round.velmot");
    ASSERT_TRUE(WriteFileAtomically(file, FormatSetup(saved)));
    const std::string written = testing::ReadFile(file);
    const SetupReading reading = ReadSetupFile(file);
    ASSERT_TRUE(reading.ok()) << reading.error->Message(file);

    // Every key is written, each under a comment with its control's caption.
    EXPECT_EQ(reading.setup, saved);
    EXPECT_TRUE(reading.setup.decimalSeparator && reading.setup.coordinates &&
                reading.setup.externalForce && reading.setup.restoringForce);
    for (const SetupCheck& c : SetupChecks()) {
        EXPECT_TRUE(reading.setup.checks[c.check]);
        EXPECT_NE(written.find(std::string("; ") + c.caption + "\nCheck" +
                               std::to_string(int(c.check)) + "="),
                  std::string::npos);
    }
    for (const SetupBox& b : SetupBoxes()) {
        EXPECT_TRUE(reading.setup.texts[b.box]) << "Text" << int(b.box);
        EXPECT_NE(written.find(std::string("; ") + b.caption + "\nText" +
                               std::to_string(int(b.box)) + "="),
                  std::string::npos);
    }

    WindowLikePanel other;
    other.SetEnabled(Option10, false);
    Experiment otherExp(other, log);
    otherExp.Load();
    other.SetEnabled(Option10, false);
    // Every box of the other window ticked: the load has to untick those the file says 0.
    for (const SetupCheck& c : SetupChecks()) other.SetTicked(c.check, true);
    ASSERT_TRUE(LoadSetup(reading, file, other, otherExp));
    EXPECT_EQ(CaptureSetup(other), saved);
    EXPECT_TRUE(other.Enabled(Option10));
    EXPECT_FALSE(other.selectedWhileDisabled);
    EXPECT_TRUE(other.messages.empty());
}

TEST_F(SetupFileTest, CoordinatesComeFirstSoTheCoulombLawCanBeChosen) {
    // The restoring force stands before the coordinates in the file: the load still clicks
    // the coordinate count first.
    ASSERT_TRUE(Load("[Velmot]\nRestoringForce=Option10\nCoordinates=Option2\n"));
    EXPECT_FALSE(panel.selectedWhileDisabled);
    EXPECT_TRUE(panel.Enabled(Option10));
    EXPECT_TRUE(panel.Selected(Option10));
    EXPECT_TRUE(panel.Selected(Option2));

    // One coordinate greys the Coulomb law again; a set-up saved in that state (the law still
    // selected, as the window allows) loads back into it.
    ASSERT_TRUE(Load("[Velmot]\nCoordinates=Option1\nRestoringForce=Option10\n"));
    // Being enabled and being selected are separate states here: the option is greyed and yet
    // remains the chosen one.
    EXPECT_FALSE(panel.Enabled(Option10));
    EXPECT_TRUE(panel.Selected(Option10));
    EXPECT_TRUE(panel.Selected(Option1));
}

TEST_F(SetupFileTest, AbsentKeysKeepTheWindowAndNothingStarts) {
    const velmot::Setup before = CaptureSetup(panel);
    // Counts are compared with those from before the load, not with zero, because the fixture's
    // own Load may already have drawn.
    const auto planeOps = panel.picture1.ops.size(), chartOps = panel.picture2.ops.size();
    ASSERT_TRUE(Load("[Velmot]\nText3=7\nCheck5=1\n"));
    // The expected set-up is the earlier capture with just the two given keys changed, so a change
    // to another control fails the comparison too.
    velmot::Setup expected = before;
    expected.texts[Text3] = "7";
    expected.checks[Check5] = true;
    EXPECT_EQ(CaptureSetup(panel), expected);
    EXPECT_FALSE(panel.timerEnabled);
    EXPECT_TRUE(panel.messages.empty());
    EXPECT_EQ(panel.picture1.ops.size(), planeOps);
    EXPECT_EQ(panel.picture2.ops.size(), chartOps);
    EXPECT_FALSE(std::filesystem::exists(log.path()));  // no Start, no run header
}

TEST_F(SetupFileTest, LoadingDuringARunActsOnlyThroughTheBoxes) {
    ASSERT_TRUE(Load("[Velmot]\nRestoringForce=Option9\nText8=1\nText16=1\nText18=0.01\n"));
    exp.Start();
    for (int i = 0; i < 3; ++i) exp.SolveStep();
    // A copy, so that later changes to the experiment do not reach the values compared below.
    const RunState running = exp.state;

    // Both boxes now differ from what the run uses: the step is 0.01 and R0 is 1, while the boxes
    // say 0.02 and 5.
    ASSERT_TRUE(Load("[Velmot]\nText18=0.02\nText8=5\n"));
    EXPECT_TRUE(panel.timerEnabled);
    EXPECT_EQ(exp.state.T.value(), running.T.value());
    EXPECT_EQ(exp.state.Y[3].value(), running.Y[3].value());
    EXPECT_EQ(exp.state.R0.value(), running.R0.value());

    // The next step takes the new step from its box, as after typing; R0 waits for a Start.
    exp.SolveStep();
    EXPECT_EQ(exp.state.h.value(), 0.02);
    // Text8 already says 5, but the run keeps the 1 it took at Start.
    EXPECT_EQ(exp.state.R0.value(), 1);
    EXPECT_TRUE(panel.messages.empty());
}

TEST_F(SetupFileTest, TextsTypedInAnotherLocaleKeepTheirValues) {
    const NumberLocale fullStop{".", ","}, comma{",", "\xC2\xA0"}, german{",", "."};
    struct Case {
        const char* decimal;  // of the DecimalSeparator line
        const char* typed;
        NumberLocale locale;
        const char* arrives;
        double value;  // what the typed text meant
    } cases[] = {
        {",", "0,5", fullStop, "0.5", 0.5},
        {",", "1,6E-19", fullStop, "1.6E-19", 1.6E-19},
        {",", "1.000,25", fullStop, "1,000.25", 1000.25},
        {",",
         "1\xC2\xA0"
         "000,5",
         fullStop, "1,000.5", 1000.5},
        {",",
         "-1\xE2\x80\xAF"
         "234,5e3",
         fullStop, "-1,234.5e3", -1234.5e3},
        {".", "1,000.25", comma,
         "1\xC2\xA0"
         "000,25",
         1000.25},
        {".", "2.5", german, "2,5", 2.5},
        {",", "0,5", comma, "0,5", 0.5},  // the same decimal separator: verbatim
        {",", "1.000,5", german, "1.000,5", 1000.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.decimal) + " file, \"" + c.typed + "\"");
        panel.SetLocale(c.locale);
        ASSERT_TRUE(Load(std::string("[Velmot]\nDecimalSeparator=") + c.decimal +
                         "\nText5=" + c.typed + "\n"));
        EXPECT_EQ(panel.Text(Text5), c.arrives);
        EXPECT_EQ(ParseReal(panel.Text(Text5), panel.Locale()).value(), c.value);
    }

    // Without a DecimalSeparator line the file does not say how its texts were typed: they are
    // taken as typed in the present locale, verbatim, as if typed into the boxes. Read as if
    // the line said '.', a comma locale would turn "0,5" into "0 5" and "1.5" into "1,5".
    for (const NumberLocale& locale : {fullStop, comma, german}) {
        SCOPED_TRACE("no DecimalSeparator line, locale decimal " + locale.decimal);
        panel.SetLocale(locale);
        ASSERT_TRUE(Load("[Velmot]\nText5=0,5\nText6=1.5\n"));
        EXPECT_EQ(panel.Text(Text5), "0,5");
        EXPECT_EQ(panel.Text(Text6), "1.5");
    }
}

TEST_F(SetupFileTest, SavingInALocaleOfOtherSeparatorsWritesFullStops) {
    panel.SetLocale({"\xD9\xAB", "\xD9\xAC"});  // Arabic decimal and thousands separators
    panel.SetText(Text3,
                  "1\xD9\xAC"
                  "000\xD9\xAB"
                  "5");
    // The file names a comma or a full stop as its decimal separator, and this locale has neither.
    // The capture therefore rewrites the text: the thousands separator becomes a comma and the
    // decimal one a full stop.
    const velmot::Setup saved = CaptureSetup(panel);
    EXPECT_EQ(saved.decimalSeparator, '.');
    EXPECT_EQ(saved.texts[Text3], "1,000.5");

    panel.SetLocale({",", "\xC2\xA0"});
    EXPECT_EQ(CaptureSetup(panel).decimalSeparator, ',');
}

TEST_F(SetupFileTest, LineEndingsCommentsAndValuesAsWritten) {
    // One input mixes a byte order mark, both kinds of line ending, an empty line and a last line
    // with no ending at all.
    const SetupReading r = ParseSetup(
        "\xEF\xBB\xBF; comment\r\n# comment\r\n\r\n[Velmot]\r\nText3= a=b \r\nCheck5=1\nText4=");
    ASSERT_TRUE(r.ok()) << r.error->Message("x");
    // The value starts right after the first '=' and keeps its blanks and the second '='; the
    // carriage return belongs to the line ending and is dropped.
    EXPECT_EQ(r.setup.texts[Text3], " a=b ");
    // A key with nothing after '=' is present with an empty text, which would empty its box; an
    // absent key, like Text5 below, holds no value.
    EXPECT_EQ(r.setup.texts[Text4], "");
    EXPECT_EQ(r.setup.checks[Check5], true);
    EXPECT_FALSE(r.setup.texts[Text5]);
}

// The comments before the section are the set-up's note; the program's own first line and the
// captions of the keys after the section are not.
TEST_F(SetupFileTest, TheCommentsBeforeTheSectionAreItsNote) {
    EXPECT_EQ(ParseSetup("; Title\r\n;\n#  Watch: dE\n\n[Velmot]\n; caption\nCheck5=1\n").note,
              "Title\n\n Watch: dE");
    EXPECT_EQ(ParseSetup(FormatSetup(velmot::Setup{})).note, "");
    EXPECT_EQ(ParseSetup("; Title\n[Velmot]\nNoSuchKey=1\n").note, "");  // refused
}

TEST_F(SetupFileTest, BadFilesChangeNothingAndNameTheLine) {
    std::string garbage(4096, '\0');
    std::mt19937 random(13);
    for (char& c : garbage) c = static_cast<char>(random());
    const std::string longText(kMaxSetupText + 1, 'x');

    struct Case {
        const char* name;
        std::string bytes;
        int line;
        const char* says;
    } cases[] = {
        // Sound keys come first: a reader that applied them as it went would change boxes.
        {"unknown key", "[Velmot]\nText3=99\nCheck1=1\nText9=5\n", 4, "неизвестный ключ «Text9»"},
        {"output box", "[Velmot]\nText3=99\nText21=5\n", 3, "неизвестный ключ «Text21»"},
        {"option of another frame", "[Velmot]\nText3=99\nCoordinates=Option8\n", 3,
         "«Option8» — не вариант Coordinates (Option1 или Option2)"},
        {"no such option", "[Velmot]\nText3=99\nExternalForce=Option44\n", 3,
         "не вариант ExternalForce"},
        {"check value 2", "[Velmot]\nText3=99\nCheck2=2\n", 3, "Check2 может быть только 0 или 1"},
        {"check value blank", "[Velmot]\nText3=99\nCheck6= 1\n", 3, "только 0 или 1"},
        {"decimal separator", "[Velmot]\nText3=99\nDecimalSeparator=;\n", 3,
         "DecimalSeparator может быть только"},
        {"not UTF-8", "[Velmot]\nText3=99\nText4=\xC3\x28\n", 3, "UTF-8"},
        {"overlong UTF-8", "[Velmot]\nText3=99\n; \xC0\xAF\n", 3, "UTF-8"},
        {"surrogate in UTF-8", "[Velmot]\nText3=99\nText4=\xED\xA0\x80\n", 3, "UTF-8"},
        {"cut UTF-8", "[Velmot]\nText3=99\nText4=\xE2\x82", 3, "UTF-8"},
        {"binary garbage", garbage, 1, "UTF-8"},
        {"PNG", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), 1, "UTF-8"},
        {"plain text", "[Velmot]\nText3=99\nhello\n", 3, "ожидается строка вида Имя=значение"},
        {"key before the section", "Text3=99\n[Velmot]\n", 1, "до строки [Velmot]"},
        {"other section", "[Velmot]\nText3=99\n[Other]\n", 3, "неизвестный раздел «[Other]»"},
        {"second section", "[Velmot]\nText3=99\n[Velmot]\n", 3, "второй раздел"},
        {"key twice", "[Velmot]\nText3=99\nText3=98\n", 3, "уже задан в строке 2"},
        {"control character", "[Velmot]\nText3=99\nText4=1\x01\n", 3, "управляющий символ"},
        {"lone carriage return", "[Velmot]\nText3=99\nText4=1\r2\n", 3, "управляющий символ"},
        {"text too long", "[Velmot]\nText3=99\nText4=" + longText + "\n", 3, "длиннее 32767"},
        // Old Mac line ends: the whole file would be one comment line without its section.
        {"CR line ends", "; Установка Velmot\r[Velmot]\rText3=99\r", 0, "кончаются знаком CR"},
        {"no section", "; only a comment\n", 0, "нет строки [Velmot]"},
        {"empty file", "", 0, "нет строки [Velmot]"},
    };
    const velmot::Setup before = CaptureSetup(panel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel.messages.clear();
        const SetupReading reading = ParseSetup(c.bytes);
        ASSERT_FALSE(reading.ok());
        EXPECT_EQ(reading.error->line, c.line);
        EXPECT_FALSE(LoadSetup(reading, "bad.velmot", panel, exp));
        EXPECT_EQ(CaptureSetup(panel), before);
        ASSERT_EQ(panel.messages.size(), 1u);
        const std::string& message = panel.messages[0];
        EXPECT_NE(message.find("«bad.velmot»"), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        if (c.line > 0) {
            EXPECT_NE(message.find("строка " + std::to_string(c.line) + ":"), std::string::npos)
                << message;
        }
    }
}

// Save never writes what Open refuses: a box text that a file cannot hold is named, and every
// other text reads back as it was.
TEST_F(SetupFileTest, WhatASetupFileCannotHoldIsNamedAndEverythingElseReadsBack) {
    // A character beyond the first 65536 takes two of a box's units: 𝟗 here.
    const std::string nine = "\xF0\x9D\x9F\x97";
    const std::string longest = std::string(kMaxSetupText - 2, '5') + nine;
    std::vector<std::string> refused = {std::string(kMaxSetupText + 1, '5'),
                                        std::string(kMaxSetupText - 1, '5') + nine, "0.5\x7F"};
    for (char c = 1; c < 0x20; ++c) refused.push_back("0.5" + std::string(1, c) + "7");
    refused.push_back(std::string("1\0", 2));
    for (const std::string& text :
         {std::string(""), std::string(" 1,5 = x "), longest, std::string("\xC2\xA0Ω\xE2\x80\xAF"),
          std::string(kMaxSetupText, 'x')}) {
        velmot::Setup setup = CaptureSetup(panel);
        setup.texts[Text4] = text;
        EXPECT_FALSE(UnsavableText(setup)) << text.size();
        const SetupReading back = ParseSetup(FormatSetup(setup));
        ASSERT_TRUE(back.ok()) << back.error->Message("x");
        EXPECT_EQ(back.setup, setup);
    }
    for (const std::string& text : refused) {
        velmot::Setup setup = CaptureSetup(panel);
        setup.texts[Text4] = text;
        const std::optional<std::string> fault = UnsavableText(setup);
        ASSERT_TRUE(fault) << text.size();
        EXPECT_NE(fault->find("Text4"), std::string::npos) << *fault;
        EXPECT_FALSE(ParseSetup(FormatSetup(setup)).ok());
    }
}

TEST_F(SetupFileTest, FilesThatCannotBeReadOrWritten) {
    const std::string missing = dir.File("missing.velmot");
    SetupReading r = ReadSetupFile(missing);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error->line, 0);
    EXPECT_NE(r.error->Message(missing).find("не удаётся прочитать"), std::string::npos);

    EXPECT_FALSE(ReadSetupFile(dir.path().string()).ok());  // a folder

    const std::string large = dir.File("large.velmot");
    {
        std::ofstream out(large, std::ios::binary);
        out << "[Velmot]\n" << std::string(kMaxSetupFileBytes, ';') << "\n";
    }
    r = ReadSetupFile(large);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error->line, 0);

    // A set-up named by a link reads as the file it names.
    std::filesystem::create_symlink(large, dir.File("link.velmot"));
    EXPECT_EQ(ReadSetupFile(dir.File("link.velmot")).error->line, 0);
    std::ofstream(dir.File("good.velmot")) << "[Velmot]\nCheck1=1\n";
    std::filesystem::create_symlink(dir.File("good.velmot"), dir.File("good-link.velmot"));
    EXPECT_TRUE(ReadSetupFile(dir.File("good-link.velmot")).ok());

    // A FIFO with no writer, a device that never ends: refused at once, never waited on.
    const std::string fifo = dir.File("fifo.velmot");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& special : {fifo, std::string("/dev/zero")}) {
        auto read = std::async(std::launch::async, [&special] { return ReadSetupFile(special); });
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Let a reader that waits for a writer go, so the test can end.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            ADD_FAILURE() << special << " blocked the reading";
        }
        r = read.get();
        ASSERT_FALSE(r.ok()) << special;
        EXPECT_EQ(r.error->line, 0);
        EXPECT_NE(r.error->Message(special).find("не обычный файл"), std::string::npos);
    }

    // A write replaces the file whole; one that cannot be made leaves what was there.
    const std::string file = dir.File("kept.velmot");
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    ASSERT_TRUE(WriteFileAtomically(file, "new"));
    EXPECT_EQ(testing::ReadFile(file), "new");
    EXPECT_FALSE(WriteFileAtomically(dir.File("no/such/folder.velmot"), "x"));
    std::filesystem::create_directory(dir.File("folder.velmot"));
    std::ofstream(dir.File("folder.velmot/inside")) << "kept";
    EXPECT_FALSE(WriteFileAtomically(dir.File("folder.velmot"), "x"));
    EXPECT_EQ(testing::ReadFile(dir.File("folder.velmot/inside")), "kept");
    // A name of a FIFO (or a device) is not replaced by a file: the write fails, the FIFO stays.
    EXPECT_FALSE(WriteFileAtomically(fifo, "x"));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    // A link to a file is written through, and stays a link.
    ASSERT_TRUE(WriteFileAtomically(dir.File("good-link.velmot"), "through"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("good-link.velmot")));
    EXPECT_EQ(testing::ReadFile(dir.File("good.velmot")), "through");
    EXPECT_NE(WriteFailedMessage("a.csv").find("«a.csv»"), std::string::npos);

    // A name that is not UTF-8 (KOI8-R, as a command line may give it) is written under its
    // own bytes, replaced whole as any other, and refused as any other where it names a folder.
    const std::string koi8 = dir.File("\xEC\xC1\xC2.csv");
    ASSERT_TRUE(WriteFileAtomically(koi8, "old"));
    ASSERT_TRUE(WriteFileAtomically(koi8, "new"));
    EXPECT_EQ(testing::ReadFile(koi8), "new");
    const std::string plain = dir.File("plain.csv");
    ASSERT_TRUE(WriteFileAtomically(plain, "new"));
    using Entries = std::filesystem::directory_iterator;
    const auto files = std::distance(Entries(dir.path()), Entries());
    // Under either kind of name a write that fails halfway leaves the file as it was, one that
    // succeeds keeps the file's permissions, and a file that cannot be written (to any but the
    // superuser) is not replaced.
    namespace fs = std::filesystem;
    for (const std::string& name : {plain, koi8}) {
        SCOPED_TRACE(name);
        fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_FALSE(ReplaceFileByName(name, [](const PutBytes& put) {
            put("half");
            return false;
        }));
        EXPECT_EQ(testing::ReadFile(name), "new");
        ASSERT_TRUE(WriteFileAtomically(name, "newer"));
        EXPECT_EQ(testing::ReadFile(name), "newer");
        EXPECT_EQ(fs::status(name).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        if (::geteuid() != 0) {
            fs::permissions(name, fs::perms::owner_read);
            EXPECT_FALSE(WriteFileAtomically(name, "over"));
            EXPECT_EQ(testing::ReadFile(name), "newer");
            fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write);
        }
    }
    // A write cut short by the file-size limit (as a full disk would cut it) is a failure and
    // leaves the old file; the last bytes of a write are the ones most easily lost.
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = limit;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    for (const std::string& name : {plain, koi8}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(WriteFileAtomically(name, std::string(3000, 'x')));
        EXPECT_EQ(testing::ReadFile(name), "newer");
    }
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldSignal);
    const std::string koi8Folder = dir.File("\xEC\xC1\xC2");
    std::filesystem::create_directory(koi8Folder);
    EXPECT_FALSE(WriteFileAtomically(koi8Folder, "x"));
    EXPECT_TRUE(std::filesystem::is_directory(koi8Folder));
    EXPECT_FALSE(WriteFileAtomically(dir.File("no/such/\xEC.csv"), "x"));
    // Nothing of the replacement is left beside it.
    EXPECT_EQ(std::distance(Entries(dir.path()), Entries()), files + 1);  // the folder made above
}

// A link is written through to the file it names, by the bytes of its name and of its target,
// whether that file is there yet or not: the same under a UTF-8 name and one that is not.
TEST(SafeReplace, LinksAreWrittenThroughWhateverTheirNamesBytes) {
    testing::TempDir dir;
    namespace fs = std::filesystem;
    const std::string koi8 = "\xEC\xC1\xC2";  // not UTF-8
    const struct {
        std::string link, target;
    } cases[] = {
        {"dangling.csv", "made.csv"},        {koi8 + "-dangling.csv", "made-2.csv"},
        {"to-koi8.csv", koi8 + "-made.csv"}, {koi8 + "-to-koi8.csv", koi8 + "-made-2.csv"},
        {"chain.csv", "dangling.csv"},  // a link to a link, whose target is there by now
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        fs::create_symlink(c.target, dir.File(c.link));
        ASSERT_TRUE(WriteFileAtomically(dir.File(c.link), "through " + c.link));
        EXPECT_TRUE(fs::is_symlink(dir.File(c.link)));
        EXPECT_EQ(fs::read_symlink(dir.File(c.link)), c.target);
        EXPECT_EQ(testing::ReadFile(dir.File(c.link)), "through " + c.link);
    }
    EXPECT_EQ(testing::ReadFile(dir.File("made.csv")), "through chain.csv");
    // A loop of links names no file.
    fs::create_symlink("loop-b", dir.File("loop-a"));
    fs::create_symlink("loop-a", dir.File("loop-b"));
    EXPECT_FALSE(WriteFileAtomically(dir.File("loop-a"), "x"));
    // The links and the files they name, nothing else.
    using Entries = fs::directory_iterator;
    EXPECT_EQ(std::distance(Entries(dir.path()), Entries()), 5 + 4 + 2);
}

// A file written over keeps its permissions and, where the writer may give it, its owner, as a
// shell's ">" would leave them: under either kind of name, the superuser's write of a read-only
// file included.
TEST(SafeReplace, AFileWrittenOverKeepsItsModeAndOwner) {
    testing::TempDir dir;
    struct stat before {};
    for (const std::string& name : {dir.File("plain.csv"), dir.File("\xEC\xC1\xC2.csv")}) {
        for (const mode_t mode : {0444, 0640, 0751, 02775}) {
            SCOPED_TRACE(name + " " + std::to_string(mode));
            ASSERT_TRUE(WriteFileAtomically(name, "old"));
            const bool root = ::geteuid() == 0;
            if (root) {
                ASSERT_EQ(::chown(name.c_str(), 4321, 4322), 0);
            }
            ASSERT_EQ(::chmod(name.c_str(), mode), 0);  // after chown, which clears set-id bits
            ASSERT_EQ(::stat(name.c_str(), &before), 0);
            if (!root && (mode & S_IWUSR) == 0) {
                EXPECT_FALSE(WriteFileAtomically(name, "new"));
                ASSERT_EQ(::chmod(name.c_str(), 0644), 0);
                continue;
            }
            ASSERT_TRUE(WriteFileAtomically(name, "new"));
            struct stat after {};
            ASSERT_EQ(::stat(name.c_str(), &after), 0);
            EXPECT_EQ(testing::ReadFile(name), "new");
            EXPECT_EQ(after.st_mode & 07777, mode);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
            ASSERT_EQ(::chmod(name.c_str(), 0644), 0);
        }
    }
}

}  // namespace
}  // namespace velmot
