// Random user sessions on a masked amount box over the headless edit field. After every step
// the text must have the shape of its picture, and the value must lie in the box's range in
// whole cents. Input bytes are read in order: an action byte, then its arguments.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "kit/headless/headless_edit.hpp"
#include "kit/masked_box.hpp"

namespace {

using kit::headless::HeadlessEdit;

// The Arabic-Indic digits count as digits for this platform, so such texts are tried too.
bool platformDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'\u0660' && c <= u'\u0669');
}

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t unit() {
        const std::uint16_t low = next();
        return static_cast<std::uint16_t>(low | next() << 8);
    }
    int position(int count) { return next() % count - 1; }  // -1 included
    std::int32_t int32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | next();
        return static_cast<std::int32_t>(v);
    }

    // Mostly what an amount is typed with, now and then any UTF-16 unit at all.
    char16_t character() {
        const std::uint8_t b = next();
        const int kind = b % 16, extra = b / 16;
        if (kind < 6) return static_cast<char16_t>(u'0' + extra % 10);
        if (kind < 11) return u".,- ("[kind - 6];
        if (kind < 13) return u"DBaxzĄżé"[extra % 8];
        if (kind == 13) return static_cast<char16_t>(u'\u0660' + extra % 10);
        return unit();
    }
    std::u16string characters(std::size_t count) {
        std::u16string text;
        for (std::size_t i = 0; i < count; ++i) text += character();
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

kit::Amount writtenNumber(Bytes& in) {
    switch (in.next() % 8) {
        case 0:
            return kit::Amount::whole(0);
        case 1:
            return kit::Amount::decimal(in.int32() / 100.0, 2);  // cents, in and out of range
        case 2:
            return kit::Amount::whole(in.int32());
        case 3:
            return kit::Amount::decimal(-99999.99, 2);
        case 4:
            return kit::Amount::decimal(999999.995, 2);
        case 5:
            return kit::Amount::decimal(std::numeric_limits<double>::quiet_NaN(), 2);
        case 6:
            return kit::Amount::decimal(-0.005, 2);
        default: {
            const auto high = static_cast<std::uint32_t>(in.int32());
            const auto low = static_cast<std::uint32_t>(in.int32());
            return kit::Amount::decimal(std::bit_cast<double>(std::uint64_t{high} << 32 | low), 2);
        }
    }
}

[[noreturn]] void fail(const char* what, const std::u16string& text) {
    std::fprintf(stderr, "%s: \"", what);
    for (char16_t c : text)
        std::fprintf(stderr, c >= 0x20 && c < 0x7F ? "%c" : "\\u%04X", static_cast<unsigned>(c));
    std::fprintf(stderr, "\" (%zu units)\n", text.size());
    std::abort();
}

bool isBlankOrDigit(char16_t c) {
    return c == u' ' || platformDigit(c);
}

// Nine places: six of digits or blanks with at most a minus after the leading blanks, the
// point, two of digits or blanks.
bool hasEditShape(const std::u16string& t) {
    if (t.size() != 9 || t[6] != u'.') return false;
    bool leading = true;
    for (std::size_t i = 0; i < 6; ++i) {
        if (t[i] == u'-' && leading) {
            leading = false;
            continue;
        }
        if (!isBlankOrDigit(t[i])) return false;
        leading = leading && t[i] == u' ';
    }
    return isBlankOrDigit(t[7]) && isBlankOrDigit(t[8]);
}

// The number-to-text shape of a value with the mask's blanks: blanks, maybe a minus, digits,
// the point, two digits; or asterisks for a number written that needs more places.
bool hasDisplayShape(const std::u16string& t) {
    if (t == u" *** ***.**") return true;
    if (t.size() != 11 || t[0] != u' ' || t[4] != u' ') return false;
    const std::u16string n = t.substr(1, 3) + t.substr(5);
    std::size_t i = n.find_first_not_of(u' ');
    if (i == std::u16string::npos) return false;
    if (n[i] == u'-') ++i;
    const std::size_t point = n.find(u'.', i);
    if (point != 6 || i == point) return false;
    for (std::size_t k = i; k < n.size(); ++k)
        if (k != point && !(n[k] >= u'0' && n[k] <= u'9')) return false;
    return true;
}

void check(const kit::MaskedBox& box, const HeadlessEdit& edit) {
    const std::u16string text = edit.text();
    const kit::Selection before = edit.selection();
    const int reports = edit.changeReports;

    if (edit.hasFocus()) {
        if (!hasEditShape(text)) fail("focused text out of shape", text);
        // A change report that changes nothing, as the window system may send, keeps the text.
        if (kit::applyChange(box.pictures(), text, before.end, platformDigit).text != text)
            fail("shaped text not kept by the change rule", text);
    } else if (!text.empty() && !hasDisplayShape(text)) {
        fail("unfocused text out of shape", text);
    }

    const kit::Amount value = box.value();
    const double v = value.toDouble();
    if (!(v >= -99999.99 && v <= 999999.99)) fail("value out of range", text);
    if (std::fabs(v * 100 - std::round(v * 100)) > 1e-6) fail("value not in cents", text);
    if (value.kind() != kit::Amount::Kind::Decimal || value.width() != 6 || value.decimals() != 2)
        fail("value of the wrong kind", text);
    if (edit.text() != text || edit.selection().start != before.start || edit.selection().end != before.end ||
        edit.changeReports != reports)
        fail("reading changed the field", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    kit::MaskedBox box(kit::makePictures("999 999.99"), platformDigit);
    auto peer = std::make_unique<HeadlessEdit>(box);
    HeadlessEdit& edit = *peer;
    box.attach(std::move(peer));

    for (int steps = 0; steps < 256 && !in.empty(); ++steps) {
        switch (in.next() % 16) {
            case 0:
                edit.focus();
                break;
            case 1:
                edit.blur();
                break;
            case 2:
                edit.type(in.character());
                break;
            case 3:
                edit.type(in.characters(in.next() % 8));
                break;
            case 4:
                edit.backspace();
                break;
            case 5:
                edit.del();
                break;
            case 6:
                edit.paste(in.characters(in.next() % 16));
                break;
            case 7:
                edit.click(in.next() % 13);
                break;
            case 8: {
                const int start = in.position(12);
                edit.select(start, in.position(12));
                break;
            }
            case 9:
                edit.selectAll();
                break;
            case 10:
                box.write(writtenNumber(in));
                break;
            default:
                edit.type(static_cast<char16_t>(u'0' + in.next() % 10));
                break;
        }
        check(box, edit);
    }
    return 0;
}
