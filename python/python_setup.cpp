/*
 * Makes, reads and writes set-ups for Python, and turns the program's faults into Python
 * exceptions in the chosen language. Text from a file, a string or a list of keys is parsed by the
 * program's own set-up code, and a failed parse passes through SaidMessage to Raise. Keys and
 * values are read back from the formatted file text, so Python sees what a saved file would hold.
 * The language and the two exception classes are shared by the whole process; the classes must be
 * set before anything raises them.
 */
#include "python_setup.h"

#include <QCoreApplication>
#include <QTranslator>
#include <clocale>
#include <map>
#include <memory>

#include "batch/batch_run.h"
#include "core/controls.h"
#include "core/messages.h"
#include "files/replace_file.h"
#include "module_text.h"
#include "setup/message_text.h"
#include "setup/setup_file.h"
#include "setup/setup_messages.h"
#include "sweep/sweep_table.h"

namespace py = pybind11;

namespace velmot::python {
namespace {

py::object& SetupErrorClass() {
    static py::object* error = new py::object();  // never destroyed: Python may be gone by then
    return *error;
}
py::object& RunErrorClass() {
    static py::object* error = new py::object();
    return *error;
}

// The class is called with message, step and run in that order, so its constructor must accept all
// three. The exception is first set as Python's pending error, which error_already_set then takes
// up; the caller must hold the GIL.
[[noreturn]] void Raise(const py::object& type, const std::string& message, std::uint64_t step,
                        py::object run) {
    const py::object error = type(NameText(message), step, std::move(run));
    PyErr_SetObject(type.ptr(), error.ptr());
    throw py::error_already_set();
}

std::string& LanguageCode() {
    static std::string language = "ru";
    return language;
}

// Translations are looked up through the application object, which QtCore keeps for the whole
// process; it is made only for a language other than the program's own. Making it sets the C
// library's locale from the environment, which Python's own settings are put back over.
void InstallTranslation(const std::string& language) {
    static std::unique_ptr<QTranslator> installed;
    if (QCoreApplication::instance() == nullptr) {
        if (language == "ru") return;
        // Copied into a string, since the next setlocale call may overwrite what the returned
        // pointer refers to.
        const std::string saved = std::setlocale(LC_ALL, nullptr);
        // QCoreApplication keeps references to argc and argv for as long as it lives, so these are
        // static.
        static int argc = 1;
        static char name[] = "velmot";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);  // kept for the life of the process
        std::setlocale(LC_ALL, saved.c_str());
    }
    // The old translator goes before the early return below, so that going back to "ru" leaves
    // none installed and the source texts show again.
    if (installed) QCoreApplication::removeTranslator(installed.get());
    installed.reset();
    if (language == "ru") return;
    auto translator = std::make_unique<QTranslator>();
    // Built in (python/CMakeLists.txt); a build without it has no such language.
    if (!translator->load(QString::fromStdString(":/i18n/velmot_" + language + ".qm")))
        throw py::value_error(ModuleText(kNoLanguage, {language}));
    QCoreApplication::installTranslator(translator.get());
    // Qt does not take ownership of an installed translator; this pointer keeps it alive until the
    // next change.
    installed = std::move(translator);
}

// The short name of a box: its caption up to the first character that is no Latin letter or
// digit ("V0, м/с=" is V0, "NC=" NC), when that begins with a letter and no other box read at
// Start or at every step has it; the step box, whose caption is a word, is h as in its formulas.
std::vector<std::pair<std::string, std::string>> MakeShortNames() {
    // Whether a name is unique is known only after all boxes are seen, so they are gathered first.
    // The map sorts by name; order keeps the boxes' own sequence.
    std::map<std::string, std::vector<std::string>> byName;
    std::vector<std::string> order;
    for (const SetupBox& row : SetupBoxes()) {
        if (row.read != BoxRead::AtStart && row.read != BoxRead::EveryStep) continue;
        std::string name;
        for (const char* c = row.caption; *c != 0; ++c) {
            const bool letter = (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z');
            if (!letter && !(*c >= '0' && *c <= '9')) break;
            name += *c;
        }
        const std::string key = "Text" + std::to_string(int(row.box));
        // Set before the test for an empty name, which a caption in Cyrillic would fail. It still
        // counts as a candidate: another box named h would cost both their short name.
        if (row.box == Text18) name = "h";
        if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) continue;
        // A name enters order only at its first box. If two boxes give the same name, it stands
        // there once, has two keys and is dropped below.
        if (byName[name].empty()) order.push_back(name);
        byName[name].push_back(key);
    }
    std::vector<std::pair<std::string, std::string>> names;
    for (const std::string& name : order)
        if (byName[name].size() == 1) names.emplace_back(name, byName[name][0]);
    return names;
}

// Every Key=value line of the set-up's file, in its order.
std::vector<std::pair<std::string, std::string>> SetupLines(const Setup& setup) {
    std::vector<std::pair<std::string, std::string>> lines;
    const std::string text = FormatSetup(setup);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + at, end - at);
        // Moved on before the line is examined, so that a skipped line cannot be read again
        // forever.
        at = end + 1;
        // The first '=' divides the line, so a value may contain more of them: "Text13=0.5" splits
        // at 6 into "Text13" and "0.5".
        const std::size_t equals = line.find('=');
        if (line.empty() || line[0] == ';' || line[0] == '[' || equals == line.npos) continue;
        lines.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    return lines;
}

}  // namespace

