#pragma once
#include <string>

namespace velmot {

// The date and time an export gives for itself: now, local time in ISO 8601 with its offset
// from UTC ("2026-12-23T17:05:00+01:00").
std::string ExportDate();

}  // namespace velmot
