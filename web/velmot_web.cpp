// The page's experiment: the main window's handlers, as the desktop runs them, on a window-less
// panel whose two pictures are pixel buffers that the page copies onto its canvases. The page's
// script calls these functions by the controls' numbers; everything it shows comes from here,
// and the run log is the file /Velmot.dat of the page's memory.
#include <emscripten/bind.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "about/help_text.h"
#include "build_info.h"
#include "control/experiment.h"
#include "control/run_record.h"
#include "control/setup_apply.h"
#include "core/batch_panel.h"
#include "core/controls.h"
#include "core/messages.h"
#include "core/note_views.h"
#include "display/checking_surface.h"
#include "display/colours.h"
#include "display/pixel_map.h"
#include "display/raster.h"
#include "page_texts.h"
#include "plots/plot_data.h"
#include "plots/quantities.h"
#include "plots/thinning.h"
#include "runlog/run_log.h"
#include "setup/setup.h"
#include "setup/setup_messages.h"
#include "setup/setup_parse.h"

namespace velmot {
namespace {

// A picture of the window's size at the usual density, its pixels in the canvas's byte order
// (red, green, blue, opaque).
class PixelSurface : public Surface {
  public:
    explicit PixelSurface(PixelSize size)
        : width_(size.width), height_(size.height), pixels_(width_ * height_, Opaque(kGround)) {
        map_.SetSize(width_, height_);
    }
    void SetScale(float x1, float y1, float x2, float y2) override {
        map_.SetScale(x1, y1, x2, y2);
    }
    void Clear() override {
        std::fill(pixels_.begin(), pixels_.end(), Opaque(kGround));
        changed_ = true;
    }
    void Point(float x, float y, Rgb colour) override {
        Set(map_.PixelX(x), map_.PixelY(y), colour);
    }
    void Line(float x1, float y1, float x2, float y2, Rgb colour) override {
        const int ax = map_.PixelX(x1), ay = map_.PixelY(y1);
        const int bx = map_.PixelX(x2), by = map_.PixelY(y2);
        if (std::max(ax, bx) < 0 || std::max(ay, by) < 0 || std::min(ax, bx) >= width_ ||
            std::min(ay, by) >= height_)
            return;
        RasterLine(ax, ay, bx, by, width_, height_, [&](int x, int y) { Set(x, y, colour); });
    }
    void Circle(float x, float y, float radius, Rgb colour) override {
        const int cx = map_.PixelX(x), cy = map_.PixelY(y), r = map_.Radius(radius);
        if (cx + r < 0 || cy + r < 0 || cx - r >= width_ || cy - r >= height_) return;
        RasterCircle(cx, cy, r, width_, height_, [&](int px, int py) { Set(px, py, colour); });
    }

    std::uintptr_t Pixels() const { return reinterpret_cast<std::uintptr_t>(pixels_.data()); }
    // Whether anything was drawn since the last question.
    bool TakeChanged() {
        const bool changed = changed_;
        changed_ = false;
        return changed;
    }

  private:
    static std::uint32_t Opaque(Rgb colour) { return colour | 0xFF000000u; }
    void Set(int x, int y, Rgb colour) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        pixels_[static_cast<std::size_t>(y) * width_ + x] = Opaque(colour);
        changed_ = true;
    }

    int width_, height_;
    std::vector<std::uint32_t> pixels_;
    PixelMap map_;
    bool changed_ = true;
};

// A picture of the page: its pixels, or while drawing is off only the checks of --batch's
// pictures, so that the steps taken at the machine's speed fail where the window's would and
// draw nothing. Both follow every scale.
class PageSurface : public Surface {
  public:
    explicit PageSurface(PixelSize size) : pixels(size), check_(size) {}
    void SetScale(float x1, float y1, float x2, float y2) override {
        pixels.SetScale(x1, y1, x2, y2);
        check_.SetScale(x1, y1, x2, y2);
    }
    void Clear() override {
        if (drawing) pixels.Clear();
    }
    void Point(float x, float y, Rgb colour) override { Marks().Point(x, y, colour); }
    void Line(float x1, float y1, float x2, float y2, Rgb colour) override {
        Marks().Line(x1, y1, x2, y2, colour);
    }
    void Circle(float x, float y, float radius, Rgb colour) override {
        Marks().Circle(x, y, radius, colour);
    }

