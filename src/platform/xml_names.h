#pragma once

#include "platform/hash_mixing.h"
#include "platform/xml_reader.h"

#include <array>
#include <cstdint>
#include <cstring>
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

    struct Spelling;
    // A reader that keeps each attribute's spelling in one place while it reads may look a spelling up once, keep what
    // it finds, and name the attribute at each use with AttributeNameOf. The spelling lasts as long as the resolver.
    Spelling& AttributeSpelling(std::string_view name)
    {
        const Key key = KeyOf(name);
        return Find(attributes_, name, key, HashOf(key));
    }
    // Whether the attribute declares a namespace.
    static bool Declares(const Spelling& spelling);
    // Whether the spelling's `lastName` names it where the reader is: it declares nothing, and its prefix stands for
    // the namespace that it stood for at its last use.
    static bool IsNamed(const Spelling& spelling);
    uint32_t AttributeNameOf(Spelling& spelling);

private:
    using Uri = const std::string*;  // null for a prefix that is not bound

    struct Shadowed {
        Uri* binding;
        Uri outer;
        size_t depth;
    };

    // A spelling's length and its first and last eight bytes, which may overlap; shorter ones are read in halves or
    // bytes, and padded with zeros. Two spellings of at most 16 bytes are the same when their keys are.
    struct Key {
        uint64_t head = 0;
        uint64_t tail = 0;
        size_t length = 0;

        bool operator==(const Key&) const = default;
    };
    static constexpr size_t kWholeInKey = 2 * sizeof(uint64_t);

public:
    struct Spelling {
        std::string_view text;  // kept
        Key key;
        uint32_t hash;
        const Uri* binding;
        bool declares = false;  // an attribute xmlns or xmlns:prefix
        Uri lastUri = nullptr;
        uint32_t lastName = 0;
    };

private:
    // Every spelling seen, found through a table that is at most half full, so that a name costs a few reads and one
    // comparison: a document has few distinct names and repeats them endlessly.
    struct Spellings {
        std::deque<Spelling> all;
        std::vector<Spelling*> table = std::vector<Spelling*>(kFirstTableSize);
        uint32_t shift = 32 - kFirstTableBits;  // of a hash, leaving the bits that index the table
    };
    static constexpr uint32_t kFirstTableBits = 7;
    static constexpr size_t kFirstTableSize = size_t{1} << kFirstTableBits;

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

    static bool IsDeclaration(std::string_view name) { return name == "xmlns" || name.starts_with("xmlns:"); }

    static Key KeyOf(std::string_view name)
    {
        Key key{.length = name.size()};
        const char* const text = name.data();
        if (name.size() >= sizeof(uint64_t)) {
            std::memcpy(&key.head, text, sizeof(uint64_t));
            std::memcpy(&key.tail, text + name.size() - sizeof(uint64_t), sizeof(uint64_t));
        } else if (name.size() >= sizeof(uint32_t)) {
            uint32_t head = 0;
            uint32_t tail = 0;
            std::memcpy(&head, text, sizeof head);
            std::memcpy(&tail, text + name.size() - sizeof tail, sizeof tail);
            key.head = head;
            key.tail = tail;
        } else if (!name.empty()) {
            const auto byte = [text](size_t index) { return uint64_t{static_cast<uint8_t>(text[index])}; };
            key.head = byte(0) | byte(name.size() / 2) << 8 | byte(name.size() - 1) << 16;
        }
        return key;
    }

    // Spread over all bits, as the table is indexed by the highest ones.
    static uint32_t HashOf(const Key& key)
    {
        const uint64_t mixed = (key.head * kHashMultiplier ^ key.tail) * 0xc2b2ae3d27d4eb4f + key.length;
        return static_cast<uint32_t>(mixed >> 32) * 0x9e3779b1u;
    }

    // The usual case, a name that its key holds whole, calls nothing and keeps nothing across a call; a longer one is
    // compared whole in ResolveAnew.
    uint32_t Resolve(Spellings& spellings, std::string_view name)
    {
        const Key key = KeyOf(name);
        const uint32_t hash = HashOf(key);
        const size_t mask = spellings.table.size() - 1;
        for (size_t place = hash >> spellings.shift;; place = (place + 1) & mask) {
            const Spelling* spelling = spellings.table[place];
            if (!spelling)
                break;
            if (spelling->key == key) {
                if (name.size() <= kWholeInKey && spelling->lastUri && *spelling->binding == spelling->lastUri)
                    return spelling->lastName;
                break;
            }
        }
        return ResolveAnew(spellings, name);
    }

    // A spelling not seen before, or whose prefix now stands for another namespace. Its key is found again here, so
    // that the usual case keeps nothing for this call.
    [[gnu::noinline]] uint32_t ResolveAnew(Spellings& spellings, std::string_view name)
    {
        const Key key = KeyOf(name);
        return Rebind(Find(spellings, name, key, HashOf(key)));
    }

    Spelling& Find(Spellings& spellings, std::string_view name, const Key& key, uint32_t hash)
    {
        const size_t mask = spellings.table.size() - 1;
        for (size_t place = hash >> spellings.shift;; place = (place + 1) & mask) {
            Spelling* spelling = spellings.table[place];
            if (!spelling)
                return Add(spellings, name, key, hash);
            if (spelling->key == key && spelling->text == name)
                return *spelling;
        }
    }

    [[gnu::noinline]] uint32_t Rebind(Spelling& spelling)
    {
        const Uri uri = *spelling.binding;
        if (!uri)
            throw NotWellFormed();
        if (uri != spelling.lastUri)
            NameInNamespace(spelling, uri);
        return spelling.lastName;
    }

    Spelling& Add(Spellings& spellings, std::string_view name, const Key& key, uint32_t hash)
    {
        const bool isAttribute = &spellings == &attributes_;
        Spelling& spelling = spellings.all.emplace_back(
            Spelling{*Keep(name), key, hash, BindingOf(name, isAttribute), isAttribute && IsDeclaration(name)});
        if (2 * spellings.all.size() > spellings.table.size()) {
            spellings.table.assign(2 * spellings.table.size(), nullptr);
            --spellings.shift;
            for (Spelling& kept : spellings.all)
                Place(spellings, kept);
        } else {
            Place(spellings, spelling);
        }
        return spelling;
    }

    static void Place(Spellings& spellings, Spelling& spelling)
    {
        const size_t mask = spellings.table.size() - 1;
        size_t place = spelling.hash >> spellings.shift;
        while (spellings.table[place])
            place = (place + 1) & mask;
        spellings.table[place] = &spelling;
    }

    // The spelling's name, numbered on its first use, while its prefix stands for `uri`.
    void NameInNamespace(Spelling& spelling, Uri uri)
    {
        const auto [entry, isNew] = names_.try_emplace({&spelling, uri}, static_cast<uint32_t>(names_.size()));
        if (isNew)
            handler_.NewName(*uri, spelling.text);
        spelling.lastUri = uri;
        spelling.lastName = entry->second;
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

inline bool NameResolver::Declares(const Spelling& spelling)
{
    return spelling.declares;
}

inline bool NameResolver::IsNamed(const Spelling& spelling)
{
    return !spelling.declares && spelling.lastUri && *spelling.binding == spelling.lastUri;
}

inline uint32_t NameResolver::AttributeNameOf(Spelling& spelling)
{
    return IsNamed(spelling) ? spelling.lastName : Rebind(spelling);
}

}  // namespace platform
