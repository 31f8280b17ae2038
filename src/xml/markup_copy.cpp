/*
 * Writes an element of a parsed document back out as UTF-16 markup. CopyMarkup runs a fresh
 * MarkupCopier, which opens the root tag, declares the scope on it and then walks the children
 * depth first, all appending to one output string. The scope is to be filled beforehand by
 * AddDeclarations, from the outermost ancestor inwards, since a later declaration replaces an
 * earlier one.
 */
#include "xml/markup_copy.h"

#include "xml/escape.h"

#include <vector>

namespace {

class MarkupCopier {
public:
    MarkupText Copy(XmlNode element, const NamespaceScope& scope, CopyOptions options)
    {
        // The tag stays unfinished here so that declarations can follow; WriteContent ends it with
        // '>' or '/>'.
        OpenTag(element);
        for (const auto& [name, uri] : scope) {
            const std::u16string_view wideUri = value_.Widen(uri);
            WriteAttribute(name, options.declareTransitional ? MapStrictNamespaceUri(wideUri) : wideUri);
        }
        WriteContent(element, options.endBefore);
        return std::move(out_);
    }

private:
    void OpenTag(XmlNode element)
    {
        out_ += u'<';
        out_ += name_.Widen(element.Name().qualified);
    }

    void WriteAttribute(std::string_view name, std::u16string_view value)
    {
        out_ += u' ';
        out_ += name_.Widen(name);
        out_ += u"=\"";
        WriteEscaped(value, XmlContext::attribute);
        out_ += u'"';
    }

    // Without recursion, as markup can be nested as deep as the reader allows and the copy runs on the host's stack.
    void WriteContent(XmlNode element, el endBefore)
    {
        struct Open {
            XmlNode element;
            XmlNode next;  // the child to write next
        };
        std::vector<Open> open;
        const auto enter = [&](XmlNode node) {
            // A childless element is complete after this and is not pushed, so CloseTag never runs
            // for it.
            if (node.Children().begin() == node.Children().end()) {
                out_ += u"/>";
                return;
            }
            out_ += u'>';
            open.push_back({node, node.Children().begin()});
        };
        enter(element);
        while (!open.empty()) {
            Open& top = open.back();
            // The end test comes first, so that the iterator is not read past the last child. The
            // name test holds for direct children of the root alone: a nested element of the same
            // name is copied.
            const bool ends = top.next == top.element.Children().end() ||
                              (open.size() == 1 && endBefore != el::unknown && top.next.NameIn(ns::w) == endBefore);
            if (ends) {
                CloseTag(top.element);
                open.pop_back();
                continue;
            }
            const XmlNode node = top.next;
            // Advance before enter(): its push_back may move the vector's storage, after which
            // `top` would dangle.
            ++top.next;
            if (node.IsText()) {
                WriteEscaped(value_.Widen(node.Text()), XmlContext::text);
                continue;
            }
            OpenTag(node);
            for (const auto& attribute : node.Attributes())
                WriteAttribute(node.NameOf(attribute).qualified, value_.Widen(node.ValueOf(attribute)));
            enter(node);
        }
    }

    void CloseTag(XmlNode element)
    {
        out_ += u"</";
        out_ += name_.Widen(element.Name().qualified);
        out_ += u'>';
    }

    void WriteEscaped(std::u16string_view text, XmlContext context)
    {
        for (const char16_t unit : text) {
            const std::string_view reference = XmlEscapeOf(unit, context);
            if (reference.empty())
                out_ += unit;
            else
                out_.append(reference.begin(), reference.end());
        }
    }

    MarkupText out_;
    // WriteAttribute widens a name while it still has to read the widened value, so the two go
    // through separate buffers.
    WideningBuffer name_;
    WideningBuffer value_;
};

}  // namespace

void AddDeclarations(NamespaceScope& scope, XmlNode element)
{
    for (const auto& attribute : element.Attributes()) {
        if (const XmlName& name = element.NameOf(attribute); name.space == ns::xmlns)
            scope[name.qualified] = element.ValueOf(attribute);
    }
}

MarkupText CopyMarkup(XmlNode element, const NamespaceScope& scope, CopyOptions options)
{
    return MarkupCopier().Copy(element, scope, options);
}
