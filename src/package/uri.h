#pragma once

#include <string>
#include <string_view>

enum class UriKind { unusable, drivePath, uncPath, url, relative };

// How a text is to be understood. All but the first drop the query and the fragment, and the last two accept only
// absolute texts.
enum class UriReading {
    reference,
    file,
    folder,        // gets a final '/'
    folderOfFile,  // loses its last segment
};

// A drive path, UNC path, URL or relative reference, taken apart.
struct URI_PARTS {
    UriKind kind = UriKind::unusable;
    UriKind fileKind = UriKind::unusable;  // the drive or UNC path that a "file" URL holds
    bool isOpaque = false;                 // no '/' follows the scheme, as in "mailto:"
    std::u16string main;                   // with forward slashes only
    std::u16string suffix;                 // the query and the fragment, with their '?' and '#'

    // Within `main`; 0 stands for none.
    size_t schemeLength = 0;    // a drive letter counts as a scheme
    size_t authorityStart = 0;  // after the two slashes
    size_t pathStart = 0;       // after the slash that opens the path

    bool IsUsable() const { return kind != UriKind::unusable; }
    bool IsLocalPath() const { return kind == UriKind::drivePath || kind == UriKind::uncPath; }
    bool HoldsLocalPath() const { return fileKind != UriKind::unusable; }
    bool IsFileUrl() const;

    std::u16string Text() const { return main + suffix; }
    std::u16string_view Scheme() const { return std::u16string_view(main).substr(0, schemeLength); }
    // The server of a UNC path, or all between a URL's "//" and its path.
    std::u16string_view Authority() const;
    // Empty without a `pathStart`.
    std::u16string_view Path() const;
};

URI_PARTS ParseUri(std::u16string_view text, UriReading reading = UriReading::reference);
// Whether the text is a URL of a scheme other than "file" that holds no fragment, query, backslash or escape: one
// that reading it as a reference leaves as it stands.
bool IsPlainUrl(std::u16string_view text);

// Escapes that form valid UTF-8 give their character, any other the Latin-1 character of its byte. "%00" stays.
std::u16string PercentDecode(std::u16string_view text);

// In a URL other than a "file" one, delimiters and control characters stay escaped: decoded, they would lead elsewhere.
std::u16string DecodeUriIfEscaped(std::u16string_view text);

// Without "." and ".." segments. A ".." that would climb above the first slash stays.
std::u16string NormalizePartPath(std::u16string_view path);
