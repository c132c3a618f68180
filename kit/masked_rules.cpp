#include "kit/masked_rules.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

namespace kit {

namespace {

constexpr char16_t kEuro = u'\u20AC';
constexpr std::string_view kEuroUtf8 = "\xE2\x82\xAC";
constexpr char kEuro1252 = '\x80';

bool isAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The mask's bytes as UTF-16; the euro sign counts once, in either spelling.
std::u16string maskUnits(std::string_view mask) {
    std::u16string units;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask.substr(i, kEuroUtf8.size()) == kEuroUtf8) {
            units += kEuro;
            i += kEuroUtf8.size() - 1;
        } else if (mask[i] == kEuro1252) {
            units += kEuro;
        } else {
            units += static_cast<char16_t>(static_cast<unsigned char>(mask[i]));
        }
    }
    return units;
}

bool isFillPlace(char16_t c) {
    return c == u'9' || c == u'$' || c == u'*';
}

int behindFirstPoint(std::u16string_view text) {
    const auto point = text.find(u'.');
    return static_cast<int>(point == std::u16string_view::npos ? text.size() : point + 1);
}

// The platform is asked for digits only. Letters matter only where the caret passes over a
// text, and the box's own texts hold none, so the Latin letters stand in for the platform's.
bool isLetter(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
    return c >= u'\u00C0' && c <= u'\u024F' && c != u'\u00D7' && c != u'\u00F7';
}

class ChangeRule {
public:
    ChangeRule(const Pictures& pictures, const DigitTest& isDigit)
        : edit_(pictures.edit), p_(pictures), isDigit_(isDigit) {}

    ChangeOutcome run(std::u16string_view original, int caret, int depth) const;

private:
    // A replacement of the field's text: the field reports it, with the caret at the start, and
    // the rule runs on it before the run that made it goes on. Within the box's own pictures
    // this ends after a few levels; the bound only keeps a picture with two points finite.
    std::u16string replace(std::u16string text, int depth) const {
        if (depth >= kMaxDepth) return text;
        return run(text, 0, depth + 1).text;
    }

    bool isPointPlace(std::size_t place) const { return edit_[place] == u'.'; }

    bool fits(std::u16string_view text) const {
        if (text.empty()) return false;
        const std::size_t n = std::min(text.size(), edit_.size());
        for (std::size_t i = 0; i < n; ++i)
            if (!isPointPlace(i) && !isDigit_(text[i]) && text[i] != u' ') return false;
        return true;
    }

    static constexpr int kMaxDepth = 16;
    static constexpr int kMaxCaretSkips = 9;

    std::u16string_view edit_;
    const Pictures& p_;
    const DigitTest& isDigit_;
};

ChangeOutcome ChangeRule::run(std::u16string_view original, int caretIn, int depth) const {
    const std::size_t c = static_cast<std::size_t>(std::clamp(caretIn, 0, static_cast<int>(original.size())));

    // What the rule decides on is seen before anything is changed.
    const std::size_t firstNonBlank = original.find_first_not_of(u' ');
    const bool negativeZero = firstNonBlank != std::u16string_view::npos && original[firstNonBlank] == u'-' &&
                              readPlainNumber(original) == 0.0;
    const auto points =
        std::count_if(original.begin(), original.end(), [](char16_t ch) { return ch == u'.' || ch == u','; });
    const bool beganWithPoint = !original.empty() && (original[0] == u'.' || original[0] == u',');
    const bool anyOverwritten = c < original.size();
    const char16_t overwritten = anyOverwritten ? original[c] : u' ';

    // A deleted character leaves a blank behind it only where that keeps the places fitting;
    // in a text grown by one, the typed character takes the place of the one after it.
    std::u16string t(original);
    if (t.size() < edit_.size()) {
        std::u16string spaced = t.substr(0, c) + u' ' + t.substr(c);
        if (fits(spaced) && !fits(t)) t = std::move(spaced);
    } else if (t.size() > edit_.size() && c < t.size()) {
        t.erase(c, 1);
    }

    std::u16string shaped;
    bool refused = false;
    for (std::size_t place = 0; place < edit_.size(); ++place) {
        if (isPointPlace(place)) {
            shaped += u'.';
            continue;
        }
        if (place >= t.size()) {
            shaped += u' ';
            continue;
        }
        const char16_t ch = t[place];
        if (isDigit_(ch) || ch == u' ' || (ch == u'-' && place == firstNonBlank)) {
            shaped += ch;
        } else if (place + 1 == c) {
            // The character just typed: undone, the one it overwrote comes back.
            refused = true;
            if (anyOverwritten) shaped += overwritten;
        } else {
            shaped += u' ';
        }
    }

    std::u16string current(original);
    if (shaped != original) current = replace(shaped, depth);

    int caret = 0;
    if (points >= 2) {
        // A second point starts the number afresh: right-aligned, or a lone minus kept.
        current =
            replace(negativeZero ? std::u16string(u"-") : throughEdit(p_, readNumber(p_, current)), depth);
        caret = behindFirstPoint(shaped);
    } else if (beganWithPoint) {
        caret = behindFirstPoint(current);
    } else {
        caret = static_cast<int>(c) - (refused ? 1 : 0);
        // Past the point and a minus, to the next place that takes a digit.
        for (int k = 0; k < kMaxCaretSkips && static_cast<std::size_t>(caret) < shaped.size(); ++k) {
            const char16_t ch = shaped[static_cast<std::size_t>(caret)];
            if (isDigit_(ch) || isLetter(ch) || ch == u' ') break;
            ++caret;
        }
    }
    // The field keeps the caret within its text.
    caret = std::min(caret, static_cast<int>(current.size()));
    return {std::move(current), caret, refused};
}

}  // namespace

