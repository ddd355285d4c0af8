#include "files/replace_file.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include "core/messages.h"

namespace velmot {

bool OpenForReplacing(QSaveFile& file) {
    const QFileInfo target(file.fileName());
    if (target.exists() && !target.isFile()) return false;
    return file.open(QIODevice::WriteOnly);
}

bool ReplaceFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!OpenForReplacing(file)) return false;
    if (!write(file)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    return ReplaceFile(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())),
                       [bytes](QIODevice& file) {
                           return file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                                  static_cast<qint64>(bytes.size());
                       });
}

std::string WriteFailedMessage(std::string_view fileName) {
    return FillMessage(kWriteFailedMessage, {fileName});
}

}  // namespace velmot
