#pragma once
// The two commands of the window: compute the tax from the typed income, and clear the form.
// They keep nothing: the incomes and results live in the window's controls.

void WYLICZ();
void WYCZYSC();
