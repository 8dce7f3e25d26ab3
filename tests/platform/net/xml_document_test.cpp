// Reading feed documents: path selection, attributes, inner text, and refused input.
#include "platform/net/xml_document.h"

#include <gtest/gtest.h>

namespace {

// Parses small XML strings with tl::XmlDocument::parse and checks what can be read back. A
// successful parse gives a document whose select() finds elements by path, and child(),
// attribute() and innerText() then read from those elements; a refused one tests false and leaves
// a message in the error string. This helper reduces a selection to one attribute per element, so
// a single comparison covers count, order and identity, with "-" marking an element that lacks the
// attribute.
std::vector<std::string> names(const std::vector<tl::XmlElement>& elements, const char* attr) {
    std::vector<std::string> out;
    for (const auto& e : elements) out.push_back(e.attribute(attr).value_or("-"));
    return out;
}

TEST(XmlDocument, SelectsByPathInDocumentOrder) {
    std::string error;
    auto doc = tl::XmlDocument::parse(R"(<?xml version="1.0"?>
        <games>
          <count id="2"/>
          <game id="1"><promoText>One <b>bold</b> game</promoText><Link>x</Link></game>
          <other><game id="9"/></other>
          <game id="2"><promoText><![CDATA[Two & <more>]]></promoText></game>
          <count id="3"/>
        </games>)",
                                      error);
    ASSERT_TRUE(doc) << error;
    // The two count elements stand at opposite ends of the root, so siblings need not be adjacent
    // to be selected together.
    EXPECT_EQ(names(doc->select("games/count"), "id"), (std::vector<std::string>{"2", "3"}));
    // The game with id 9 sits a level deeper, under other, and must not appear here: a path
    // matches at its exact depth.
    EXPECT_EQ(names(doc->select("games/game"), "id"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(names(doc->select("games/other/game"), "id"), (std::vector<std::string>{"9"}));
    // Each path breaks one rule: it omits the root's name, has an empty step, or differs in case.
    // The result is an empty selection, not an error.
    for (const char* path : {"game", "games/", "/games", "games//game", "", "Games/game"})
        EXPECT_TRUE(doc->select(path).empty()) << path;

    auto games = doc->select("games/game");
    EXPECT_EQ(games[0].child("promoText").innerText(), "One bold game");
    EXPECT_EQ(games[1].child("promoText").innerText(), "Two & <more>");
    // A missing child comes back as an element that tests false.
    EXPECT_FALSE(games[1].child("Link"));
    EXPECT_FALSE(games[0].child("link")) << "names are case-sensitive";
    EXPECT_FALSE(games[0].attribute("name").has_value());
    EXPECT_EQ(games[0].attribute("id"), "1");
}

TEST(XmlDocument, InnerTextKeepsTheTextAsWritten) {
    // Whitespace between tags counts as text, even when it is all there is. Dropping blank text
    // nodes would turn "Big Tree" into "BigTree".
    const std::pair<const char*, const char*> cases[] = {
        {"<t><b>Big</b> <i>Tree</i></t>", "Big Tree"},
        {"<t> <b>Big</b>\n<i>Tree</i> </t>", " Big\nTree "},
        {"<t>   </t>", "   "},
        {"<t>a<![CDATA[ ]]>b</t>", "a b"},
        {"<t><b>x</b><i>y</i></t>", "xy"},
    };
    for (const auto& [xml, want] : cases) {
        std::string error;
        auto doc = tl::XmlDocument::parse(xml, error);
        ASSERT_TRUE(doc) << error;
        EXPECT_EQ(doc->select("t")[0].innerText(), want) << xml;
    }
}

TEST(XmlDocument, RefusesMalformedTextAndDocumentTypes) {
    const char* refused[] = {
        "",
        "not xml at all",
        "<games><game id=\"1\"></games>",
        // An external entity must never be read, and no DTD processed at all.
        "<!DOCTYPE games [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><games>&x;</games>",
        "<!DOCTYPE games [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
        "\"&a;&a;&a;&a;\">]><games>&b;</games>",
        "<!DOCTYPE games SYSTEM \"http://127.0.0.1/feed.dtd\"><games/>",
    };
    for (const char* text : refused) {
        // Declared inside the loop so that a message left by an earlier case cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(tl::XmlDocument::parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(XmlDocument, LeavesUnknownEntitiesUnexpanded) {
    std::string error;
    // The predefined entities and the character reference &#65; are decoded, while the undeclared
    // name stays as written and does not fail the parse.
    auto doc = tl::XmlDocument::parse("<games><game>&lt;&amp;&#65;&unknown;</game></games>", error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->select("games/game")[0].innerText(), "<&A&unknown;");
}

}  // namespace