    PixelSurface pixels;
    bool drawing = true;

  private:
    Surface& Marks() { return drawing ? static_cast<Surface&>(pixels) : check_; }
    CheckingSurface check_;
};

class PagePanel : public BatchPanel {
  public:
    Surface& Picture1() override { return plane; }
    Surface& Picture2() override { return chart; }
    void SetDrawing(bool drawing) { plane.drawing = chart.drawing = drawing; }
    PageSurface plane{kPicture1Pixels};
    PageSurface chart{kPicture2Pixels};
};

// UTF-8 by the standard's rules: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const int extra = b < 0x80                 ? 0
                          : b >= 0xC2 && b <= 0xDF ? 1
                          : b >= 0xE0 && b <= 0xEF ? 2
                          : b >= 0xF0 && b <= 0xF4 ? 3
                                                   : -1;
        if (extra < 0 || bytes.size() - i <= static_cast<std::size_t>(extra)) return false;
        std::uint32_t code = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            code = code << 6 | (c & 0x3F);
        }
        constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// A name as a message quotes it: control characters as '?', cut after 40 UTF-16 units.
std::string Quoted(std::string_view name) {
    std::string q;
    int units = 0;
    for (std::size_t i = 0; i < name.size();) {
        const auto b = static_cast<unsigned char>(name[i]);
        const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        units += length == 4 ? 2 : 1;
        if (units > 40) {
            q += "…";
            break;
        }
        if (b < 0x20 || b == 0x7F)
            q += '?';
        else
            q.append(name.substr(i, length));
        i += length;
    }
    return "«" + q + "»";
}

constexpr const char* kLogPath = "/Velmot.dat";

class PageExperiment {
  public:
    PageExperiment(const std::string& decimal, const std::string& group)
        : log_(kLogPath), experiment_(panel_, log_), record_(kRecordBlocks) {
        // As the window is made: its locale, the Coulomb law greyed, then its load.
        panel_.SetLocale(NumberLocale{decimal, group});
        panel_.SetEnabled(Option10, false);
        experiment_.Load();
        experiment_.SetObserver(&record_);
    }

    // A set-up file's bytes, applied as «Открыть установку…» applies them; false when it did
    // not load (its message is then among the messages).
    bool Load(const emscripten::val& bytes, const std::string& fileName) {
        // The file's bytes as they are (a Uint8Array): a JavaScript string would have made
        // UTF-8 of bytes that are not. One byte past the largest set-up tells a file too large
        // without copying it whole (a wrong file of a gigabyte, a byte at a time, had held the
        // page for minutes or run it out of memory).
        const std::size_t length = bytes["length"].as<std::size_t>();
        std::string raw(std::min(length, kMaxSetupFileBytes + 1), '\0');
        emscripten::val(
            emscripten::typed_memory_view(raw.size(), reinterpret_cast<std::uint8_t*>(raw.data())))
            .call<void>("set", bytes.call<emscripten::val>("subarray", 0, raw.size()));
        reading_ = ParseSetupText(raw, {IsUtf8, Quoted});
        return LoadSetup(reading_, fileName, panel_, experiment_);
    }
    std::string Note() const { return reading_.note; }
    // The set-up file of the window as it stands, with the note of the set-up last opened, as
    // «Сохранить установку…» writes it; "" and the window's message where a box holds a text
    // that Open would refuse.
    std::string Capture(const std::string& fileName) {
        const Setup setup = CaptureSetup(panel_);
        if (const std::optional<std::string> fault = UnsavableText(setup)) {
            panel_.ShowMessage(FillMessage(kSetupNotSaved, {fileName, *fault}));
            return {};
        }
        std::string bytes = FormatSetup(setup);
        if (!reading_.note.empty()) {
            std::string lines;
            for (std::size_t at = 0; at <= reading_.note.size();) {
                const std::size_t end =
                    std::min(reading_.note.find('\n', at), reading_.note.size());
                lines += "; " + reading_.note.substr(at, end - at) + "\n";
                at = end + 1;
            }
            bytes.insert(bytes.find('\n') + 1, lines);
        }
        return bytes;
    }

