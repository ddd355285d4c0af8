#pragma once
#include <QString>
#include <vector>

namespace velmot {

// A ready-made experiment: a set-up file shipped with the program, titled by its first line.
struct ExampleFile {
    QString path;
    QString title;
};

// The *.velmot files of the folder, by file name; a file whose first line is no comment is
// titled by its name. A name that is not of a regular file (a FIFO, a device) is left out.
std::vector<ExampleFile> ListExamples(const QString& folder);

}  // namespace velmot