std::optional<std::string> checkMask(std::string_view mask) {
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask.substr(i, kEuroUtf8.size()) == kEuroUtf8) {
            i += kEuroUtf8.size() - 1;
            continue;
        }
        if (mask[i] == kEuro1252) continue;
        if (std::string_view("9$*., ").find(mask[i]) == std::string_view::npos)
            return "@...TEXTBOX: Wrong InputMask Definition";
    }
    return std::nullopt;
}

std::optional<std::string> checkFormat(std::string_view formatFunctions) {
    for (char f : formatFunctions)
        if (std::string_view("CX(E").find(f) == std::string_view::npos)
            return "@...TEXTBOX: Wrong Format Definition";
    return std::nullopt;
}

Pictures makePictures(std::string_view mask, std::string_view formatFunctions) {
    Pictures p;
    p.mask = maskUnits(mask);
    p.display = maskUnits(formatFunctions) + u' ' + p.mask;
    for (char16_t c : p.mask) {
        if (isFillPlace(c)) p.edit += u'9';
        if (c == u'.') p.edit += u'.';
    }
    const std::size_t point = p.edit.find(u'.');
    if (point == std::u16string::npos) {
        p.width = static_cast<std::uint16_t>(p.edit.size());
    } else {
        p.width = static_cast<std::uint16_t>(point);
        p.decimals = static_cast<std::uint16_t>(
            std::count(p.edit.begin() + static_cast<std::ptrdiff_t>(point), p.edit.end(), u'9'));
    }
    return p;
}

std::u16string throughEdit(const Pictures& pictures, double number) {
    const std::string text = STR(Amount::decimal(number, pictures.width, pictures.decimals));
    std::u16string out;
    for (std::size_t i = 0; i < pictures.edit.size(); ++i) {
        if (pictures.edit[i] == u'.')
            out += u'.';
        else
            out += i < text.size() ? static_cast<char16_t>(text[i]) : u' ';
    }
    return out;
}

std::u16string throughDisplay(const Pictures& pictures, double number) {
    const std::u16string edit = throughEdit(pictures, number);
    std::u16string out(1, u' ');
    std::size_t next = 0;
    for (char16_t c : pictures.mask) {
        if (isFillPlace(c) || c == u'.')
            out += next < edit.size() ? edit[next++] : u' ';
        else
            out += c;
    }
    return out;
}

double readPlainNumber(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';

    std::string digits;
    bool anyDigit = false, nonZeroBeforePoint = false;
    for (; i < text.size() && isAsciiDigit(text[i]); ++i) {
        digits += static_cast<char>(text[i]);
        anyDigit = true;
        nonZeroBeforePoint = nonZeroBeforePoint || text[i] != u'0';
    }
    if (i < text.size() && text[i] == u'.') {
        digits += '.';
        for (++i; i < text.size() && isAsciiDigit(text[i]); ++i) {
            digits += static_cast<char>(text[i]);
            anyDigit = true;
        }
    }
    if (!anyDigit) return 0.0;

    if (digits.front() == '.') digits.insert(digits.begin(), '0');
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range)
        value = nonZeroBeforePoint ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

double readNumber(const Pictures& pictures, std::u16string_view text) {
    std::u16string kept;
    for (char16_t c : text)
        if (isAsciiDigit(c) || c == u'.' || c == u'-') kept += c;

    const std::size_t first = text.find_first_not_of(u' ');
    if (first != std::u16string_view::npos) {
        const std::u16string_view trimmed = text.substr(first, text.find_last_not_of(u' ') - first + 1);
        if (trimmed.front() == u'(' || (trimmed.size() >= 2 && trimmed.substr(trimmed.size() - 2) == u"DB"))
            kept.insert(kept.begin(), u'-');
    }
    // Through the edit picture and back: cents, and 0 for what needs more places.
    return readPlainNumber(throughEdit(pictures, readPlainNumber(kept)));
}

Amount readValue(const Pictures& pictures, std::u16string_view text) {
    return Amount::decimal(readNumber(pictures, text), pictures.width, pictures.decimals);
}

std::u16string focusText(const Pictures& pictures, std::u16string_view text) {
    std::u16string out = throughEdit(pictures, readNumber(pictures, text));
    if (readPlainNumber(out) == 0.0)
        for (std::size_t at = out.find(u"0."); at != std::u16string::npos; at = out.find(u"0.", at + 2))
            out[at] = u' ';
    return out;
}

std::u16string blurText(const Pictures& pictures, std::u16string_view text) {
    return throughDisplay(pictures, readNumber(pictures, text));
}

ChangeOutcome applyChange(const Pictures& pictures, std::u16string_view text, int caret,
                          const DigitTest& isDigit) {
    return ChangeRule(pictures, isDigit).run(text, caret, 0);
}

}  // namespace kit