    void Command(int n) { experiment_.Command(n); }
    void Select(int option) {
        panel_.Select(static_cast<Option>(option));
        if (option == Option1) experiment_.Option1Click();
        if (option == Option2) experiment_.Option2Click();
    }
    bool Selected(int option) const { return panel_.Selected(static_cast<Option>(option)); }
    bool Enabled(int option) const { return panel_.Enabled(static_cast<Option>(option)); }
    void SetTicked(int check, bool ticked) { panel_.SetTicked(static_cast<Check>(check), ticked); }
    bool Ticked(int check) const { return panel_.Ticked(static_cast<Check>(check)); }
    std::string Text(int box) const { return panel_.Text(static_cast<Box>(box)); }
    void SetText(int box, const std::string& text) { panel_.SetText(static_cast<Box>(box), text); }

    // Up to n ticks of the timer while it runs; stops at the first message, which the page
    // shows before it goes on. Returns the ticks taken.
    int Ticks(int n) {
        int taken = 0;
        while (taken < n && panel_.timerEnabled && panel_.messages.empty()) {
            experiment_.Tick();
            ++taken;
        }
        return taken;
    }
    void SetDrawing(bool drawing) { panel_.SetDrawing(drawing); }
    bool TimerEnabled() const { return panel_.timerEnabled; }
    int TimerInterval() const { return panel_.timerInterval; }
    // The messages shown since the last call, one after the other, in order.
    std::vector<std::string> TakeMessages() {
        std::vector<std::string> messages;
        messages.swap(panel_.messages);
        return messages;
    }

    std::uintptr_t Pixels(int picture) const {
        return picture == 1 ? panel_.plane.pixels.Pixels() : panel_.chart.pixels.Pixels();
    }
    bool TakeChanged(int picture) {
        return picture == 1 ? panel_.plane.pixels.TakeChanged() : panel_.chart.pixels.TakeChanged();
    }

    // The plots window's curve of y against x over the run's display steps, thinned to a chart
    // of width x height pixels: x0, y0, x1, y1, ... (empty before the first Start).
    std::vector<double> Plot(const std::string& x, const std::string& y, int width, int height) {
        const auto qx = QuantityByKey(x), qy = QuantityByKey(y);
        std::vector<double> flat;
        if (!qx || !qy || !record_.started()) return flat;
        plot_.Choose({*qx, {*qy}});
        plot_.Follow(record_);
        const ValueRange rx = plot_.range(0, false), ry = plot_.range(1, false);
        if (!rx.valid || !ry.valid) return flat;
        const PixelFrame frame{rx.lo, rx.hi, ry.lo, ry.hi, width, height};
        std::vector<PlotPoint> points;
        ThinSeries(plot_.xs(), plot_.ys(0), frame, plot_.monotonicX(), points);
        for (const PlotPoint& p : points) flat.insert(flat.end(), {p.x, p.y});
        return flat;
    }
    // The window's «Экспорт данных в CSV…» of the run, dated as given; nothing before a Start.
    std::string Csv(const std::string& date) const {
        std::string csv;
        if (!record_.started()) return csv;
        record_.WriteCsv(kVersion, date, [&csv](std::string_view piece) {
            csv.append(piece);
            return true;
        });
        return csv;
    }

  private:
    // 64 blocks of rows: the last 262 144 display steps, 36 MiB when full.
    static constexpr std::size_t kRecordBlocks = 64;

