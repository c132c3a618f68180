/*
 * Reads the two income boxes of Main, checks that exactly one holds a non-negative income, and
 * writes the tax text into the result labels through PDOF2018. Any refusal shows a warning, then
 * clears the whole form through WYCZYSC, so both boxes must be typed again.
 */
#include "calculator/commands.hpp"

#include "calculator/names.hpp"
#include "calculator/tax2018.hpp"
#include "kit/kit.hpp"

using kit::Amount;

// The helpers too are levels of the call chain, each through its last parameter.
namespace {

constexpr const char* kWrongInput = "Błędne dane";

Amount inputValue(std::string_view box, kit::CalledFrom = {}) {
    const kit::Value value = kit::GETPROPERTY(names::Main, box, names::Value);
    // A value that is not an Amount counts as the decimal 0.00, which compares equal to the whole
    // 0 in WYLICZ, so such a box counts as empty.
    if (const auto* amount = std::get_if<Amount>(&value)) return *amount;
    return Amount::decimal(0.0, 6, 2);
}

void setLabel(std::string_view label, std::string text, kit::CalledFrom = {}) {
    kit::SETPROPERTY(names::Main, label, names::Value, kit::Value{std::move(text)});
}

void refuse(const char* message, kit::CalledFrom = {}) {
    kit::MSGEXCLAMATION(message, kWrongInput);
    WYCZYSC();
}

}  // namespace

void WYCZYSC(kit::CalledFrom) {
    const Amount zero = Amount::whole(0);
    kit::SETPROPERTY(names::Main, names::TSingle, names::Value, zero);
    kit::SETPROPERTY(names::Main, names::TCouple, names::Value, zero);
    setLabel(names::LWyniki, "");
    setLabel(names::LSingla, "");
    setLabel(names::LCouple, "");
    // Items 1 and 2 are the ones PDOF2018 fills with the income and the tax-reducing amount.
    kit::SETPROPERTY(names::Main, names::StatusBar, names::Item, 1, kit::Value{std::string()});
    kit::SETPROPERTY(names::Main, names::StatusBar, names::Item, 2, kit::Value{std::string()});
}

void WYLICZ(kit::CalledFrom) {
    const Amount single = inputValue(names::TSingle);
    const Amount joint = inputValue(names::TCouple);
    const Amount zero = Amount::whole(0);

    if (single != zero && joint != zero)
        return refuse("albo singiel - albo małżeństwo: ale nie i to i tamto");
    // Refusals come before any label or status write, so a refused input leaves only the cleared
    // form.
    if (single == zero && joint == zero) return refuse("ale wpisz dochód !!!");

    if (single != zero) {
        if (single < zero) return refuse("od ujemnego dochodu nie ma czego liczyć");
        setLabel(names::LWyniki, "PDOF dla singla:");
        const Amount tax = PDOF2018(kit::ROUND(single, 0));
        setLabel(names::LSingla, kit::STR(tax));
        return;
    }

    if (joint < zero) return refuse("od ujemnego dochodu nie ma czego liczyć");
    setLabel(names::LWyniki, "PDOF małżonków:");
    // Dividing gives a two-decimal value, and ROUND to 0 places rounds a half up: 50001 gives
    // 25000.5, then the whole 25001, whose tax is doubled.
    const Amount half = joint / Amount::whole(2);
    const Amount tax = Amount::whole(2) * PDOF2018(kit::ROUND(half, 0));
    setLabel(names::LSingla, kit::STR(tax));
    setLabel(names::LCouple, "2* od dochodu/2");
}
