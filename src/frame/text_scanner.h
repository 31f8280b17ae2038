#pragma once

#include <algorithm>
#include <string_view>

// Reads a text front to back. Nothing fails: at the end there is only less to take.
class TextScanner {
public:
    explicit TextScanner(std::u16string_view text) : rest_(text) {}

    bool AtEnd() const { return rest_.empty(); }
    std::u16string_view Rest() const { return rest_; }
    // NUL beyond the end.
    char16_t Peek(size_t ahead = 0) const { return ahead < rest_.size() ? rest_[ahead] : u'\0'; }

    std::u16string_view Take(size_t count)
    {
        const std::u16string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        return taken;
    }

    template <class Test>
    std::u16string_view TakeWhile(Test test)
    {
        return Take(static_cast<size_t>(std::ranges::find_if_not(rest_, test) - rest_.begin()));
    }

    std::u16string_view TakeUntil(char16_t end) { return Take(rest_.find(end)); }

    // What stands between the next character and its next occurrence, which is passed too.
    std::u16string_view TakeQuoted()
    {
        const char16_t quote = Peek();
        Take(1);
        const std::u16string_view content = TakeUntil(quote);
        Take(1);
        return content;
    }

    // Passes the character if it comes next.
    bool Accept(char16_t unit) { return Peek() == unit && !Take(1).empty(); }

    void SkipSpaces() { Take(rest_.find_first_not_of(u' ')); }
    // Control characters too.
    void SkipBlanks()
    {
        TakeWhile([](char16_t unit) { return unit <= u' '; });
    }

private:
    std::u16string_view rest_;
};
