#pragma once
// The text source of a help file, as the helpc tool compiles it. The source is
// UTF-8; the help file holds Mazovia.
//
//   ; a line starting with a semicolon is a comment
//   .topic 21 hcTOpen        one topic: its help context and an optional name
//   .topic 34, 35            a topic shown for several contexts
//   Any other line is a line of the current topic. {Saving a test:hcTSave}
//   marks "Saving a test" as a cross reference to the topic named hcTSave;
//   {see here:23} leads to context 23. {{ and }} stand for braces.
//
// Empty lines at the end of a topic are dropped; every line may hold at most
// 255 bytes once in Mazovia, and every character must exist in Mazovia.

#include <string>
#include <string_view>
#include <vector>

namespace mtw {

// Compiles `source`. On success fills `image` with the help file and returns
// true; otherwise `errors` gets one "line N: reason" per fault and nothing is
// written to `image`. A compiler tells every fault of the source at once, so
// that the writer mends them in one go: a list of diagnostics, where a
// Result would carry only the first.
bool CompileHelpSource(std::string_view source, std::string* image,
                       std::vector<std::string>* errors);

}  // namespace mtw
