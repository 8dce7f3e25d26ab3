/*
 * Parses XML with pugixml and finds elements by slash-separated paths. parse() builds the tree or
 * gives an error, and select() then walks it level by level from the document or from an element.
 * Elements are light handles into the tree, not copies, so the document must outlive them.
 */
#include "platform/net/xml_document.h"

namespace tl {

namespace {

// Each path step replaces the current level with its matching children: "item/title" over two
// items with one and two titles gives three elements, in document order.
std::vector<XmlElement> selectFrom(pugi::xml_node start, std::string_view path) {
    std::vector<pugi::xml_node> level{start};
    std::size_t at = 0;
    // `<=` lets a trailing slash run one more round, whose empty name gives no result; an empty
    // path ends the same way.
    while (at <= path.size()) {
        std::size_t slash = path.find('/', at);
        std::string_view name =
            path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
        if (name.empty()) return {};
        std::string key(name);
        std::vector<pugi::xml_node> next;
        for (pugi::xml_node n : level)
            for (pugi::xml_node c : n.children(key.c_str()))
                if (c.type() == pugi::node_element) next.push_back(c);
        level = std::move(next);
        if (slash == std::string_view::npos) break;
        at = slash + 1;
    }
    std::vector<XmlElement> out;
    out.reserve(level.size());
    for (pugi::xml_node n : level) out.emplace_back(n);
    return out;
}

}  // namespace

// A missing attribute gives nullopt, one present but empty gives an empty string.
std::optional<std::string> XmlElement::attribute(std::string_view name) const {
    pugi::xml_attribute a = node_.attribute(std::string(name).c_str());
    if (!a) return std::nullopt;
    return std::string(a.value());
}

// Joins the text and CDATA of all descendants in document order, whatever elements they sit in.
std::string XmlElement::innerText() const {
    std::string text;
    struct Collect : pugi::xml_tree_walker {
        std::string* out;
        bool for_each(pugi::xml_node& n) override {
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) *out += n.value();
            return true;
        }
    } walker;
    walker.out = &text;
    // traverse() isn't const, so it runs on a copy of the handle; the tree itself isn't copied.
    pugi::xml_node copy = node_;
    copy.traverse(walker);
    return text;
}

XmlElement XmlElement::child(std::string_view name) const {
    return XmlElement(node_.child(std::string(name).c_str()));
}

std::vector<XmlElement> XmlElement::select(std::string_view path) const {
    return selectFrom(node_, path);
}

std::optional<XmlDocument> XmlDocument::parse(std::string_view text, std::string& error) {
    XmlDocument doc;
    // parse_doctype keeps the declaration as a node, so it can be refused below;
    // parse_ws_pcdata keeps the blanks between elements, which are part of a text like
    // "<b>Big</b> <i>Tree</i>".
    const unsigned options = pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata;
    pugi::xml_parse_result result =
        doc.doc_->load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
    if (!result) {
        // The error is written only on failure; on success the caller's string stays as it was.
        error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        return std::nullopt;
    }
    for (pugi::xml_node n : doc.doc_->children()) {
        if (n.type() == pugi::node_doctype) {
            error = "document type declarations are not accepted";
            return std::nullopt;
        }
    }
    return doc;
}

// Starts above the root element, so the path must begin with the root's own name.
std::vector<XmlElement> XmlDocument::select(std::string_view path) const {
    return selectFrom(*doc_, path);
}

}  // namespace tl
