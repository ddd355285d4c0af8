/*
 * Fills numbered templates with their parts, and ranks the joined templates for tracing a finished
 * message back to its own. All flattens the linked list of module tables; InMatchOrder measures
 * each template's fixed text with PinsOf and sorts by it.
 */
#include "core/messages.h"

#include <algorithm>

namespace velmot {

std::string FillMessage(std::string_view templ, std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::size_t i = 0; i < templ.size(); ++i) {
        const char c = templ[i];
        // A character below '1' wraps to a huge index, and a final '%' gets parts.size(), so both
        // fail the test below and are copied as text, as is "%3" with two parts.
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
    // The newest joined table comes first, so this order depends on initialisation order.
    for (const MessageTemplates* joined = first_; joined != nullptr; joined = joined->next_)
        all.insert(all.end(), joined->templates_.begin(), joined->templates_.end());
    return all;
}

namespace {

// What a template pins of a message made from it, in characters: the text before its first
// part, after its last, and all its own text.
struct Pins {
    std::size_t head = 0, tail = 0, own = 0;
};

std::size_t Characters(std::string_view utf8) {
    std::size_t n = 0;
    // Skips UTF-8 continuation bytes, so a two-byte Cyrillic letter counts once.
    for (const unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

// "строка %1: %2" gives head 7, tail 0, own 9. Without a placeholder, head stays 0 and the whole
// text counts as tail.
Pins PinsOf(std::string_view t) {
    Pins p;
    std::size_t from = 0;
    bool first = true;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != '%' || t[i + 1] < '1' || t[i + 1] > '9') continue;
        if (first) p.head = Characters(t.substr(0, i));
        first = false;
        p.own += Characters(t.substr(from, i - from));
        from = i + 2;
        ++i;
    }
    p.tail = Characters(t.substr(from));
    p.own += p.tail;
    return p;
}

}  // namespace

std::vector<const char*> MessageTemplates::InMatchOrder() {
    struct Entry {
        const char* source;
        Pins pins;
    };
    std::vector<Entry> list;
    for (const char* source : All()) list.push_back({source, PinsOf(source)});
    std::sort(list.begin(), list.end(), [](const Entry& x, const Entry& y) {
        const Pins& a = x.pins;
        const Pins& b = y.pins;
        if (a.head != b.head) return a.head > b.head;
        if (a.tail != b.tail) return a.tail > b.tail;
        if (a.own != b.own) return a.own > b.own;
        // Compares the text, not the pointers, whose order could vary between builds.
        return std::string_view(x.source) < std::string_view(y.source);
    });
    std::vector<const char*> order;
    for (const Entry& e : list) order.push_back(e.source);
    return order;
}

}  // namespace velmot
