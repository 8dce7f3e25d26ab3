#pragma once
// Reading XML documents from outside (over pugixml): elements by a slash-separated path of
// names, attributes, inner text.
//
// Document type declarations are refused, so no DTD is read and no entity other than the
// five predefined ones and character references is ever expanded; nothing outside the text
// is loaded.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace tl {

class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(pugi::xml_node node) : node_(node) {}

    explicit operator bool() const { return static_cast<bool>(node_); }
    std::string name() const { return node_.name(); }
    // The attribute's value; nullopt when the element has no attribute of that name.
    std::optional<std::string> attribute(std::string_view name) const;
    // The text of the element and all its descendants, concatenated in document order.
    std::string innerText() const;
    // The first child element of that name; empty when there is none.
    XmlElement child(std::string_view name) const;
    // Elements reached by a path of element names separated by "/", in document order:
    // "games/game" gives every "game" child of every "games" child of this element.
    std::vector<XmlElement> select(std::string_view path) const;

private:
    pugi::xml_node node_;
};

class XmlDocument {
public:
    // The document in `text`, or nullopt with the reason in `error`.
    static std::optional<XmlDocument> parse(std::string_view text, std::string& error);

    // As XmlElement::select, from the document itself: "games/count" starts at the root
    // element "games".
    std::vector<XmlElement> select(std::string_view path) const;

private:
    XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
    std::unique_ptr<pugi::xml_document> doc_;
};

}  // namespace tl
