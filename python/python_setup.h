#pragma once
// The set-up as Python holds it, and the errors the module raises.
#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "setup/setup.h"

namespace velmot::python {

// A set-up file's set-up and note, with the file it was read from (empty for one made from
// keys), so that the comparison's command can name it.
struct PySetup {
    Setup setup;
    std::string note;
    std::string path;
};

// The exception classes of the package (velmot.SetupError, velmot.RunError), handed over when
// it is imported.
void SetErrorClasses(pybind11::object setupError, pybind11::object runError);
// Raises velmot.SetupError(message, step, run) or velmot.RunError(message, step, run).
[[noreturn]] void RaiseSetupError(const std::string& message, std::uint64_t step = 0,
                                  pybind11::object run = pybind11::none());
[[noreturn]] void RaiseRunError(const std::string& message, std::uint64_t step,
                                pybind11::object run);

// A message of the program in the interface's language, on one line, as the command line says
// it (its quotation marks, '…' in English).
std::string SaidMessage(std::string_view message);

// Text whose bytes may hold a file's name that is no UTF-8 (a message naming it, a set-up's
// path), as Python's own names keep such bytes: UTF-8 with "surrogateescape".
pybind11::str NameText(std::string_view bytes);

// ValueError with the message, its bytes as NameText keeps them (an argument quoted as given).
[[noreturn]] void RaiseValueError(std::string_view message);
// The interface's language: "ru" (the program's own texts) or "en".
void SetLanguage(const std::string& language);
std::string Language();

// The set-up a file holds, or velmot.SetupError with the window's message naming the file.
PySetup ReadSetup(const std::string& path);
// The set-up that a set-up file's text holds; `name` names it in the message of a fault.
PySetup ParseSetupText(std::string_view text, const std::string& name);
// The set-up of keys and their values, as a file of one Name=value line each after the section
// line holds them; a line break in a key or value, which would make a line of its own there, is
// refused as the control character it is.
PySetup SetupOfKeys(const std::vector<std::pair<std::string, std::string>>& keys,
                    const std::string& name);
// The text of its file, with the note after the first line, as the window saves it.
std::string SetupFileText(const PySetup& setup);
// Writes it; velmot.SetupError with the window's message when the file cannot be written.
void WriteSetup(const PySetup& setup, const std::string& path);

// The set-up key of a key or a box's short name ("h", "NC", "k", "V0"…), or none.
std::optional<std::string> SetupKey(std::string_view name);
// The short names, each with its key, in the order of the boxes.
std::vector<std::pair<std::string, std::string>> ShortNames();
// The value of a key in the set-up as its file holds it; none when the set-up leaves it out.
std::optional<std::string> SetupValue(const PySetup& setup, const std::string& key);
// The keys the set-up holds, in the order its file lists them.
std::vector<std::string> SetupKeys(const PySetup& setup);

}  // namespace velmot::python
