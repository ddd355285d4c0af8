#pragma once
#include <QCoreApplication>
#include <QString>

#include "core/translatable.h"

namespace velmot {

// The file dialogs' filters a person reads, the same in every window: translated under the one
// context kFilterContext.
inline constexpr char kFilterContext[] = "FileFilter";
inline constexpr char kSetupFilesFilter[] =
    QT_TRANSLATE_NOOP("FileFilter", "Установки Velmot (*.velmot)");
inline constexpr char kAllFilesFilter[] = QT_TRANSLATE_NOOP("FileFilter", "Все файлы (*)");

// A file dialog's filters: the files of one kind ("PNG (*.png)"), then every file.
inline QString DialogFilter(const QString& kind) {
    return kind + ";;" + QCoreApplication::translate(kFilterContext, kAllFilesFilter);
}
// The filters of a dialog that opens or saves a set-up.
inline QString SetupDialogFilter() {
    return DialogFilter(QCoreApplication::translate(kFilterContext, kSetupFilesFilter));
}

}  // namespace velmot
