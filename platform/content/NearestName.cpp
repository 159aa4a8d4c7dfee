/*
 * Finds a suggestion for a mistyped name in two passes over the candidates. The first takes the
 * smallest edit distance within a limit, and the second, run only when the first finds nothing,
 * looks for a single longer candidate that starts with the name. DidYouMean wraps the result as
 * text to append to a message.
 */
#include "platform/content/NearestName.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace breakroom::platform::content {

namespace {

std::size_t EditDistance(std::string_view a, std::string_view b) {
    auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    // One row is enough: row[j] holds the distance from the first i characters of `a` to the first
    // j of `b`, and `diagonal` saves the previous row's value before it is overwritten.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t above = row[j];
            std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string NearestName(std::string_view name, std::span<const std::string> candidates) {
    // A name of 12 characters allows 4 edits, one of 5 allows 2. Starting `best` one past the
    // limit lets the strict comparison accept the limit itself, and the earliest candidate wins a
    // tie.
    const std::size_t allowed = std::max<std::size_t>(2, name.size() / 3);
    std::size_t best = allowed + 1;
    std::string nearest;
    for (const std::string& c : candidates) {
        std::size_t d = EditDistance(name, c);
        if (d < best) {
            best = d;
            nearest = c;
        }
    }
    if (!nearest.empty() || name.size() < 3)
        return nearest;
    // A shortened name ("arg" for "argument"): the one candidate that begins with it.
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    for (const std::string& c : candidates) {
        if (c.size() > name.size() &&
            std::equal(name.begin(), name.end(), c.begin(),
                       [&](char a, char b) { return lower(a) == lower(b); })) {
            // A second match makes the prefix ambiguous, so nothing is suggested.
            if (!nearest.empty())
                return {};
            nearest = c;
        }
    }
    return nearest;
}

std::string DidYouMean(std::string_view name, std::span<const std::string> candidates) {
    std::string nearest = NearestName(name, candidates);
    return nearest.empty() ? std::string() : " (did you mean \"" + nearest + "\"?)";
}

}  // namespace breakroom::platform::content
