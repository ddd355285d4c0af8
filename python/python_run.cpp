#include "python_run.h"

#include <unistd.h>

#include <pybind11/numpy.h>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "batch/batch_run.h"
#include "core/run_observer.h"
#include "files/regular_file.h"
#include "module_text.h"
#include "plots/quantities.h"
#include "runlog/run_csv.h"
#include "setup/user_locale.h"
#include "temporary_folder.h"

namespace py = pybind11;

namespace velmot::python {
namespace {

// The display rows of a run that would take more than the machine's memory, found when it
// starts, before it keeps a row or writes its log's head.
struct RowsOverMemory {
    std::uint64_t rows, bytes, memory;
};

// The machine's memory in bytes; the largest count when it cannot be told.
std::uint64_t PhysicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

// The CSV's columns of a run, kept as doubles: the rows of its display steps, as the CSV
// writes them, with dE/E0 not a number where the CSV leaves its cell empty.
class ColumnRecorder : public RunObserver {
  public:
    explicit ColumnRecorder(std::uint64_t steps) : steps_(steps) {}

    void RunStarted(const RunState& s, Panel& panel) override {
        head_ = TakeRunHead(s, panel);
        fields_ = CsvColumns(head_.twoCoordinates);
        columns_.assign(fields_.size() + 1, {});
        // Room for every display step of the run made at once, so that the arrays are their
        // own size and no row moves the ones before it; beyond a few hundred megabytes a
        // column grows as it needs.
        const std::uint64_t rows = steps_ / static_cast<std::uint64_t>(std::max<int>(s.NC, 1));
        // A run whose rows could never be held is refused before it starts rather than left to
        // run the machine out of memory.
        const std::uint64_t rowBytes = columns_.size() * sizeof(double);
        const std::uint64_t memory = PhysicalMemory();
        if (rows > memory / rowBytes)
            throw RowsOverMemory{rows, std::min(rows, UINT64_MAX / rowBytes) * rowBytes, memory};
        constexpr std::uint64_t kMostReserved = std::uint64_t(1) << 25;
        for (std::vector<double>& column : columns_)
            column.reserve(static_cast<std::size_t>(std::min(rows + 1, kMostReserved)));
    }

    void DisplayStepShown(const RunState& s, const Panel&) override {
        const RunRow row = TakeRow(s, head_.twoCoordinates);
        for (std::size_t i = 0; i < fields_.size(); ++i) columns_[i].push_back(row[fields_[i]]);
        double ratio = 0;
        columns_.back().push_back(
            CsvRatio(head_, row, ratio) ? ratio : std::numeric_limits<double>::quiet_NaN());
    }

    const RunHead& head() const { return head_; }

    // The columns under their CSV names; each array takes its column's memory over.
    py::dict Columns() {
        py::dict columns;
        for (std::size_t i = 0; i <= fields_.size(); ++i) {
            auto* column = new std::vector<double>(std::move(columns_[i]));
            if (column->capacity() > column->size() + column->size() / 16) column->shrink_to_fit();
            py::capsule owner(column, [](void* p) { delete static_cast<std::vector<double>*>(p); });
            const char* name = i < fields_.size() ? CsvColumnName(fields_[i]) : "dE/E0";
            columns[name] = py::array_t<double>(static_cast<py::ssize_t>(column->size()),
                                                column->data(), owner);
        }
        return columns;
    }

  private:
    std::uint64_t steps_;
    RunHead head_;
    std::span<const RowField> fields_ = CsvColumns(false);
    std::vector<std::vector<double>> columns_ = std::vector<std::vector<double>>(13);
};

// The log of a run that asks for none: a file in a folder of its own, both gone afterwards.
class LogFile {
  public:
    explicit LogFile(const std::optional<std::string>& path) {
        if (path) {
            path_ = *path;
            std::error_code error;
            const auto size = std::filesystem::file_size(path_, error);
            offset_ = error ? 0 : size;
            return;
        }
        folder_.emplace();
        path_ = (std::filesystem::path(folder_->path()) / "Velmot.dat").string();
    }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    const std::string& path() const { return path_; }
    // What the run appended; nothing from a name that is no regular file (a folder, a FIFO,
    // /dev/full), which the run could not append to either and whose reading would wait, fail
    // or never end.
    std::string Written() const {
        bool notRegular = false;
        const int fd = OpenRegularFile(path_.c_str(), notRegular);
        if (fd < 0) return {};
        std::string bytes;
        char buffer[65536];
        for (off_t at = static_cast<off_t>(offset_);;) {
            const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(n));
            at += n;
        }
        ::close(fd);
        return bytes;
    }

