/*
 * Checks the XML text escapers: the plain, CDATA, value and attribute encoders with their
 * decoders, and the numbered-line text helpers on tree nodes. Most tests pass sample strings
 * through an encoder and then its decoder, so both the exact output and the round trip are pinned.
 * The last test also builds XML text from a tree and parses it back.
 */
#include <gtest/gtest.h>

#include "foundation/xml_node.h"
#include "foundation/xml_text.h"

TEST(XMLTextEscaping, EncodeUsesWindows1252CodesAndUnicodeBeyond)
{
    EXPECT_EQ(EncodeXMLText("a\tb"), "a&#9;b");
    EXPECT_EQ(EncodeXMLText("<&>[]\"'"), "&#60;&#38;&#62;&#91;&#93;\"'");
    // Characters in the code page get their Windows-1252 number, so the euro sign is 128, while Ω,
    // outside the page, gets its Unicode number 937.
    EXPECT_EQ(EncodeXMLText("é€"), "&#233;&#128;");
    EXPECT_EQ(EncodeXMLText("Ω"), "&#937;");
    EXPECT_EQ(EncodeXMLText("line\r\nnext"), "line&#13;&#10;next");
}

TEST(XMLTextEscaping, DecodeReadsDecimalReferencesOnly)
{
    EXPECT_EQ(DecodeXMLText("&#65;"), "A");
    // Anything but a complete, in-range decimal reference decodes to one blank: hex, a sign, no
    // digits, too many digits, or a surrogate number.
    EXPECT_EQ(DecodeXMLText("&#x41;"), " ");
    EXPECT_EQ(DecodeXMLText("&#-5;x"), " x");
    EXPECT_EQ(DecodeXMLText("&#;"), " ");
    EXPECT_EQ(DecodeXMLText("&#99999999999;"), " ");
    // Named entities and a lone ampersand pass through, yet a reference that ends the text without
    // its semicolon is still read.
    EXPECT_EQ(DecodeXMLText("&amp; & &#38"), "&amp; & &");
    EXPECT_EQ(DecodeXMLText("&#233;&#128;&#937;"), "é€Ω");
    EXPECT_EQ(DecodeXMLText("&#55296;"), " ");
    for (const std::string text : {"plain", "a&b[c]<d>", "tab\there", "é€Ω\x01", ""}) {
        EXPECT_EQ(DecodeXMLText(EncodeXMLText(text)), text) << text;
    }
}

TEST(XMLTextEscaping, CDataTextsStayAsTypedExceptWhatTheCodePageLacks)
{
    // Latin-1 and a lone "&" stay as they are, as older files have them.
    EXPECT_EQ(EncodeCDataText("Müller & Söhne [x] <y>"), "Müller & Söhne [x] <y>");
    EXPECT_EQ(EncodeCDataText("测试 Ωmega 😀"), "&#27979;&#35797; &#937;mega &#128512;");
    // Text that looks like a reference is kept apart from the references written.
    EXPECT_EQ(EncodeCDataText("&#65; &#"), "&#38;#65; &#38;#");
    EXPECT_EQ(EncodeCDataText("\xC2\x80"), "&#65533;");
    // A CR LF pair stays raw, but a lone CR or LF and control characters become references, so the
    // round trips keep each line ending as it was.
    EXPECT_EQ(EncodeCDataText("a\r\nb\tc\rd\ne\x01"), "a\r\nb\tc&#13;d&#10;e&#1;");
    for (const std::string text : {"", "plain", "Müller & Söhne", "测试 Ωmega é\r\n😀", "&#65; &#x41; &&#937;#",
                                   "&#", "a&#12", "\r\r\n\n\x01"}) {
        EXPECT_EQ(DecodeCDataText(EncodeCDataText(text)), text) << text;
    }
    // Only complete decimal references are read; anything else an older file holds stays.
    EXPECT_EQ(DecodeCDataText("&#233;&#937;&#38;"), "éΩ&");
    EXPECT_EQ(DecodeCDataText("&#x41; &#12 &#; &# &#99999999; &#55296;"), "&#x41; &#12 &#; &# &#99999999; &#55296;");
}

TEST(XMLTextEscaping, ValueTextsKeepTheirLeadingBlank)
{
    // Only the first of the leading blanks becomes a reference, which is enough that the text no
    // longer starts with a blank.
    EXPECT_EQ(EncodeXMLValueText("  a <b>"), "&#32; a &#60;b&#62;");
    EXPECT_EQ(EncodeXMLValueText("a "), "a ");
    EXPECT_EQ(EncodeXMLValueText(""), "");
    EXPECT_EQ(DecodeXMLText(EncodeXMLValueText(" x\r\n y")), " x\r\n y");
}

TEST(XMLTextEscaping, AttributeValuesKeepQuotesAndTagsOut)
{
    EXPECT_EQ(EncodeXMLAttribute("a\" b>c&d<é"), "a&#34; b&#62;c&#38;d&#60;&#233;");
    EXPECT_EQ(DecodeXMLAttribute("a&#34; b"), "a\" b");
}

TEST(XMLTextLines, WrittenAsNumberedCDataLinesAndReadBackInNumericOrder)
{
    TILXMLTree tree;
    TILXMLNode* top = tree.AddRootNode("Pattern");
    std::string text;
    for (int i = 1; i <= 11; ++i) {
        text += "line " + std::to_string(i) + (i == 3 ? " & [x]" : "") + "\r\n";
    }
    text += "last";
    TILXMLNode* notes = top->WriteTextLines("Notes", text);
    EXPECT_TRUE(notes->CData());
    ASSERT_EQ(notes->ChildCount(), 12);
    // Inside the line children, ampersands and brackets are escaped, unlike EncodeCDataText's
    // output above.
    EXPECT_EQ(notes->GetChild(2)->Value(), "line 3 &#38; &#91;x&#93;");
    EXPECT_TRUE(notes->GetChild(0)->CData());
    EXPECT_EQ(top->ReadTextLines("Notes"), text);

    TILXMLTree reread;
    reread.ParseText(tree.BuildXML());
    EXPECT_EQ(reread.GetTopNode(0)->ReadTextLines("Notes"), text);

    // Without a tag the node's own children are read, by number, not by position or tag text.
    TILXMLNode own;
    own.AddChildValue("L10", "ten");
    own.AddChildValue("L9", "nine");
    own.AddChildValue("Other", "skip");
    own.AddChildValue("L", "no number");
    own.AddChildValue("L9", "second nine");
    own.AddChildValue("LX", "no number");
    // Numeric order puts L9 before L10; names without a number are skipped, and of the two L9
    // children only the first is read.
    EXPECT_EQ(own.ReadTextLines(""), "nine\r\nten");
    EXPECT_EQ(top->ReadTextLines("Missing"), "");

    TILXMLNode* empty = top->WriteTextLines("Empty", "");
    EXPECT_EQ(empty->ChildCount(), 0);
    EXPECT_EQ(top->ReadTextLines("Empty"), "");
}
