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

// A set-up's title or note in the interface's language. The texts stay in the files, in Russian;
// scripts/translations.sh gathers the shipped examples' comment lines for the translation, one
// text a line (context "Example"), so a title and the note's first line share theirs. A line
// without a translation (a user's own set-up) shows as written.
QString ExampleText(const QString& text);

}  // namespace velmot
