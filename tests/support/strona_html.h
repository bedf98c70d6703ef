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
inline constexpr const char* kPdfNaTekst = "/usr/bin/pdftotext";

// The printed page `pdf` of the page `html` read page by page: "pages N\n",
// then a line for each page that ends with a heading of the page (h1-h3, a
// chart's caption) or holds nothing but headings, and the page's text.
inline ProgramResult SprawdzWydruk(const std::string& html, const std::string& pdf) {
    static const char* kScript = R"PY(
import sys, subprocess, html5lib
with open(sys.argv[1], 'rb') as f:
    doc = html5lib.HTMLParser(namespaceHTMLElements=False).parse(f.read())
norm = lambda t: ' '.join(t.split())
heads = [norm(''.join(e.itertext())) for e in doc.iter()
         if e.tag in ('h1', 'h2', 'h3', 'figcaption')]
text = subprocess.run([sys.argv[3], '-enc', 'UTF-8', sys.argv[2], '-'], check=True,
                      capture_output=True).stdout.decode()
pages = text.split('\f')
if pages and not pages[-1].strip():
    pages.pop()
print('pages', len(pages))
for n, p in enumerate(pages, 1):
    t = norm(p)
    rest = t
    for h in sorted(heads, key=len, reverse=True):
        rest = rest.replace(h, '')
    if not rest.strip() or any(h and t.endswith(h) for h in heads):
        print('page', n, 'ends with a heading:', t[-200:])
)PY";
    return RunProgram({"/usr/bin/python3", "-c", kScript, html, pdf, kPdfNaTekst});
}

inline bool JestPrzegladarka() {
    return access(kPrzegladarka, X_OK) == 0;
}

inline bool JestPdfNaTekst() {
    return access(kPdfNaTekst, X_OK) == 0;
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