  private:
    std::string path_;
    std::optional<TemporaryFolder> folder_;
    std::uintmax_t offset_ = 0;
};

py::dict Boxes(const BatchRun& run) {
    py::dict boxes;
    const std::string lines = run.BoxLines();
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = lines.find('\n', at);
        const std::size_t equals = lines.find('=', at);
        boxes[py::str(lines.substr(at, equals - at))] =
            py::str(lines.substr(equals + 1, end - equals - 1));
        at = end + 1;
    }
    return boxes;
}

// The steps in stretches of about kStretch, the GIL released during each; between them a
// signal (Ctrl+C) raises its exception, so that a run ends within a stretch of it.
void TakeSteps(BatchRun& run, std::uint64_t steps) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kStretch = std::chrono::milliseconds(10);
    std::uint64_t stretch = 64;
    for (std::uint64_t left = steps; left > 0 && run.running();) {
        const std::uint64_t n = std::min(stretch, left);
        const auto began = Clock::now();
        {
            py::gil_scoped_release release;
            run.Steps(n);
        }
        left -= n;
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
        const auto took = Clock::now() - began;
        if (took < kStretch / 2 && stretch < (std::uint64_t(1) << 40))
            stretch *= 2;
        else if (took > kStretch && stretch > 1)
            stretch /= 2;
    }
}

}  // namespace

PyRun RunSetup(const PySetup& setup, std::uint64_t steps, std::optional<int> every,
               const std::optional<std::string>& log) {
    if (every && (*every < 1 || *every > std::numeric_limits<std::int16_t>::max()))
        throw py::value_error(ModuleText(kEveryRange));
    SetupReading reading;
    reading.setup = setup.setup;
    if (every) reading.setup.texts[Text15] = std::to_string(*every);
    reading.note = setup.note;
    const std::string name = setup.path.empty() ? std::string("Setup") : setup.path;

    LogFile logFile(log);
    std::unique_ptr<BatchRun> run;
    ColumnRecorder recorder(steps);
    {
        py::gil_scoped_release release;
        run = std::make_unique<BatchRun>(logFile.path(), NumberLocaleOf(QLocale()));
    }
    if (!run->Load(reading, OneLineName(name)))
        RaiseSetupError(SaidMessage(run->messages().front().text));
    run->experiment().SetObserver(&recorder);
    try {
        py::gil_scoped_release release;
        run->Start();
    } catch (const RowsOverMemory& over) {
        constexpr std::uint64_t kMegabyte = 1 << 20;
        throw py::value_error(ModuleText(
            kRowsOverMemory, {std::to_string(over.rows), std::to_string(over.bytes / kMegabyte),
                              std::to_string(over.memory / kMegabyte)}));
    }
    const bool started = run->running();
    TakeSteps(*run, steps);

    PyRun result;
    result.columns = recorder.Columns();
    result.boxes = Boxes(*run);
    result.log = py::bytes(logFile.Written());
    for (const StepMessage& message : run->messages())
        result.messages.append(py::make_tuple(message.step, SaidMessage(message.text)));
    result.status = run->messages().empty() ? 0 : 1;
    result.head = recorder.head();
    result.steps = run->step();
    if (!started || !run->messages().empty()) {
        const StepMessage& first = run->messages().front();
        py::object partial = py::cast(std::move(result));
        if (!started) RaiseSetupError(SaidMessage(first.text), first.step, partial);
        RaiseRunError(SaidMessage(first.text), first.step, partial);
    }
    return result;
}

std::optional<py::array_t<double>> QuantityColumn(const PyRun& run, const std::string& key) {
    const QuantityInfo* info = nullptr;
    for (const QuantityInfo& q : Quantities())
        if (key == q.key) info = &q;
    if (info == nullptr || info->field >= 0 || !Recorded(info->id, run.head.twoCoordinates))
        return std::nullopt;
    // The record's fields the CSV keeps, each from its column.
    std::vector<std::pair<RowField, py::array_t<double>>> fields;
    for (const RowField field : CsvColumns(run.head.twoCoordinates)) {
        const char* name = CsvColumnName(field);
        if (!run.columns.contains(name)) return std::nullopt;
        fields.emplace_back(field, run.columns[name].cast<py::array_t<double>>());
    }
    const py::ssize_t rows = fields.empty() ? 0 : fields.front().second.size();
    py::array_t<double> values(rows);
    double* out = values.mutable_data();
    RunRow row{};
    for (py::ssize_t i = 0; i < rows; ++i) {
        for (const auto& [field, column] : fields) row[field] = column.data()[i];
        out[i] = Value(info->id, row, run.head);
    }
    return values;
}

}  // namespace velmot::python
