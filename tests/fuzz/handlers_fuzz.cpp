// The handlers in random order on the in-memory panel, with a real run log in a temporary
// folder. The input is decoded into actions: box texts (raw bytes, words that matter, numbers
// over a wide range), option and check-box clicks, Start, steps, timer ticks, the calculator,
// Clear, Stop, Continue, the speed buttons, a change of the user's locale, and a log file that
// cannot be written (its name taken by a folder) and is given back.
//
// After every action: each message shown is the acting handler's own; no Real of the run state
// is an infinity or a not-a-number; no drawing call got a non-finite coordinate; the step timer's
// interval is one of the nineteen paces; the log only grows (the old bytes are a prefix of the
// new), by whole lines (CR LF at the end) that are run headers or state records.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "control/experiment.h"
#include "core/memory_panel.h"
#include "core/number_text.h"
#include "reliability/run_state_fields.h"

namespace {

namespace fs = std::filesystem;
using namespace velmot;

fs::path gFolder;

[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "handler fault: %s\n", what.c_str());
    std::abort();
}

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string Bytes(std::size_t n) {
        std::string s;
        while (n-- > 0 && !Empty()) s.push_back(static_cast<char>(Byte()));
        return s;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Every box that Start, the step cycle or the calculator reads.
constexpr Box kInputBoxes[] = {Text1,  Text2,  Text3,  Text4,  Text5,  Text6,
                               Text7,  Text8,  Text11, Text12, Text13, Text15,
                               Text16, Text17, Text18, Text19, Text20, Text22};

// Texts near the edges of what the boxes accept.
const char* const kWords[] = {
    "0",
    "1",
    "-1",
    "2",
    "3",
    "10",
    "100",
    "0.5",
    "0,5",
    "5E-19",
    "5E-16",
    "1E-11",
    "9.1095E-31",
    "1.6E-19",
    "2.304E-28",
    "1E308",
    "1.79769313486232E+308",
    "1E-320",
    "1E-400",
    "1E400",
    "-1E308",
    "32767",
    "32768",
    "-32768",
    "2147483647",
    "2147483648",
    "-5",
    "1.0175516E-10",
    "1576579.1",
    "3E-11",
    "299780000",
    "299779999",
    "2.9978E+8",
    "1E20",
    "",
    " ",
    "-",
    "E5",
    "1e",
    "1.2.3",
    "1,000",
    "1,00,0.5",
    "\xD9\xA3",
    "\t5",
    "5\n",
    ("1\xD9\xAB"
     "5"),
    "0.333333333",
    "-0",
    "1E-300",
    "6.02E23",
    "9001",
    "0.0001",
};

const NumberLocale kLocales[] = {
    {".", ","},
    {",", "\xC2\xA0"},
    {"\xD9\xAB", "\xD9\xAC"},
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Session {
  public:
    Session() : logPath_(gFolder / "Velmot.dat"), aside_(gFolder / "aside.dat"), log_(logPath_) {
        std::error_code ec;
        fs::remove_all(logPath_, ec);
        fs::remove_all(aside_, ec);
        exp_.Load();
        // The window starts with the Coulomb law disabled, as one coordinate is selected.
        panel_.SetEnabled(Option10, false);
        Verify(Action::Other);
    }

    void Run(Input& in) {
        while (!in.Empty()) Act(in);
    }

  private:
    enum class Action { Start, Step, Calculate, Other };

    void Act(Input& in) {
        const std::uint8_t code = in.Byte();
        switch (code % 18) {
            case 0: {  // raw bytes typed into a box
                const Box box = kInputBoxes[in.Byte() % std::size(kInputBoxes)];
                panel_.texts[box] = in.Bytes(in.Byte() % 24);
                return Verify(Action::Other);
            }
            case 1:
            case 2: {  // a word that matters
                const Box box = kInputBoxes[in.Byte() % std::size(kInputBoxes)];
                panel_.texts[box] = kWords[in.Byte() % std::size(kWords)];
                return Verify(Action::Other);
            }
            case 3: {  // a number anywhere from 1E-330 to 1E+330, in the present locale
                const Box box = kInputBoxes[in.Byte() % std::size(kInputBoxes)];
                const int mantissa = static_cast<std::int8_t>(in.Byte());
                const int exponent = static_cast<int>(in.Byte() % 67) * 10 - 330 + in.Byte() % 10;
                const double value = mantissa * std::pow(10.0, exponent);
                if (std::isfinite(value))
                    panel_.texts[box] = FormatReal(value, panel_.locale).str();
                return Verify(Action::Other);
            }
            case 4: {
                static constexpr Option kOptions[] = {Option1, Option2, Option4,  Option5, Option6,
                                                      Option8, Option9, Option10, Option11};
                const Option option = kOptions[in.Byte() % std::size(kOptions)];
                if (!panel_.Enabled(option)) return;  // a disabled button takes no click
                panel_.Select(option);
                if (option == Option1) exp_.Option1Click();
                if (option == Option2) exp_.Option2Click();
                return Verify(Action::Other);
            }
            case 5: {
                const Check box = static_cast<Check>(Check1 + in.Byte() % 6);
                panel_.Tick(box, !panel_.Ticked(box));
                return Verify(Action::Other);
            }
            case 6:
            case 7:
                exp_.Start();
                return Verify(Action::Start);
            case 8:
            case 9: {
                const int steps = 1 + in.Byte() % 64;
                for (int i = 0; i < steps; ++i) {
                    exp_.OneStep();
                    Verify(Action::Step);
                }
                return;
            }
            case 10:
                if (panel_.timerEnabled) exp_.Tick();  // only a running timer ticks
                return Verify(Action::Step);
            case 11:
                exp_.Calculate();
                return Verify(Action::Calculate);
            case 12:
                exp_.ClearPlots();
                return Verify(Action::Other);
            case 13:
                exp_.Stop();
                return Verify(Action::Other);
            case 14:
                exp_.Continue();
                return Verify(Action::Other);
            case 15:
                if (in.Byte() % 2) {
                    exp_.Slower();
                } else {
                    exp_.Faster();
                }
                return Verify(Action::Other);
            case 16:
                panel_.locale = kLocales[in.Byte() % std::size(kLocales)];
                return Verify(Action::Other);
            case 17:
                ToggleLogFault();
                return Verify(Action::Other);
        }
    }

    // The log's name taken by a folder, so that every append fails; then given back with the
    // lines it had.
    void ToggleLogFault() {
        std::error_code ec;
        if (!fault_) {
            if (fs::exists(logPath_)) fs::rename(logPath_, aside_);
            fs::create_directory(logPath_);
        } else {
            fs::remove(logPath_);
            if (fs::exists(aside_)) fs::rename(aside_, logPath_);
        }
        fault_ = !fault_;
    }

    void Verify(Action action) {
        // Messages: at most one per handler, and only the acting handler's own.
        const std::size_t added = panel_.messages.size() - messagesSeen_;
        if (added > 1) Broken("more than one message for one action");
        if (added == 1) {
            const std::string& text = panel_.messages.back();
            const bool start = text == kStartMessage;
            const bool step =
                text == kSolveMessage || text == kDisplayMessage || text == kFileMessage;
            if (!start && !step) Broken("a message that is not the program's: " + text);
            if ((action == Action::Start || action == Action::Calculate) && !start)
                Broken("Start or the calculator showed " + text);
            if (action == Action::Step && !step) Broken("a step showed " + text);
            if (action == Action::Other) Broken("a handler without a failure path showed " + text);
            if (text == kFileMessage && !fault_) Broken("a writable log failed");
        }
        messagesSeen_ = panel_.messages.size();
        if (panel_.messages.size() > 1000) {
            panel_.messages.clear();
            messagesSeen_ = 0;
        }

        const std::vector<std::string> bad = testing::NonFiniteFields(exp_.s);
        if (!bad.empty()) Broken("non-finite run state field " + bad.front());

        if (exp_.s.TickMs < 1 || exp_.s.TickMs > 9001 || (exp_.s.TickMs - 1) % 500 != 0)
            Broken("a pace that the speed buttons cannot give");

        for (RecordingSurface* surface : {&panel_.picture1, &panel_.picture2}) {
            for (const RecordingSurface::Op& op : surface->ops)
                if (!std::isfinite(op.a) || !std::isfinite(op.b) || !std::isfinite(op.c) ||
                    !std::isfinite(op.d))
                    Broken("a drawing call with a non-finite coordinate");
            surface->ops.clear();  // checked; the program never reads them back
        }

        CheckLog();
    }

    void CheckLog() {
        const std::string bytes = ReadAll(fault_ ? aside_ : logPath_);
        if (bytes.size() < logBytes_.size() || bytes.compare(0, logBytes_.size(), logBytes_) != 0)
            Broken("the log lost or changed bytes already written");
        if (!bytes.empty() && bytes.compare(bytes.size() - 2, 2, "\r\n") != 0)
            Broken("the log ends in a cut line");
        // Each new line is a run header or a state record, with no stray CR or LF inside.
        std::size_t at = logBytes_.size();
        while (at < bytes.size()) {
            const std::size_t end = bytes.find("\r\n", at);
            const std::string_view line(bytes.data() + at, end - at);
            if (line.find_first_of("\r\n") != std::string_view::npos)
                Broken("a stray line break in the log");
            if (line.rfind("    P0= ", 0) != 0 && line.rfind("T2=  ", 0) != 0)
                Broken("a log line that is neither header nor record: " + std::string(line));
            at = end + 2;
        }
        logBytes_ = bytes;
    }

    fs::path logPath_, aside_;
    MemoryPanel panel_;
    RunLog log_;
    Experiment exp_{panel_, log_};
    bool fault_ = false;
    std::size_t messagesSeen_ = 0;
    std::string logBytes_;
};

void RemoveFolder() {
    std::error_code ec;
    fs::remove_all(gFolder, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!testing::FieldListCoversRunState()) Broken("the run state has a field not listed");
    std::string pattern = (fs::temp_directory_path() / "velmot-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Broken("no temporary folder");
    gFolder = pattern;
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    Session session;
    session.Run(in);
    return 0;
}
