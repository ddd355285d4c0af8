#pragma once
// The handlers in an order decoded from bytes, and the checks made after every action. The same
// decoding drives the window-less panel (the handler fuzz target) and the real window (the replay
// of the fuzz corpus in the window tests), through a Driver type that offers:
//
//   Experiment& exp();                     the handlers
//   void Type(Box, std::string);           the whole text of a box
//   bool Enabled(Option); void Click(Option);   an option button, clicked as the user does
//   bool Ticked(Check); void SetTicked(Check, bool);
//   bool TimerEnabled();
//   const NumberLocale& Locale(); void SetLocale(int);   one of kLocales, as the user's settings
//   const std::vector<std::string>& Messages();          every message shown so far
//   void Drawn(std::string& fault);         checks what was drawn since the last call
//   std::filesystem::path LogPath();
//   void About();                           opens the About window, or closes the open one
//
// Actions: box texts (raw bytes, words that matter, numbers over a wide range), option and
// check-box clicks, Start, runs of steps, timer ticks, the calculator, Clear, Stop, Continue, the
// speed buttons, About, a change of the user's locale, and a log that cannot be written (its name
// taken by a folder) and is given back with the lines it had.
//
// After every action: each message shown is the acting handler's own, at most one; no Real of the
// run state is an infinity or a not-a-number; the pace is one of the nineteen the speed buttons
// give; the log only grows (the old bytes are a prefix of the new), by whole lines (CR LF at the
// end), each a run header or a state record.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "control/experiment.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "reliability/run_state_fields.h"