    PagePanel panel_;
    RunLog log_;
    Experiment experiment_;
    RunRecord record_;
    PlotData plot_;
    SetupReading reading_;
};

// The controls the page lays out, with their Russian captions: one line each, the kind, the
// number, the caption, separated by tabs (options carry their frame's number after theirs).
std::string ControlTable() {
    std::ostringstream t;
    for (const OptionFrame& f : OptionFrames()) {
        t << "Frame\t" << f.number << '\t' << f.caption << '\n';
        for (Option o : f.options)
            t << "Option\t" << int(o) << '\t' << OptionRowOf(o).caption << '\t' << f.number << '\n';
    }
    for (const CheckRow& c : CheckRows())
        t << "Check\t" << int(c.check) << '\t' << c.caption << '\n';
    for (const ButtonRow& b : ButtonRows())
        t << "Command\t" << b.number << '\t' << b.caption << '\n';
    for (const BoxRow& b : BoxRows())
        t << "Text\t" << int(b.box) << '\t' << controls::BoxName(b) << '\t' << (b.labelled ? 1 : 0)
          << '\t' << (IsInput(b) ? 1 : 0) << '\n';
    return t.str();
}

// The help text's paragraphs, each a source text of its own for the translation.
std::vector<std::string> HelpParagraphList() {
    const auto paragraphs = HelpParagraphs();
    return {paragraphs.begin(), paragraphs.end()};
}

// The templates the module's messages are made from ("Установка «%1» не загружена: %2"), in the
// order the window matches a message against them to translate it.
std::vector<std::string> MessageTemplateList() {
    const std::vector<const char*> order = MessageTemplates::InMatchOrder();
    return {order.begin(), order.end()};
}

// Whether a note names a window beside the main one, which the page has not.
bool NoteNamesAView(const std::string& note) { return NamesAView(note); }

// The quantities of the plots, one a line: the key, the unit (a Russian source text), whether
// only a run in two coordinates records it.
std::string QuantityTable() {
    std::ostringstream t;
    for (const QuantityInfo& q : Quantities())
        t << q.key << '\t' << q.unit << '\t' << (q.twoOnly ? 1 : 0) << '\n';
    return t.str();
}

}  // namespace
}  // namespace velmot

EMSCRIPTEN_BINDINGS(velmot) {
    using namespace emscripten;
    using velmot::PageExperiment;
    register_vector<std::string>("StringList");
    register_vector<double>("NumberList");
    class_<PageExperiment>("Experiment")
        .constructor<std::string, std::string>()
        .function("load", &PageExperiment::Load)
        .function("note", &PageExperiment::Note)
        .function("capture", &PageExperiment::Capture)
        .function("command", &PageExperiment::Command)
        .function("select", &PageExperiment::Select)
        .function("selected", &PageExperiment::Selected)
        .function("enabled", &PageExperiment::Enabled)
        .function("setTicked", &PageExperiment::SetTicked)
        .function("ticked", &PageExperiment::Ticked)
        .function("text", &PageExperiment::Text)
        .function("setText", &PageExperiment::SetText)
        .function("ticks", &PageExperiment::Ticks)
        .function("setDrawing", &PageExperiment::SetDrawing)
        .function("timerEnabled", &PageExperiment::TimerEnabled)
        .function("timerInterval", &PageExperiment::TimerInterval)
        .function("takeMessages", &PageExperiment::TakeMessages)
        .function("pixels", &PageExperiment::Pixels)
        .function("takeChanged", &PageExperiment::TakeChanged)
        .function("plot", &PageExperiment::Plot)
        .function("csv", &PageExperiment::Csv);
    function("quantityTable", &velmot::QuantityTable);
    function("controlTable", &velmot::ControlTable);
    function("helpParagraphs", &velmot::HelpParagraphList);
    function("messageTemplates", &velmot::MessageTemplateList);
    function("noteNamesAView", &velmot::NoteNamesAView);
}
