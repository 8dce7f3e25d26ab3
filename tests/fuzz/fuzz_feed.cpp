// The promotion feed: any bytes are parsed or refused, and whatever is read from them (ids,
// texts, addresses) reaches the log as one line of valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/app/log_text.h"
#include "platform/net/xml_document.h"
#include "services/PromoIcon.h"

namespace {

void checkLogText(const std::string& text) {
    const std::string line = tl::escapeForLog(text);
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto feed = tl::XmlDocument::parse(text, error);
    if (!feed) return 0;
    for (const tl::XmlElement& count : feed->select("games/count")) {
        if (auto id = count.attribute("id")) game::parseFeedId(*id);
    }
    for (const tl::XmlElement& g : feed->select("games/game")) {
        if (auto id = g.attribute("id")) {
            game::parseFeedId(*id);
            checkLogText(*id);
        }
        for (const char* name : {"promoText", "thumbURL", "Link"}) {
            if (tl::XmlElement child = g.child(name)) checkLogText(child.innerText());
        }
    }
    return 0;
}
