#pragma once
// The files module's message: a write that failed.
#include "core/messages.h"
#include "core/translatable.h"

namespace velmot {

// A file the program could not write: %1 its name.
inline constexpr char kWriteFailedMessage[] =
    QT_TRANSLATE_NOOP("Messages", "Не удалось записать файл «%1».");

// The files module's messages with parts, for the window to find again.
inline constexpr const char* kFileTemplates[] = {
    kWriteFailedMessage,
};
inline const MessageTemplates kFileTemplatesJoined{kFileTemplates};

}  // namespace velmot
