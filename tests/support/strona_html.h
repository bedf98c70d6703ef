#pragma once
// A page of `mtw results --html` checked as a browser and a strict parser
// see it: html5lib's strict parse with the count of what it holds, and the
// headless Chromium of scripts/deps with every connection of its own off.

#include <unistd.h>

#include <string>
#include <vector>

#include "support/run_program.h"

namespace mtw::testing {

// "svg N\nrect N\nscript N\nlink N\noutside N\ntables N\n" of the page at
// `path`, or the parser's complaint (exit code not 0).
inline ProgramResult SprawdzStrone(const std::string& path) {
    static const char* kScript = R"PY(
import sys, html5lib
with open(sys.argv[1], 'rb') as f:
    data = f.read()
doc = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(data)
svg = '{http://www.w3.org/2000/svg}'
names = [e.tag.replace(svg, 'svg:') for e in doc.iter() if isinstance(e.tag, str)]
outside = [e.tag for e in doc.iter() if isinstance(e.tag, str)
           if any(a in e.attrib for a in ('src', 'href', 'srcset', 'data', 'action'))]
print('svg', names.count('svg:svg'))
print('rect', names.count('svg:rect'))
print('script', names.count('script') + names.count('svg:script'))
print('link', names.count('link') + names.count('iframe') + names.count('img'))
print('outside', len(outside))
print('tables', names.count('table'))
)PY";
    // Debian's interpreter: the one html5lib is installed for.
    return RunProgram({"/usr/bin/python3", "-c", kScript, path});
}

inline constexpr const char* kPrzegladarka = "/usr/bin/chromium";

inline bool JestPrzegladarka() {
    return access(kPrzegladarka, X_OK) == 0;
}

// The browser's command line with its own connections turned off, as is
// the sandbox for root, which the browser refuses to run under otherwise.
inline std::vector<std::string> Przegladarka(const std::string& profil) {
    std::vector<std::string> args = {kPrzegladarka,
                                     "--headless",
                                     "--disable-gpu",
                                     "--disable-quic",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--user-data-dir=" + profil,
                                     "--window-size=1000,1400"};
    if (geteuid() == 0) args.push_back("--no-sandbox");
    return args;
}

}  // namespace mtw::testing
