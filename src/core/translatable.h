#pragma once

// Marks a text a person reads, written in Russian, for translation: lupdate collects it under
// its context, and the Qt side shows QCoreApplication::translate(context, text). The plain
// modules have no Qt, so the marker is defined here exactly as Qt defines it.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
