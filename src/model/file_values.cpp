/*
 * Reads whole numbers, yes-or-no flags and letters from file elements and checks them against a
 * range or a set of spellings. A failed check raises a TGenericException naming the value, its
 * place and the rule, with the caller's sender and method passed through RaiseInvalidValue.
 * Attribute and child readers return the caller's default when the value is absent and check only
 * what is present. ValuePlace builds the place text as the tag, or the tag and attribute. List
 * counts are compared with the element's actual number of children.
 */
#include "model/file_values.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <string>

#include "foundation/generic_exception.h"
#include "foundation/xml_node.h"
#include "framework/core/strings.h"
#include "model/pattern_limits.h"

namespace {

std::string RangeText(int minimum, int maximum)
{
    constexpr int Lowest = std::numeric_limits<int>::min();
    constexpr int Highest = std::numeric_limits<int>::max();
    // An end at the limit of int counts as open and is dropped from the text. For example, (0,
    // INT_MAX) gives "The number is at least 0." and (1, 6) gives "The number is between 1 and
    // 6.". When both ends are open, the maximum test wins.
    if (maximum == Highest) {
        return "The number is at least " + fw::IntToStr(minimum) + ".";
    }
    if (minimum == Lowest) {
        return "The number is at most " + fw::IntToStr(maximum) + ".";
    }
    return "The number is between " + fw::IntToStr(minimum) + " and " + fw::IntToStr(maximum) + ".";
}

} // namespace

std::string ValuePlace(const TILXMLNode& element, std::string_view attribute)
{
    // For example, tag "Card" with attribute "Holes" gives "Card Holes", while an empty attribute
    // leaves just the tag.
    std::string place(element.Tag());
    if (!attribute.empty()) {
        place += ' ';
        place += attribute;
    }
    return place;
}

void RaiseInvalidValue(std::string_view what, std::string_view value, const std::string& place,
                       const std::string& why, const fw::Object* sender, const std::string& method)
{
    // Gives, for example, "Invalid number (abc) in <Card Holes>.", a line break, then "A whole
    // number is expected.".
    throw TGenericException::CreateFromSender("Invalid " + std::string(what) + " (" + std::string(value) + ") in <"
                                                  + place + ">.\r\n" + why,
                                              nullptr, sender, method);
}

bool HasAttribute(const TILXMLNode& element, std::string_view attribute)
{
    // The name comparison is exact and case-sensitive. Checking presence separately means an
    // attribute that is present but empty is parsed and refused instead of taking the default.
    for (const TILXMLAttribute& given : element.Attributes()) {
        if (given.Name == attribute) {
            return true;
        }
    }
    return false;
}

int ReadNumberText(std::string_view text, const std::string& place, int minimum, int maximum,
                   const fw::Object* sender, const std::string& method)
{
    int value = 0;
    // The parse check comes before the range check, so text that is not a number always gets the
    // whole-number message.
    if (!fw::TryStrToInt(text, value)) {
        RaiseInvalidValue("number", text, place, "A whole number is expected.", sender, method);
    }
    if (value < minimum || value > maximum) {
        RaiseInvalidValue("number", text, place, RangeText(minimum, maximum), sender, method);
    }
    return value;
}

int ReadAttributeNumber(const TILXMLNode& element, std::string_view attribute, int defaultValue, int minimum,
                        int maximum, const fw::Object* sender, const std::string& method)
{
    // The default is returned unchecked, so it may lie outside minimum..maximum.
    if (!HasAttribute(element, attribute)) {
        return defaultValue;
    }
    return ReadNumberText(element.AttributeValue(attribute), ValuePlace(element, attribute), minimum, maximum,
                          sender, method);
}

int ReadChildNumber(const TILXMLNode& element, std::string_view tag, int defaultValue, int minimum, int maximum,
                    const fw::Object* sender, const std::string& method)
{
    const TILXMLNode* child = element.FindChild(tag);
    if (child == nullptr) {
        return defaultValue;
    }
    // The place is the child's tag alone, without the parent's tag.
    return ReadNumberText(child->Value(), std::string(tag), minimum, maximum, sender, method);
}

int ReadListCount(const TILXMLNode& element, const fw::Object* sender, const std::string& method)
{
    const int count = ReadFileCount(element, "Count", sender, method);
    // For example, Count="3" on an element with two children raises "Invalid count (3) in <tag
    // Count>." followed by "The list holds 2 entries.".
    if (count != element.ChildCount()) {
        RaiseInvalidValue("count", fw::IntToStr(count), ValuePlace(element, "Count"),
                          "The list holds " + fw::IntToStr(element.ChildCount()) + " entries.", sender, method);
    }
    return count;
}

void CheckListCount(const TILXMLNode& element, const fw::Object* sender, const std::string& method)
{
    // The Count attribute is optional here; when it is present it must match the child count.
    if (HasAttribute(element, "Count")) {
        ReadListCount(element, sender, method);
    }
}

int ReadLetterText(std::string_view text, std::span<const std::string_view> letters, const std::string& place,
                   const fw::Object* sender, const std::string& method)
{
    // The returned index is the letter's position in letters. Matching ignores case, and an empty
    // letter matches empty text. The allowed text is built while searching, so on failure it lists
    // every letter.
    int index = 0;
    std::string allowed;
    for (std::string_view letter : letters) {
        if (fw::SameText(text, letter)) {
            return index;
        }
        if (index > 0) {
            // For letters {"S", "Z", ""}, the allowed text becomes "S, Z or nothing".
            allowed += index + 1 == static_cast<int>(letters.size()) ? " or " : ", ";
        }
        allowed += letter.empty() ? std::string("nothing") : std::string(letter);
        ++index;
    }
    RaiseInvalidValue("letter", text, place, "The letters allowed are " + allowed + ".", sender, method);
}

bool ReadFlagAttribute(const TILXMLNode& element, std::string_view attribute, bool defaultValue,
                       const fw::Object* sender, const std::string& method)
{
    if (!HasAttribute(element, attribute)) {
        return defaultValue;
    }
    // The spellings of yes are those every yes-or-no text of the files is read with; those of
    // no mirror them. Whatever else a file holds would be saved as No: it is refused, and the
    // refusal lists the spellings from the same lists, so that the two never disagree.
    static constexpr std::array<std::string_view, 6> Yes = {"Yes", "Y", "True", "T", "1", "-1"};
    static constexpr std::array<std::string_view, 5> No = {"No", "N", "False", "F", "0"};
    const std::string_view text = element.AttributeValue(attribute);
    const auto spelledAs = [text](std::string_view candidate) { return fw::SameText(text, candidate); };
    // Yes is tried before No; the two lists share no spelling, so the order never decides the
    // result.
    if (std::any_of(Yes.begin(), Yes.end(), spelledAs)) {
        return true;
    }
    if (std::any_of(No.begin(), No.end(), spelledAs)) {
        return false;
    }
    // Joins a list of spellings in the same way as ReadLetterText, so Yes reads "Yes, Y, True, T,
    // 1 or -1".
    const auto spellings = [](std::span<const std::string_view> words) {
        std::string listed;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (i > 0) {
                listed += i + 1 == words.size() ? " or " : ", ";
            }
            listed += words[i];
        }
        return listed;
    };
    RaiseInvalidValue("value", text, ValuePlace(element, attribute),
                      "The values allowed are " + spellings(Yes) + " for yes and " + spellings(No)
                          + " for no, in any case.",
                      sender, method);
}
