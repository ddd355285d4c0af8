#pragma once
#include "core/translatable.h"

namespace velmot {

// The file dialogs' filters a person reads, the same in every window: translated under the one
// context kFilterContext.
inline constexpr char kFilterContext[] = "FileFilter";
inline constexpr char kSetupFilesFilter[] =
    QT_TRANSLATE_NOOP("FileFilter", "Установки Velmot (*.velmot)");
inline constexpr char kAllFilesFilter[] = QT_TRANSLATE_NOOP("FileFilter", "Все файлы (*)");

}  // namespace velmot
