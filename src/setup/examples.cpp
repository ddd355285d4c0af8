#include "setup/examples.h"

#include "files/regular_file.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmot {

std::vector<ExampleFile> ListExamples(const QString& folder) {
    std::vector<ExampleFile> examples;
    if (folder.isEmpty()) return examples;
    const QDir dir(folder);
    for (const QFileInfo& info :
         dir.entryInfoList({QStringLiteral("*.velmot")}, QDir::Files, QDir::Name)) {
        ExampleFile example{info.filePath(), info.completeBaseName()};
        // Opened without waiting and read only when it is a regular file: a FIFO or a device
        // among the examples would otherwise hold the window before it opens. Such a name is
        // no example.
        bool notRegular = false;
        const int fd = OpenRegularFile(QFile::encodeName(info.filePath()).constData(), notRegular);
        if (fd < 0) continue;
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            const QString first = QString::fromUtf8(file.readLine(4096)).trimmed();
            if (first.startsWith(QLatin1String("; ")) && first.size() > 2)
                example.title = first.mid(2);
        } else {
            ::close(fd);
        }
        examples.push_back(example);
    }
    return examples;
}

QString ExampleText(const QString& text) {
    QStringList lines = text.split('\n');
    for (QString& line : lines)
        line = QCoreApplication::translate("Example", line.toUtf8().constData());
    return lines.join('\n');
}

}  // namespace velmot
