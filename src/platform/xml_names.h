#pragma once

#include "platform/xml_reader.h"

#include <array>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What the XML readers of every system share: they see qualified names and declarations, and resolve them here.
namespace platform {

struct NotWellFormed {};

// Namespaces are resolved here, once for each distinct name, because expat would join URI and name anew at every use.
class NameResolver {
public:
    explicit NameResolver(XmlHandler& handler) : handler_(handler)
    {
        bindings_[""] = noNamespace_;
        bindings_["xml"] = Keep("http://www.w3.org/XML/1998/namespace");
        bindings_["xmlns"] = Keep("http://www.w3.org/2000/xmlns/");
    }

    void Declare(std::string_view prefix, std::string_view uri, size_t depth)
    {
        if (prefix == "xmlns" || (uri.empty() && !prefix.empty()))
            throw NotWellFormed();
        Uri& binding = bindings_[*Keep(prefix)];
        shadowed_.push_back({&binding, binding, depth});
        binding = Keep(uri);
    }

    void Leave(size_t depth)
    {
        for (; !shadowed_.empty() && shadowed_.back().depth == depth; shadowed_.pop_back())
            *shadowed_.back().binding = shadowed_.back().outer;
    }

    uint32_t ElementName(std::string_view name) { return Resolve(elements_, name); }
    uint32_t AttributeName(std::string_view name) { return Resolve(attributes_, name); }

private:
    using Uri = const std::string*;  // null for a prefix that is not bound

    struct Shadowed {
        Uri* binding;
        Uri outer;
        size_t depth;
    };

    struct Spelling {
        const Uri* binding;
        Uri lastUri = nullptr;
        uint32_t lastName = 0;
    };
    static constexpr size_t kRecentSpellings = 64;
    // Most names are those of the elements just before them, so the spelling last found at each of a few places, chosen
    // by a few of its letters, is tried first: looking it up costs far more.
    struct Spellings {
        std::unordered_map<std::string_view, Spelling> map;
        std::array<std::pair<std::string_view, Spelling*>, kRecentSpellings> recent{};
    };

    // One lasting copy of each distinct text.
    const std::string* Keep(std::string_view text)
    {
        const auto found = kept_.find(text);
        if (found != kept_.end())
            return found->second;
        const std::string& copy = texts_.emplace_back(text);
        return kept_[copy] = &copy;
    }

    const Uri* BindingOf(std::string_view name, bool isAttribute)
    {
        const size_t colon = name.find(':');
        if (colon == name.npos && isAttribute)
            return name == "xmlns" ? &bindings_["xmlns"] : &noNamespace_;
        if (colon == name.npos)
            return &bindings_[""];
        if (colon == 0 || colon + 1 == name.size() || name.rfind(':') != colon)
            throw NotWellFormed();
        return &bindings_[*Keep(name.substr(0, colon))];
    }

    static size_t RecentPlace(std::string_view name)
    {
        if (name.size() < 3)
            return name.size();
        const auto letter = [&](size_t index) { return static_cast<size_t>(static_cast<uint8_t>(name[index])); };
        return (name.size() * 31 + letter(0) * 3 + letter(name.size() - 3) * 5 + letter(name.size() - 1) * 7) %
               kRecentSpellings;
    }

    uint32_t Resolve(Spellings& spellings, std::string_view name)
    {
        auto& [seen, recent] = spellings.recent[RecentPlace(name)];
        if (!recent || seen != name) {
            auto found = spellings.map.find(name);
            if (found == spellings.map.end())
                found = spellings.map.emplace(*Keep(name), Spelling{BindingOf(name, &spellings == &attributes_)}).first;
            seen = found->first;
            recent = &found->second;
        }
        Spelling& spelling = *recent;
        const Uri uri = *spelling.binding;
        if (!uri)
            throw NotWellFormed();
        if (uri != spelling.lastUri) {
            const auto [entry, isNew] = names_.try_emplace({&spelling, uri}, static_cast<uint32_t>(names_.size()));
            if (isNew)
                handler_.NewName(*uri, name);
            spelling.lastUri = uri;
            spelling.lastName = entry->second;
        }
        return spelling.lastName;
    }

    XmlHandler& handler_;
    std::deque<std::string> texts_;
    std::unordered_map<std::string_view, const std::string*> kept_;
    const Uri noNamespace_ = Keep("");
    std::unordered_map<std::string_view, Uri> bindings_;
    std::vector<Shadowed> shadowed_;
    Spellings elements_;
    Spellings attributes_;
    std::map<std::pair<const Spelling*, Uri>, uint32_t> names_;
};

}  // namespace platform
