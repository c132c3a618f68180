// The 2018 scale, with each constant in its kind and each operation in its fixed order:
// the kinds and the order decide the texts (whole 0 against decimal 0.00, the rounded halves).
#include "calculator/tax2018.hpp"

#include "calculator/names.hpp"
#include "kit/kit.hpp"

namespace {

using kit::Amount;

// Whole constants (width 10).
const Amount k0 = Amount::whole(0);
const Amount k1440 = Amount::whole(1440);      // full tax-reducing amount
const Amount k5000 = Amount::whole(5000);      // length of the first falling stretch
const Amount k8000 = Amount::whole(8000);      // last income with the full tax-reducing amount
const Amount k13000 = Amount::whole(13000);    // end of the first falling stretch
const Amount k41472 = Amount::whole(41472);    // length of the second falling stretch
const Amount k85528 = Amount::whole(85528);    // upper bound of the first bracket
const Amount k127000 = Amount::whole(127000);  // end of the second falling stretch

// Decimal literals: width 10, 2 decimals, the nearest double.
const Amount k883_98 = Amount::decimal(883.98, 10, 2);      // fall over the first stretch
const Amount k556_02 = Amount::decimal(556.02, 10, 2);      // flat amount; fall over the second stretch
const Amount k0_18 = Amount::decimal(0.18, 10, 2);          // rate of the first bracket
const Amount k0_32 = Amount::decimal(0.32, 10, 2);          // rate of the second bracket
const Amount k15395_04 = Amount::decimal(15395.04, 10, 2);  // tax of the first bracket on 85528

// Status items: 1 the income taxed, 2 the tax-reducing amount applied.
constexpr int kItemIncome = 1;
constexpr int kItemReducing = 2;

void writeStatusItem(int item, const Amount& amount, kit::CalledFrom = {}) {
    kit::SETPROPERTY(names::Main, names::StatusBar, names::Item, item, kit::Value{kit::STR(amount)});
}

Amount taxReducingAmount(const Amount& income) {
    if (income <= k8000) return k1440;
    if (income <= k13000) return k1440 - kit::ROUND(k883_98 * (income - k8000) / k5000, 2);
    if (income <= k85528) return k556_02;
    if (income <= k127000) return k556_02 - kit::ROUND(k556_02 * (income - k85528) / k41472, 2);
    return k0;
}

}  // namespace

Amount PDOF2018(const Amount& income, kit::CalledFrom) {
    writeStatusItem(kItemIncome, income);

    const Amount reducing = taxReducingAmount(income);
    writeStatusItem(kItemReducing, reducing);

    if (income <= k85528) {
        // MAX returns its first argument on a tie: a difference of exactly 0 stays the decimal 0.00.
        return kit::MAX(kit::ROUND(k0_18 * income, 2) - reducing, k0);
    }
    return k15395_04 + kit::ROUND(k0_32 * (income - k85528), 2) - reducing;
}
