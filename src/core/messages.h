#pragma once

namespace velmot {

// The messages of the handlers, exactly as the window shows them.
inline constexpr char kInputMessage[] = "Введите правильно данные";  // Start, the calculator
inline constexpr char kSolveMessage[] = "Ошибка решения уравнений";
inline constexpr char kDisplayMessage[] =
    "                Несовместимость параметров\r\n"
    "Быстрее всего получились слишком большие ускорения\r\n"
    "    и следоватедьно скорости и координаты, что при\r\n"
    "заданных масштабах не позволяет вывести их на зкран";
inline constexpr char kFileMessage[] = "Ошибка записи в файл";

}  // namespace velmot
