#pragma once

#include <string>
#include <vector>

// Shortens exported markup: "<w:b w:val='off'/>" becomes "<b val='off'/>".
std::string Unprefixed(std::string xml);

// What stands inside the first element of that qualified name, unprefixed; empty when there is none.
std::string Inside(const std::string& xml, const std::string& name);

// One attribute of every outermost element of that qualified name.
std::vector<std::string> Values(const std::string& xml, const std::string& name,
                                const std::string& attribute = "w:val");