namespace velmot::fuzzing {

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
inline constexpr Box kInputBoxes[] = {Text1,  Text2,  Text3,  Text4,  Text5,  Text6,
                                      Text7,  Text8,  Text11, Text12, Text13, Text15,
                                      Text16, Text17, Text18, Text19, Text20, Text22};

// Texts near the edges of what the boxes accept.
inline const char* const kWords[] = {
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

// The user's settings: full stop, comma with a no-break space, and the two-byte Arabic ones.
inline const NumberLocale kLocales[] = {
    {".", ","},
    {",", "\xC2\xA0"},
    {"\xD9\xAB", "\xD9\xAC"},
};

template <typename Driver>
class HandlerSession {
  public:
    // `broken` is called with the description of a broken promise and must not return.
    HandlerSession(Driver& driver, void (*broken)(const std::string&))
        : driver_(driver), broken_(broken), logPath_(driver.LogPath()) {
        aside_ = logPath_;
        aside_ += ".aside";
        messagesSeen_ = driver_.Messages().size();
        logBytes_ = ReadAll(logPath_);
        Verify(Action::Other);
    }

    void Run(Input& in) {
        while (!in.Empty()) Act(in);
        if (fault_) ToggleLogFault();
    }

  private:
    enum class Action { Start, Step, Calculate, Other };

    void Act(Input& in) {
        Experiment& exp = driver_.exp();
        const std::uint8_t code = in.Byte();
        switch (code % 19) {
            case 0: {  // raw bytes typed into a box
                const Box box = kInputBoxes[in.Byte() % std::size(kInputBoxes)];
                const std::size_t length = in.Byte() % 24;
                driver_.Type(box, in.Bytes(length));
                return Verify(Action::Other);
            }
            case 1:
            case 2: {  // a word that matters
                const Box box = kInputBoxes[in.Byte() % std::size(kInputBoxes)];
                driver_.Type(box, kWords[in.Byte() % std::size(kWords)]);
                return Verify(Action::Other);
            }
            case 3: {  // a number anywhere from 1E-330 to 1E+330, in the present locale
                const Box box = kInputBoxes[in.Byte() % std::size(kInputBoxes)];
                const int mantissa = static_cast<std::int8_t>(in.Byte());
                const int exponent = static_cast<int>(in.Byte() % 67) * 10 - 330 + in.Byte() % 10;
                const double value = mantissa * std::pow(10.0, exponent);
                if (std::isfinite(value))
                    driver_.Type(box, FormatReal(value, driver_.Locale()).str());
                return Verify(Action::Other);
            }
            case 4: {
                static constexpr Option kOptions[] = {Option1, Option2, Option4,  Option5, Option6,
                                                      Option8, Option9, Option10, Option11};
                const Option option = kOptions[in.Byte() % std::size(kOptions)];
                if (!driver_.Enabled(option)) return;  // a disabled button takes no click
                driver_.Click(option);
                return Verify(Action::Other);
            }
            case 5: {
                const Check box = static_cast<Check>(Check1 + in.Byte() % 6);
                driver_.SetTicked(box, !driver_.Ticked(box));
                return Verify(Action::Other);
            }
            case 6:
            case 7:
                exp.Start();
                return Verify(Action::Start);
            case 8:
            case 9: {
                const int steps = 1 + in.Byte() % 64;
                for (int i = 0; i < steps; ++i) {
                    exp.OneStep();
                    Verify(Action::Step);
                }
                return;
            }
            case 10:
                if (driver_.TimerEnabled()) exp.Tick();  // only a running timer ticks
                return Verify(Action::Step);
            case 11:
                exp.Calculate();
                return Verify(Action::Calculate);
            case 12:
                exp.ClearPlots();
                return Verify(Action::Other);
            case 13:
                exp.Stop();
                return Verify(Action::Other);
            case 14:
                exp.Continue();
                return Verify(Action::Other);
            case 15:
                if (in.Byte() % 2) {
                    exp.Slower();
                } else {
                    exp.Faster();
                }
                return Verify(Action::Other);
            case 16:
                driver_.SetLocale(in.Byte() % std::size(kLocales));
                return Verify(Action::Other);
            case 17:
                ToggleLogFault();
                return Verify(Action::Other);
            case 18:
                driver_.About();
                return Verify(Action::Other);
        }
    }

    void ToggleLogFault() {
        namespace fs = std::filesystem;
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
        const std::vector<std::string>& messages = driver_.Messages();
        const std::size_t added = messages.size() - messagesSeen_;
        if (added > 1) broken_("more than one message for one action");
        if (added == 1) {
            const std::string& text = messages.back();
            const bool start = text == kInputMessage;
            const bool step =
                text == kSolveMessage || text == kDisplayMessage || text == kFileMessage;
            if (!start && !step) broken_("a message that is not the program's: " + text);
            if ((action == Action::Start || action == Action::Calculate) && !start)
                broken_("Start or the calculator showed " + text);
            if (action == Action::Step && !step) broken_("a step showed " + text);
            if (action == Action::Other) broken_("a handler without a failure path showed " + text);
            if (text == kFileMessage && !fault_) broken_("a writable log failed");
        }
        messagesSeen_ = messages.size();

        const RunState& s = driver_.exp().state;
        const std::vector<std::string> bad = testing::NonFiniteFields(s);
        if (!bad.empty()) broken_("non-finite run state field " + bad.front());
        if (s.TickMs < 1 || s.TickMs > 9001 || (s.TickMs - 1) % 500 != 0)
            broken_("a pace that the speed buttons cannot give");

        std::string drawing;
        driver_.Drawn(drawing);
        if (!drawing.empty()) broken_(drawing);

        CheckLog();
    }

    void CheckLog() {
        const std::string bytes = ReadAll(fault_ ? aside_ : logPath_);
        if (bytes.size() < logBytes_.size() || bytes.compare(0, logBytes_.size(), logBytes_) != 0)
            broken_("the log lost or changed bytes already written");
        if (!bytes.empty() && (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0))
            broken_("the log ends in a cut line");
        std::size_t at = logBytes_.size();
        while (at < bytes.size()) {
            const std::size_t end = bytes.find("\r\n", at);
            const std::string_view line(bytes.data() + at, end - at);
            if (line.find_first_of("\r\n") != std::string_view::npos)
                broken_("a stray line break in the log");
            if (line.rfind("    P0= ", 0) != 0 && line.rfind("T2=  ", 0) != 0)
                broken_("a log line that is neither header nor record: " + std::string(line));
            at = end + 2;
        }
        logBytes_ = bytes;
    }

    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    Driver& driver_;
    void (*broken_)(const std::string&);
    std::filesystem::path logPath_, aside_;
    bool fault_ = false;
    std::size_t messagesSeen_ = 0;
    std::string logBytes_;
};

}  // namespace velmot::fuzzing
