#include "setup/examples.h"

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
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly)) {
            const QString first = QString::fromUtf8(file.readLine(4096)).trimmed();
            if (first.startsWith(QLatin1String("; ")) && first.size() > 2)
                example.title = first.mid(2);
        }
        examples.push_back(example);
    }
    return examples;
}

}  // namespace velmot
