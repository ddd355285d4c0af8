#include "core/messages.h"

namespace velmot {

std::string FillMessage(std::string_view templ, std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::size_t i = 0; i < templ.size(); ++i) {
        const char c = templ[i];
        const std::size_t n = i + 1 < templ.size() ? std::size_t(templ[i + 1] - '1') : parts.size();
        if (c == '%' && n < parts.size()) {
            out += parts.begin()[n];
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<const char*> MessageTemplates::All() {
    std::vector<const char*> all;
    for (const MessageTemplates* joined = first_; joined != nullptr; joined = joined->next_)
        all.insert(all.end(), joined->templates_.begin(), joined->templates_.end());
    return all;
}

}  // namespace velmot