// A byte that is not valid UTF-8 becomes a lone surrogate, 0xFF for instance U+DCFF, and encoding
// with the same handler gives the byte back.
py::str NameText(std::string_view bytes) {
    return py::reinterpret_steal<py::str>(PyUnicode_DecodeUTF8(
        bytes.data(), static_cast<Py_ssize_t>(bytes.size()), "surrogateescape"));
}

void RaiseValueError(std::string_view message) {
    PyErr_SetObject(PyExc_ValueError, NameText(message).ptr());
    throw py::error_already_set();
}

void SetErrorClasses(py::object setupError, py::object runError) {
    SetupErrorClass() = std::move(setupError);
    RunErrorClass() = std::move(runError);
}

void RaiseSetupError(const std::string& message, std::uint64_t step, py::object run) {
    Raise(SetupErrorClass(), message, step, std::move(run));
}

void RaiseRunError(const std::string& message, std::uint64_t step, py::object run) {
    Raise(RunErrorClass(), message, step, std::move(run));
}

std::string SaidMessage(std::string_view message) {
    // OneLine is applied last, so the translation gets the message as the program made it.
    if (LanguageCode() == "ru") return OneLine(message);
    return OneLine(CommandLineMessage(message));
}

void SetLanguage(const std::string& language) {
    if (language != "ru" && language != "en")
        throw py::value_error(ModuleText(kNoLanguage, {language}));
    InstallTranslation(language);
    // Changed last: if InstallTranslation throws, Language() still gives the earlier code.
    LanguageCode() = language;
}

std::string Language() {
    return LanguageCode();
}

PySetup ReadSetup(const std::string& path) {
    const SetupReading reading = ReadSetupFile(path);
    if (!reading.ok()) RaiseSetupError(SaidMessage(reading.error->Message(OneLineName(path))));
    return {reading.setup, reading.note, path};
}

PySetup ParseSetupText(std::string_view text, const std::string& name) {
    const SetupReading reading = ParseSetup(text);
    if (!reading.ok()) RaiseSetupError(SaidMessage(reading.error->Message(name)));
    // The path stays empty, and RunSetup then calls the set-up "Setup"; name serves only the error
    // message.
    return {reading.setup, reading.note, {}};
}

PySetup SetupOfKeys(const std::vector<std::pair<std::string, std::string>>& keys,
                    const std::string& name) {
    std::string text = "[Velmot]\n";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto& [key, value] = keys[i];
        const int line = static_cast<int>(i) + 2;
        // A line break in a key or value would start a line of its own and shift the later
        // numbers; an '=' in a key would move the point where its value begins.
        if (key.find_first_of("\r\n=") != std::string::npos)
            RaiseSetupError(SaidMessage(
                SetupError{line, FillMessage(kSetupUnknownKey, {"«" + OneLineName(key) + "»"})}
                    .Message(name)));
        if (value.find_first_of("\r\n") != std::string::npos)
            RaiseSetupError(SaidMessage(
                SetupError{line, FillMessage(kSetupControlCharacter, {key})}.Message(name)));
        text += key + "=" + value + "\n";
    }
    return ParseSetupText(text, name);
}

std::string SetupFileText(const PySetup& setup) {
    std::string bytes = FormatSetup(setup.setup);
    if (!setup.note.empty()) {
        std::string lines;
        // With <= a note ending in a line break keeps its last, empty line: "a\n" gives "; a" and
        // then "; ".
        for (std::size_t at = 0; at <= setup.note.size();) {
            std::size_t end = setup.note.find('\n', at);
            if (end == std::string::npos) end = setup.note.size();
            lines += "; " + setup.note.substr(at, end - at) + "\n";
            at = end + 1;
        }
        // The note goes right after the first line of the formatted text.
        bytes.insert(bytes.find('\n') + 1, lines);
    }
    return bytes;
}

void WriteSetup(const PySetup& setup, const std::string& path) {
    // Asked before writing, so a set-up that cannot be saved leaves the file at path untouched.
    if (const std::optional<std::string> fault = UnsavableText(setup.setup))
        RaiseSetupError(SaidMessage(FillMessage(kSetupNotSaved, {OneLineName(path), *fault})));
    if (!WriteFileAtomically(path, SetupFileText(setup)))
        RaiseSetupError(SaidMessage(WriteFailedMessage(OneLineName(path))));
}

std::vector<std::pair<std::string, std::string>> ShortNames() {
    static const auto names = MakeShortNames();
    return names;
}

std::optional<std::string> SetupKey(std::string_view name) {
    // A full key wins over a short name of the same spelling.
    if (IsSetupKey(name)) return std::string(name);
    for (const auto& [shortName, key] : ShortNames())
        if (shortName == name) return key;
    return std::nullopt;
}

std::optional<std::string> SetupValue(const PySetup& setup, const std::string& key) {
    // A key with an empty value gives an empty string, and only a key without a line gives
    // nothing.
    for (auto& [name, value] : SetupLines(setup.setup))
        if (name == key) return value;
    return std::nullopt;
}

std::vector<std::string> SetupKeys(const PySetup& setup) {
    std::vector<std::string> keys;
    for (auto& line : SetupLines(setup.setup)) keys.push_back(line.first);
    return keys;
}

}  // namespace velmot::python
