#pragma once

#include "frame/bytes.h"

#include <filesystem>
#include <map>
#include <string>

// The forms in which the fuzz targets take their input.

using Entries = std::map<std::string, std::string>;

Bytes ReadWholeFile(const std::filesystem::path& path);

// Those entries of an archive that can be unpacked.
Entries EntriesOf(ByteSpan archive);
// The same without the digits of relationship ids, which differ from one export to the next.
Entries EntriesWithoutIds(ByteSpan archive);

// A listing shows a package's parts as text, each after a line such as "--- word/styles.xml". A root element that
// declares no namespace gets kDeclarations. Unless the listing has its own, content types and relationships are
// supplied for word/document.xml, styles.xml, numbering.xml, settings.xml, fontTable.xml and theme.xml, and for the
// ids "header" and "footer" (word/header.xml, word/footer.xml), "link", "png", "wmf", "object" and "data".
Bytes PackageOfListing(std::string_view listing);
// Of the XML parts only.
std::string ListingOf(const Entries& entries);

// A package with one embedded object. The input is the preview, then the compound file from its signature on.
Bytes PackageOfStorage(ByteSpan input);

// A package with something of every topic.
Bytes RichPackage();
